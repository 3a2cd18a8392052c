#include "maintenance/check_funkcje.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <utility>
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
#include "maintenance/name_endings.h"
#include "maintenance/name_matcher.h"
#include "maintenance/source_line.h"

namespace zyl::maintenance {
namespace {

constexpr const char kMask[] = "*.prg";
constexpr const char* kNotCollected[] = {"moxel1.prg", "getsys.prg"};
constexpr std::string_view kKeep = "//*zachowaj";
constexpr const char kReport[] = "Raport.txt";

// Sources are taken in their own bytes: ASCII letters lower-cased, every
// other byte as it is.
void LowerAscii(std::string* text) {
  // Eight bytes at a time: a byte gets 0x20 where, its top bit clear, it
  // lies in 'A'..'Z'.
  constexpr uint64_t kOnes = 0x0101010101010101ULL;
  constexpr uint64_t kTop = 0x80 * kOnes;
  char* p = text->data();
  size_t n = text->size();
  for (; n >= 8; p += 8, n -= 8) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    const uint64_t low = word & ~kTop;
    const uint64_t from_a = low + (0x80 - 'A') * kOnes;
    const uint64_t past_z = low + (0x80 - 'Z' - 1) * kOnes;
    word |= (from_a & ~past_z & ~word & kTop) >> 2;
    std::memcpy(p, &word, 8);
  }
  for (; n > 0; ++p, --n) {
    if (*p >= 'A' && *p <= 'Z') *p = static_cast<char>(*p - 'A' + 'a');
  }
}

std::string AsciiLower(std::string_view text) {
  std::string out(text);
  LowerAscii(&out);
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
};

void RequireSourceFolder(const std::string& folder) {
  std::error_code ec;
  std::filesystem::directory_iterator it(host::NativePath(folder), ec);
  if (ec) {
    throw host::HostError("Nie można odczytać katalogu źródeł " + host::ShownPath(folder) + ": " +
                          host::SystemErrorText(ec));
  }
}

// Pass 1: the definitions of one line, trimmed.
void CollectLine(std::string_view line, std::vector<Entry>* entries) {
  if (line.empty() || line.front() == '*') return;
  const LineCode code = ReadCode(line);
  // The keep marker begins with "//", so it stands at or after the first.
  if (code.commented && Holds(line.substr(code.code.size()), kKeep)) return;
  const std::pair<size_t, std::string_view> definitions[] = {{code.function, kFunction},
                                                             {code.procedure, kProcedure}};
  for (const auto& [at, keyword] : definitions) {
    if (at == std::string_view::npos) continue;
    std::string_view name = TrimBlanks(code.code.substr(at + keyword.size()));
    name = name.substr(0, std::min(name.find_first_of(" \t"), name.size()));
    name = name.substr(0, std::min(name.find('('), name.size()));
    entries->push_back({std::string(name)});
  }
}

// The definitions of one file, in line order. A line holding neither
// keyword defines nothing, so the file is searched for the keywords and
// only their lines are read, cut as Lines cuts them.
void Collect(std::string_view text, std::vector<Entry>* entries) {
  size_t unread = 0;  // where the first line not yet read starts
  for (size_t hit = FindDefinitionWord(text, 0); hit != std::string_view::npos;
       hit = FindDefinitionWord(text, unread)) {
    const size_t lf_before = text.rfind('\n', hit);
    const size_t start = lf_before == std::string_view::npos ? 0 : lf_before + 1;
    const size_t lf = text.find('\n', hit);
    const size_t end = lf == std::string_view::npos ? text.size() : lf;
    unread = lf == std::string_view::npos ? text.size() : lf + 1;
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    CollectLine(TrimBlanks(line), entries);
  }
}

// Pass 2: the uses. A name is used where a line holds it with its "("
// (anywhere, as plain text), or anywhere in a line that calls by name
// through fun_from_dll.
class Uses {
 public:
  explicit Uses(const std::vector<Entry>& entries) : id_of_entry_(entries.size(), -1) {
    // One pattern per distinct name; a name defined twice marks both entries.
    std::unordered_map<std::string_view, int32_t> id_of;
    for (size_t e = 0; e < entries.size(); ++e) {
      const std::string& name = entries[e].name;
      if (name.empty()) continue;
      auto [it, added] = id_of.emplace(name, static_cast<int32_t>(names_.size()));
      if (added) names_.push_back(name);
      id_of_entry_[e] = it->second;
    }
    used_.assign(names_.size(), false);
    endings_.emplace(names_);
  }

  void Mark(Lines file) {
    auto mark = [&](int32_t id) { used_[static_cast<size_t>(id)] = true; };
    while (!file.eof()) {
      const std::string_view line = file.Next();
      if (OnlyBlanks(line) || line.front() == '*') continue;
      const LineCode code = ReadCode(line);
      if (code.definition()) continue;
      if (code.by_name) {
        // Few sources call by name: the full scan is built at the first.
        if (!anywhere_) anywhere_.emplace(names_);
        anywhere_->Scan(code.code, [&](int32_t id, size_t) { mark(id); });
      } else {
        endings_->ScanBefore(code.code, '(', mark);
      }
      // A definition with no name is held as "(" alone.
      if (!empty_used_ && (code.by_name || Holds(code.code, "("))) empty_used_ = true;
    }
  }

  bool Used(size_t entry) const {
    const int32_t id = id_of_entry_[entry];
    return id < 0 ? empty_used_ : used_[static_cast<size_t>(id)];
  }

 private:
  std::vector<std::string> names_;
  std::vector<int32_t> id_of_entry_;  // -1 for a definition with no name
  std::vector<bool> used_;            // by name id
  bool empty_used_ = false;
  std::optional<NameEndings> endings_;
  std::optional<NameMatcher> anywhere_;
};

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
    LowerAscii(&bytes);
    files.push_back({name, AsciiLower(name), std::move(bytes)});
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
    Collect(file.text, &entries);
  }
  // The second display replaces the first; opened over it, it would nest.
  host::LICZNIK("S");

  Uses uses(entries);
  host::LICZNIK(count, "Sprawdzam wystepowanie...");
  for (const SourceFile& file : files) {
    host::LICZNIK(file.lower + "...");
    uses.Mark(Lines(file.text));
  }
  host::LICZNIK("S");

  std::unique_ptr<host::TXT_FILE> report = host::TXT_FILE::CreateRaw(report_folder + kReport);
  report->writeln(
      "Raport: (ilosc zbadanych funkcji=" + host::SL(static_cast<double>(entries.size()), 0) + ")");
  for (size_t e = 0; e < entries.size(); ++e) {
    if (!uses.Used(e)) report->writeln(entries[e].name + "()");
  }
  report->close();
}

}  // namespace zyl::maintenance
