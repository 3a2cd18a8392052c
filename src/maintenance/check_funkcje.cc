#include "maintenance/check_funkcje.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "host/base/error.h"
#include "host/base/system_errors.h"
#include "host/lib/files.h"
#include "host/lib/folder_lock.h"
#include "host/lib/texts.h"
#include "host/lib/txt_file.h"
#include "host/runtime/dialogs.h"
#include "host/runtime/runtime.h"
#include "host/runtime/shown_path.h"
#include "maintenance/name_matcher.h"

namespace zyl::maintenance {
namespace {

constexpr const char kMask[] = "*.prg";
constexpr const char* kNotCollected[] = {"moxel1.prg", "getsys.prg"};
constexpr std::string_view kKeep = "//*zachowaj";
constexpr std::string_view kComment = "//";
constexpr std::string_view kDefinitions[] = {"function ", "procedure "};
constexpr std::string_view kDefinitionLines[] = {"function ", "procedure ", "method "};
constexpr std::string_view kByName = "fun_from_dll";
constexpr const char kReport[] = "Raport.txt";

// Sources are taken in their own bytes: ASCII letters lower-cased, every
// other byte as it is.
std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool OnlyBlanks(std::string_view text) { return TrimBlanks(text).empty(); }

bool Holds(std::string_view line, std::string_view part) {
  return line.find(part) != std::string_view::npos;
}

// The code of a line, before its first "//".
std::string_view CutComment(std::string_view line) {
  const size_t at = line.find(kComment);
  return at == std::string_view::npos ? line : line.substr(0, at);
}

struct SourceFile {
  std::string name;   // as on disk
  std::string lower;  // for the skip test and the progress text
  std::string text;   // as copied, lower-cased: both passes read it, not the copy
};

// The lines of a file's bytes as the host's text file reads them: LF or
// CRLF ends a line, a last line without an end is a line.
class Lines {
 public:
  explicit Lines(std::string_view bytes) : rest_(bytes) {}
  bool eof() const { return rest_.empty(); }
  std::string_view Next() {
    const size_t lf = rest_.find('\n');
    std::string_view line = rest_.substr(0, lf);
    rest_.remove_prefix(lf == std::string_view::npos ? rest_.size() : lf + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }

 private:
  std::string_view rest_;
};

struct Entry {
  std::string name;  // the defined name, without its "("
  bool used = false;
};

void RequireSourceFolder(const std::string& folder) {
  std::error_code ec;
  std::filesystem::directory_iterator it(host::NativePath(folder), ec);
  if (ec) {
    throw host::HostError("Nie można odczytać katalogu źródeł " + host::ShownPath(folder) + ": " +
                          host::SystemErrorText(ec));
  }
}

// Pass 1: the definitions of one file, in line order.
void Collect(Lines file, std::vector<Entry>* entries) {
  while (!file.eof()) {
    std::string_view line = TrimBlanks(file.Next());
    if (line.empty() || line.front() == '*' || Holds(line, kKeep)) continue;
    line = CutComment(line);
    if (OnlyBlanks(line)) continue;
    for (std::string_view keyword : kDefinitions) {
      const size_t at = line.find(keyword);
      if (at == std::string_view::npos) continue;
      std::string_view name = TrimBlanks(line.substr(at + keyword.size()));
      name = name.substr(0, std::min(name.find_first_of(" \t"), name.size()));
      name = name.substr(0, std::min(name.find('('), name.size()));
      entries->push_back({std::string(name)});
    }
  }
}

// Pass 2: the uses in one file. A name is used where a line holds it with
// its "(" (anywhere, as plain text), or anywhere in a line that calls by
// name through fun_from_dll.
void MarkUses(Lines file, const NameMatcher& matcher,
              const std::vector<std::vector<size_t>>& entries_of, bool any_empty_name,
              std::vector<Entry>* entries) {
  while (!file.eof()) {
    std::string_view line = file.Next();
    if (OnlyBlanks(line) || line.front() == '*') continue;
    line = CutComment(line);
    if (OnlyBlanks(line)) continue;
    bool definition = false;
    for (std::string_view keyword : kDefinitionLines)
      definition = definition || Holds(line, keyword);
    if (definition) continue;
    const bool by_name = Holds(line, kByName);
    auto mark = [&](size_t id) {
      for (size_t e : entries_of[id]) (*entries)[e].used = true;
    };
    if (by_name) {
      matcher.Scan(line, [&](int32_t id, size_t) { mark(static_cast<size_t>(id)); });
    } else {
      matcher.ScanBefore(line, '(', [&](int32_t id) { mark(static_cast<size_t>(id)); });
    }
    // A definition with no name is held as "(" alone.
    if (any_empty_name && (by_name || Holds(line, "("))) {
      for (Entry& e : *entries) {
        if (e.name.empty()) e.used = true;
      }
    }
  }
}

bool HoldsBytes(const std::string& path, const std::string& bytes) {
  struct stat st;
  if (::stat(host::NativePath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<size_t>(st.st_size) != bytes.size()) {
    return false;
  }
  try {
    return host::ReadFileBytes(path) == bytes;
  } catch (const host::HostError&) {
    return false;
  }
}

// The sources copied into the report folder, each read once. The copies
// are working copies made anew on each run: whole or absent under their
// names, with no flush to disk (the report alone is what the run
// delivers); a copy that already holds the source's bytes is left as it
// is, since making a file costs many times reading one.
std::vector<SourceFile> CopySources(const std::string& sources, const std::string& report_folder) {
  std::vector<SourceFile> files;
  for (const std::string& name : host::ListFiles(sources, kMask)) {
    host::SAFE_POINT();
    std::string bytes = host::ReadFileBytes(host::JoinPath(sources, name));
    const std::string copy_path = report_folder + name;
    if (!HoldsBytes(copy_path, bytes)) {
      host::AtomicFile copy(copy_path, {.sweep = true, .durable = false});
      copy.Write(bytes);
      copy.Commit();
    }
    files.push_back({name, AsciiLower(name), AsciiLower(bytes)});
  }
  return files;
}

}  // namespace

void CHECK_FUNKCJE() {
  const host::Settings& settings = host::Runtime::Current().settings();
  std::string report_folder = settings.Tool("funkcje_raport", "D:\\Funkcje");
  const std::string sources = settings.Tool("funkcje_zrodla", "h:\\zyl22\\");
  if (!host::MKDIR(report_folder)) {
    throw host::HostError("Nie można utworzyć katalogu " + host::ShownPath(report_folder));
  }
  report_folder += "\\";
  RequireSourceFolder(sources);
  const host::FolderLock lock(report_folder);
  // Only this run's copies: those an earlier run left in the report folder
  // may be of sources since removed.
  std::vector<SourceFile> files = CopySources(sources, report_folder);
  std::stable_sort(files.begin(), files.end(),
                   [](const SourceFile& a, const SourceFile& b) { return a.lower < b.lower; });
  const int count = static_cast<int>(files.size());

  std::vector<Entry> entries;
  host::LICZNIK(count, "Obliczam....");
  for (const SourceFile& file : files) {
    host::LICZNIK(file.lower + "...");
    if (std::find(std::begin(kNotCollected), std::end(kNotCollected), file.lower) !=
        std::end(kNotCollected)) {
      continue;
    }
    Collect(Lines(file.text), &entries);
  }
  // The second display replaces the first; opened over it, it would nest.
  host::LICZNIK("S");

  // One pattern per distinct name; a name defined twice marks both entries.
  std::unordered_map<std::string, size_t> id_of;
  std::vector<std::string> names;
  std::vector<std::vector<size_t>> entries_of;
  bool any_empty_name = false;
  for (size_t e = 0; e < entries.size(); ++e) {
    if (entries[e].name.empty()) {
      any_empty_name = true;
      continue;
    }
    auto [it, added] = id_of.emplace(entries[e].name, names.size());
    if (added) {
      names.push_back(entries[e].name);
      entries_of.emplace_back();
    }
    entries_of[it->second].push_back(e);
  }
  const NameMatcher matcher(names);
  host::LICZNIK(count, "Sprawdzam wystepowanie...");
  for (const SourceFile& file : files) {
    host::LICZNIK(file.lower + "...");
    MarkUses(Lines(file.text), matcher, entries_of, any_empty_name, &entries);
  }
  host::LICZNIK("S");

  std::unique_ptr<host::TXT_FILE> report = host::TXT_FILE::CreateRaw(report_folder + kReport);
  report->writeln(
      "Raport: (ilosc zbadanych funkcji=" + host::SL(static_cast<double>(entries.size()), 0) + ")");
  for (const Entry& e : entries) {
    if (!e.used) report->writeln(e.name + "()");
  }
  report->close();
}

}  // namespace zyl::maintenance
