#ifndef ZYL_HOST_RUNTIME_SETTINGS_H_
#define ZYL_HOST_RUNTIME_SETTINGS_H_

#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "host/base/value.h"

namespace zyl::host {

// The host's settings: the arrays Qsys and Qpl and the host home's own
// settings file (zyl.toml in the home folder).
//
// Indexes of Qsys the tools read: 1 firm data folder, 2 work folder, 24 year
// (four digits), 34 chosen firm number (0 none), 149 invoice folder, 150 root
// of the firm folders, 151 template folder, 201 the firm object (member
// nazwa_menu). Folders end with a separator. A firm's folder is
// Qsys[150] + "firma" + number + separator, beside the firm list ins.dbf.
//
// Paths may be given in the host's Windows form ("h:\zyl22\"); NativePath
// resolves the drive letter through the [drives] map of the settings file
// and turns "\" into "/".
//
// The settings file (every key optional; unknown tables or keys, and values
// of the wrong type, are errors naming the line):
//
//   [host]
//   firms_root = "h:\\zyl22\\"   # Qsys[150]; default "firmy/"
//   work = "work/"               # Qsys[2]; default "work/"
//   templates = "szablony/"      # Qsys[151]; default "szablony/"
//   invoices = "faktury/"        # Qsys[149]; default "faktury/"
//   firm = 1                     # Qsys[34]; 0 (default) = no firm chosen
//   year = 2026                  # Qsys[24] (as text "2026"); default the current year
//   [drives]
//   h = "/home/op/zyl/h"         # drive letter -> native folder
//   [tools]
//   duno_folder = "a:\\3\\"      # a tool's built-in value, same default
//   office_pause = false         # texts, numbers and true/false
//
// Relative paths (folders and drive targets) are relative to the home
// folder; Qsys keeps host-form paths as written and relative ones made
// absolute.
class Settings {
 public:
  Settings();

  // Reads home/zyl.toml. A missing or malformed file, or a bad line in it,
  // throws HostError naming the file and the line.
  static Settings Load(const std::string& home);
  static constexpr const char* kFileName = "zyl.toml";

  // Elements, counted from 1; an element never set reads as NIL. References
  // stay valid while the settings live. An index outside 1..kMaxIndex
  // throws HostError.
  static constexpr int kMaxIndex = 4096;
  Value& Qsys(int index);
  Value& Qpl(int index);

  // A path in host form or native form, as a native path. An unknown drive
  // letter throws HostError naming the drive and the settings file.
  std::string NativePath(std::string_view path) const;

  // A tool setting from the [tools] table of the file, else fallback
  // (a built-in value of a tool becomes a setting with the same default).
  std::string Tool(std::string_view key, std::string_view fallback) const;
  // "true"/"false" (also "1"/"0", "tak"/"nie"); anything else is fallback.
  bool Flag(std::string_view key, bool fallback) const;

  const std::string& home() const { return home_; }
  void set_home(std::string home) { home_ = std::move(home); }
  // The settings file read, "" when none was.
  const std::string& file() const { return file_; }
  std::map<std::string, std::string>& drives() { return drives_; }
  std::map<std::string, std::string>& tools() { return tools_; }

  // Chooses firm `number` of the firm root: sets Qsys[34], Qsys[1] and
  // Qsys[201] (nazwa_menu: display_name when given, else the firm's name
  // from the firm list when it can be read, else ""). Number 0 chooses no
  // firm: Qsys[1] becomes "".
  void ChooseFirm(int number, std::string_view display_name = "");

 private:
  Value& Element(std::deque<Value>& array, int index, const char* name);

  std::string home_;
  std::string file_;
  // Deques: growing one keeps references to earlier elements valid.
  std::deque<Value> qsys_;
  std::deque<Value> qpl_;
  std::map<std::string, std::string> drives_;  // "h" -> "/srv/zyl/h"
  std::map<std::string, std::string> tools_;
};

// Qsys[201]: the chosen firm as the host holds it.
class FirmObject : public Object {
 public:
  explicit FirmObject(std::string name) : nazwa_menu_(std::move(name)) {}
  const std::string& ClassName() const override;
  Value* FindMember(std::string_view name) override;

 private:
  Value nazwa_menu_;
};

}  // namespace zyl::host

#endif  // ZYL_HOST_RUNTIME_SETTINGS_H_
