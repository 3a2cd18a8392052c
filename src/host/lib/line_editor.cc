#include "host/lib/line_editor.h"

#include <editline/readline.h>
#include <langinfo.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/lib/operator_paths.h"

namespace zyl::host {
namespace {

// The editor calls back without a context: one read at a time.
std::string g_mask;
std::vector<std::string> g_matches;
size_t g_next = 0;

char* NextMatch(const char* text, int state) {
  if (state == 0) {
    g_matches = CompletePath(text, g_mask);
    g_next = 0;
  }
  if (g_next >= g_matches.size()) return nullptr;
  return strdup(g_matches[g_next++].c_str());
}

char** CompleteLine(const char* text, int, int) {
  rl_attempted_completion_over = 1;  // ours only, not the editor's own
  return rl_completion_matches(text, NextMatch);
}

// The editor reads characters in the locale's encoding; our texts are UTF-8
// whatever the operator's locale says.
class Utf8Input {
 public:
  Utf8Input() {
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    saved_ = current != nullptr ? current : "C";
    if (std::setlocale(LC_CTYPE, "") == nullptr || std::strcmp(nl_langinfo(CODESET), "UTF-8")) {
      std::setlocale(LC_CTYPE, "C.UTF-8");
    }
  }
  ~Utf8Input() { std::setlocale(LC_CTYPE, saved_.c_str()); }

 private:
  std::string saved_;
};

}  // namespace

bool ReadEditedPath(const std::string& prompt, std::string_view mask, std::string* line) {
  Utf8Input utf8;
  static bool ready = false;
  if (!ready) {
    rl_readline_name = "zyl";
    rl_instream = stdin;
    rl_outstream = stderr;
    // A path is one word, blanks included.
    static char no_breaks[] = "";
    rl_basic_word_break_characters = no_breaks;
    rl_completer_word_break_characters = no_breaks;
    rl_attempted_completion_function = CompleteLine;
    ready = true;
  }
  g_mask = std::string(mask);
  rl_completion_append_character = '\0';
  char* read = readline(prompt.c_str());
  if (read == nullptr) return false;
  *line = read;
  std::free(read);
  return true;
}

}  // namespace zyl::host
