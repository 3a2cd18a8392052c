/*
 * Reads a home folder's settings file into the Qsys elements, the drive map and the tool settings,
 * and turns host paths into native ones. Load checks the file's size and nesting, parses it,
 * gathers the values of its sections, then fills the elements and chooses the firm. ChooseFirm
 * relies on that order, because it builds the firm's folder from the firms root and resolves the
 * firm list through the drive map. Qsys and Qpl share one bounds-checked accessor that grows its
 * array on demand.
 */
#include "host/runtime/settings.h"

#include <toml++/toml.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/base/error.h"
#include "host/base/string_helpers.h"
#include "host/runtime/qsys_elements.h"
#include "host/table/workspace.h"

namespace zyl::host {
namespace {

bool HasDrive(std::string_view path) {
  // The cast matters for bytes above 127: a plain char may be negative there, which isalpha does
  // not accept.
  return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

bool IsAbsolute(std::string_view path) {
  return HasDrive(path) || (!path.empty() && (path[0] == '/' || path[0] == '\\'));
}

// Folders in Qsys end with a separator of their own form.
std::string AsFolder(std::string folder) {
  // An empty folder stays empty, since a lone separator would name the root. Otherwise "G:\firmy"
  // gains "\" and "/srv/firmy" gains "/".
  if (folder.empty() || folder.back() == '/' || folder.back() == '\\') return folder;
  bool host_form = HasDrive(folder) || folder.find('\\') != std::string::npos;
  folder += host_form ? '\\' : '/';
  return folder;
}

// An empty home leaves the path as given, relative to the working directory. A home of "/" gets no
// second separator.
std::string JoinHome(const std::string& home, std::string_view path) {
  if (home.empty()) return std::string(path);
  if (home.back() == '/') return home + std::string(path);
  return home + "/" + std::string(path);
}

int CurrentYear() {
  // Floors to whole days in UTC. Load takes this year when [host] names none.
  auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  return static_cast<int>(std::chrono::year_month_day(today).year());
}

// The TOML parser descends once per level of a dotted key, a table header
// or a bracket, on the machine's stack: a file nesting deeper than any
// settings file needs is refused before it is parsed.
constexpr size_t kMaxFileBytes = 1 << 20;
constexpr int kMaxNesting = 32;

// Scans the raw text once, without judging whether it is valid TOML. Quoted text and comments are
// stepped over, so dots and brackets inside them do not count as nesting. The header [a.b.c]
// reaches 3: one bracket and two dots.
void CheckShape(const std::string& content, const std::string& file) {
  if (content.size() > kMaxFileBytes) {
    throw HostError("Błąd w pliku ustawień " + file + ": plik jest większy niż " +
                    std::to_string(kMaxFileBytes / 1024) + " KB");
  }
  int line = 1;
  int brackets = 0;  // [ and { open in values and headers
  int dots = 0;      // the dotted key of this line so far
  bool in_key = true;
  char quote = 0;
  for (size_t i = 0; i < content.size(); ++i) {
    const char c = content[i];
    if (c == '\n') {
      ++line;
      dots = 0;
      if (brackets == 0) in_key = true;
      continue;
    }
    if (quote != 0) {
      // In double quotes a backslash also takes the next character, so an escaped quote does not
      // end the string. Single-quoted TOML strings have no escapes.
      if (c == '\\' && quote == '"') {
        ++i;
      } else if (c == quote) {
        quote = 0;
      }
      continue;
    }
    switch (c) {
      case '"':
      case '\'':
        quote = c;
        break;
      case '#':
        while (i + 1 < content.size() && content[i + 1] != '\n') ++i;
        break;
      case '=':
        in_key = false;
        break;
      case ',':
        if (brackets > 0) in_key = true;  // the next key of an inline table
        break;
      case '.':
        if (in_key) ++dots;
        break;
      case '[':
      case '{':
        ++brackets;
        if (c == '{') in_key = true;
        break;
      case ']':
      case '}':
        // The count stops at zero; a stray closing bracket would otherwise hide one level of later
        // nesting.
        if (brackets > 0) --brackets;
        break;
      default:
        break;
    }
    // Tested after each counted character, so the message names the line where the limit is
    // passed: a sum of 32 is accepted, 33 is refused.
    if (dots + brackets > kMaxNesting) {
      throw HostError("Błąd w pliku ustawień " + file + ", wiersz " + std::to_string(line) +
                      ": klucze zagnieżdżone głębiej niż " + std::to_string(kMaxNesting) +
                      " poziomy");
    }
  }
}

class SettingsReader {
 public:
  explicit SettingsReader(std::string file) : file_(std::move(file)) {}

  // Being noreturn lets the readers below end in Fail without returning a value.
  [[noreturn]] void Fail(const toml::source_region& where, const std::string& what) const {
    throw HostError("Błąd w pliku ustawień " + file_ + ", wiersz " +
                    std::to_string(where.begin.line) + ": " + what);
  }

  std::string Text(const toml::node& node, std::string_view key) const {
    if (auto text = node.value<std::string>(); text && node.is_string()) return *text;
    Fail(node.source(), "wartość klucza " + std::string(key) + " musi być tekstem");
  }

  int Integer(const toml::node& node, std::string_view key, int low, int high) const {
    if (node.is_integer()) {
      int64_t v = *node.value<int64_t>();
      // The range is tested on the 64-bit value before narrowing, so 4294967297 is refused instead
      // of wrapping to 1.
      if (v >= low && v <= high) return static_cast<int>(v);
    }
    Fail(node.source(), "wartość klucza " + std::string(key) + " musi być liczbą całkowitą od " +
                            std::to_string(low) + " do " + std::to_string(high));
  }

  const toml::table& Table(const toml::node& node, std::string_view key) const {
    if (const toml::table* t = node.as_table()) return *t;
    Fail(node.source(), std::string(key) + " musi być sekcją [" + std::string(key) + "]");
  }

 private:
  std::string file_;
};

}  // namespace

const std::string& FirmObject::ClassName() const {
  static const std::string name = "firma";
  return name;
}

Value* FirmObject::FindMember(std::string_view name) {
  // The pointer leads into this object, so it is valid only while the object lives.
  return Lower(name) == "nazwa_menu" ? &nazwa_menu_ : nullptr;
}

Settings::Settings() = default;

Settings Settings::Load(const std::string& home) {
  Settings settings;
  // Trailing slashes go, so "/srv/zyl//" becomes "/srv/zyl"; a home of "/" keeps its one
  // character.
  std::string home_folder = home;
  while (home_folder.size() > 1 && home_folder.back() == '/') home_folder.pop_back();
  settings.home_ = home_folder;
  const std::string file = JoinHome(home_folder, kFileName);
  settings.file_ = file;

  std::error_code ec;
  // With ec passed, a failing file status check does not throw a filesystem error; it ends in the
  // same message as a missing file.
  if (!std::filesystem::is_regular_file(file, ec)) {
    throw HostError("Brak pliku ustawień " + file);
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  if (!in && !in.eof()) throw HostError("Nie można odczytać pliku ustawień " + file);

  // Must come before the parse, whose recursion this check bounds.
  CheckShape(content.str(), file);
  toml::table root;
  try {
    root = toml::parse(content.str(), file);
  } catch (const toml::parse_error& e) {
    throw HostError("Błąd w pliku ustawień " + file + ", wiersz " +
                    std::to_string(e.source().begin.line) + ": " + std::string(e.description()));
  }

  SettingsReader reader(file);
  // Defaults for keys the file leaves out. Relative folders are placed under home further down, so
  // with home "/srv/zyl" the firms root becomes "/srv/zyl/firmy/".
  std::string firms_root = "firmy/";
  std::string work = "work/";
  std::string templates = "szablony/";
  std::string invoices = "faktury/";
  int firm = 0;
  int year = CurrentYear();

  // Unknown sections, and unknown keys in [host], are errors, so a misspelt name is reported
  // instead of silently leaving a default. [tools] accepts any key.
  for (const auto& [section_key, section_node] : root) {
    const std::string section(section_key.str());
    if (section == "host") {
      for (const auto& [k, node] : reader.Table(section_node, section)) {
        const std::string key(k.str());
        if (key == "firms_root") {
          firms_root = reader.Text(node, key);
        } else if (key == "work") {
          work = reader.Text(node, key);
        } else if (key == "templates") {
          templates = reader.Text(node, key);
        } else if (key == "invoices") {
          invoices = reader.Text(node, key);
        } else if (key == "firm") {
          firm = reader.Integer(node, key, 0, 99999);
        } else if (key == "year") {
          year = reader.Integer(node, key, 1900, 9999);
        } else {
          reader.Fail(k.source(), "nieznany klucz " + key + " w sekcji [host]");
        }
      }
    } else if (section == "drives") {
      for (const auto& [k, node] : reader.Table(section_node, section)) {
        const std::string key(k.str());
        if (key.size() != 1 || !std::isalpha(static_cast<unsigned char>(key[0]))) {
          reader.Fail(k.source(), "klucz " + key + " w sekcji [drives] musi być literą dysku");
        }
        std::string target = reader.Text(node, key);
        // A drive may not point to another drive, because NativePath replaces the letter once and
        // does not resolve the result again.
        if (target.empty() || HasDrive(target)) {
          reader.Fail(node.source(), "dysk " + key + " musi wskazywać folder tego komputera");
        }
        if (!IsAbsolute(target)) target = JoinHome(home_folder, target);
        // Stored in lower case, the form in which NativePath looks a letter up, so "G" and "g"
        // mean the same drive.
        settings.drives_[Lower(key)] = target;
      }
    } else if (section == "tools") {
      for (const auto& [k, node] : reader.Table(section_node, section)) {
        const std::string key(k.str());
        // Tool values are all kept as text, whatever their TOML type, so Flag treats true, 1 and
        // "tak" alike. Keys keep their case, and lookups must match it.
        std::string value;
        if (node.is_string()) {
          value = *node.value<std::string>();
        } else if (node.is_boolean()) {
          value = *node.value<bool>() ? "true" : "false";
        } else if (node.is_integer()) {
          value = std::to_string(*node.value<int64_t>());
        } else if (node.is_floating_point()) {
          std::ostringstream text;
          text << *node.value<double>();
          value = text.str();
        } else {
          reader.Fail(node.source(),
                      "wartość klucza " + key +
                          " w sekcji [tools] musi być tekstem, liczbą lub true/false");
        }
        settings.tools_[key] = value;
      }
    } else {
      reader.Fail(section_node.source(), "nieznana sekcja [" + section + "]");
    }
  }

  auto folder = [&](const std::string& path) {
    // A path with a drive letter counts as absolute and keeps its host form here; NativePath
    // translates it when it is used.
    return AsFolder(IsAbsolute(path) ? path : JoinHome(home_folder, path));
  };
  settings.Qsys(qsys::kFirmsRoot) = folder(firms_root);
  settings.Qsys(qsys::kWorkFolder) = folder(work);
  settings.Qsys(qsys::kTemplateFolder) = folder(templates);
  settings.Qsys(qsys::kInvoiceFolder) = folder(invoices);
  settings.Qsys(qsys::kSettlementYear) = std::to_string(year);  // four digits, as text
  // Comes last, because ChooseFirm reads the firms root from Qsys and may need the drives to open
  // the firm list.
  settings.ChooseFirm(firm);
  return settings;
}

Value& Settings::Element(std::deque<Value>& array, int index, const char* name) {
  if (index < 1 || index > kMaxIndex) {
    throw HostError(std::string(name) + ": indeks " + std::to_string(index) + " poza zakresem 1.." +
                    std::to_string(kMaxIndex));
  }
  // Reading also grows the array: asking for element 24 of an empty one creates 24. Growing a
  // deque at its end leaves references to existing elements valid, so callers may hold one Value&
  // while asking for another; a vector would not allow that.
  if (static_cast<size_t>(index) > array.size()) array.resize(index);
  return array[index - 1];
}

Value& Settings::Qsys(int index) { return Element(qsys_, index, "Qsys"); }
Value& Settings::Qpl(int index) { return Element(qpl_, index, "Qpl"); }

std::string Settings::NativePath(std::string_view path) const {
  std::string rest;
  std::string base;
  // With drive g set to "/mnt/g", "G:\dane\x.dbf" splits into base "/mnt/g" and rest
  // "/dane/x.dbf"; the double slash made by joining them is removed at the end. "G:x.dbf" gives
  // "/mnt/g/x.dbf".
  if (HasDrive(path)) {
    std::string letter(1, static_cast<char>(std::tolower(static_cast<unsigned char>(path[0]))));
    auto it = drives_.find(letter);
    if (it == drives_.end()) {
      // Settings that were not loaded from a file have no file_, so the message then names the
      // place under home where the file belongs.
      throw HostError("Nieznany dysk " + Upper(letter) + ": w ścieżce " + std::string(path) +
                      "; dodaj go do sekcji [drives] pliku ustawień " +
                      (file_.empty() ? JoinHome(home_, kFileName) : file_));
    }
    base = it->second;
    rest = std::string(path.substr(2));
  } else {
    rest = std::string(path);
  }
  for (char& c : rest) {
    if (c == '\\') c = '/';
  }
  std::string joined;
  if (!base.empty()) {
    // Without a drive, a rooted path stands as it is, including one that began with "\"; a
    // relative one goes under home.
    joined = base + "/" + rest;
  } else if (!rest.empty() && rest[0] == '/') {
    joined = rest;
  } else {
    joined = JoinHome(home_, rest);
  }
  // One separator between parts, so one file always has one spelling.
  std::string out;
  out.reserve(joined.size());
  for (char c : joined) {
    if (c == '/' && !out.empty() && out.back() == '/') continue;
    out += c;
  }
  return out;
}

std::string Settings::Tool(std::string_view key, std::string_view fallback) const {
  auto it = tools_.find(std::string(key));
  return it == tools_.end() ? std::string(fallback) : it->second;
}

bool Settings::Flag(std::string_view key, bool fallback) const {
  auto it = tools_.find(std::string(key));
  if (it == tools_.end()) return fallback;
  const std::string value = Lower(Trim(it->second));
  if (value == "true" || value == "1" || value == "tak") return true;
  if (value == "false" || value == "0" || value == "nie") return false;
  // A value that is neither yes nor no, such as "2", counts as not set.
  return fallback;
}

void Settings::ChooseFirm(int number, std::string_view display_name) {
  Qsys(qsys::kChosenFirm) = number;
  std::string name(display_name);
  // Number 0 means no firm: its folder is emptied and the firm list is not consulted.
  if (number == 0) {
    Qsys(qsys::kFirmFolder) = "";
  } else {
    const std::string root = Qsys(qsys::kFirmsRoot).TextOr();
    // The closing separator follows the root's form: firm 7 under "G:\firmy\" gets
    // "G:\firmy\firma7\", and under "/srv/firmy/" it gets "/srv/firmy/firma7/".
    const bool host_form = HasDrive(root) || root.find('\\') != std::string::npos;
    Qsys(qsys::kFirmFolder) =
        AsFolder(root) + "firma" + std::to_string(number) + (host_form ? "\\" : "/");
    if (name.empty()) {
      // The name is only shown; a firm list that cannot be read leaves it empty.
      try {
        // Uses a workspace of its own, since Load calls this before the runtime that will own
        // these settings exists.
        Workspace tables;
        Table& ins =
            tables.Open(NativePath(AsFolder(root) + "ins.dbf"), "ins", OpenMode::kReadOnly);
        // The first row with the firm's number decides; when none has it, the name stays empty and
        // the firm is still chosen.
        for (ins.GoTop(); !ins.Eof(); ins.Skip()) {
          if (ins.Number("nr") == number) {
            name = Trim(ins.Text("firma"));
            break;
          }
        }
      } catch (const std::exception&) {
        name.clear();
      }
    }
  }
  // A new object is made on every call, even for number 0, so the name of the firm chosen before
  // does not linger.
  Qsys(qsys::kFirmObject) = ObjectRef(std::make_shared<FirmObject>(name));
}

}  // namespace zyl::host
