// Paths in the operator's messages: the file he can find, not the host's
// drive-letter form alone.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app_test_util.h"

namespace zyl::app {
namespace {

// Runs the built zyl program on a demo home and searches its joined output for paths written in
// two forms. The exit status is dropped, so only the text decides. The cases share one home and
// run in order: each damage stays for the cases after it, which is why the undamaged one comes
// first.
std::string ZylOutput(const std::string& args) {
  const std::string command =
      "env -u ZYL_HOME -u ZYL_LIBRARY " ZYL_BIN_DIR "/zyl " + args + " </dev/null 2>&1";
  std::string output;
  std::FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return output;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, p)) output.append(buffer, n);
  pclose(p);
  return output;
}

TEST(ZylShownPathsTest, MessagesShowTheResolvedPathWithTheHostFormInBrackets) {
  TempDir dir;
  const std::string home = dir / "home";
  ZylOutput("demo " + home);
  // The resolved path comes first and the drive-letter form follows in brackets; each doubled
  // backslash is one backslash in the output.
  const std::string list = home + "/h/zyl22/tmp/firmy_st.txt (h:\\zyl22\\tmp\\firmy_st.txt)";
  struct Case {
    const char* what;
    const char* tool;
    std::string damage;  // a shell command run in the home first
    std::vector<std::string> shown;
  };
  // A directory standing under the list's name makes opening it for writing fail whatever the
  // user's rights are, which changed file permissions would not do for root.
  const std::vector<Case> cases = {
      {"the list's question and notice", "srodki", "", {"do pliku: " + list, "W pliku " + list}},
      {"the list cannot be written",
       "srodki",
       "rm -f h/zyl22/tmp/firmy_st.txt && mkdir h/zyl22/tmp/firmy_st.txt",
       {"Błąd zapisu pliku " + list}},
      // A source that opens but cannot be read.
      {"a source cannot be read",
       "funkcje",
       "ln -s /proc/self/mem h/zyl22/mem.prg",
       {"Nie można odczytać pliku " + home + "/h/zyl22/mem.prg (h:\\zyl22\\mem.prg)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.damage.empty()) {
      ASSERT_EQ(std::system(("cd '" + home + "' && " + c.damage).c_str()), 0);
    }
    const std::string output = ZylOutput("--home " + home + " --yes " + c.tool);
    for (const std::string& text : c.shown) {
      EXPECT_NE(output.find(text), std::string::npos) << text << "\n" << output;
    }
  }
}

}  // namespace
}  // namespace zyl::app
