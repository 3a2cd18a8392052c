#ifndef ZYL_HOST_SETTINGS_H_
#define ZYL_HOST_SETTINGS_H_

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/value.h"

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
class Settings {
 public:
  Settings();

  // Reads home/zyl.toml. A missing or malformed file, or a bad line in it,
  // throws HostError naming the file and the line.
  static Settings Load(const std::string& home);
  static constexpr const char* kFileName = "zyl.toml";

  // Elements, counted from 1; an element never set reads as NIL.
  Value& Qsys(int index);
  Value& Qpl(int index);

  // A path in host form or native form, as a native path.
  std::string NativePath(std::string_view path) const;

  // A tool setting from the [tools] table of the file, else fallback
  // (a built-in value of a tool becomes a setting with the same default).
  std::string Tool(std::string_view key, std::string_view fallback) const;
  bool Flag(std::string_view key, bool fallback) const;

  const std::string& home() const { return home_; }
  void set_home(std::string home) { home_ = std::move(home); }
  std::map<std::string, std::string>& drives() { return drives_; }
  std::map<std::string, std::string>& tools() { return tools_; }

  // Chooses firm `number` of the firm root: sets Qsys[34], Qsys[1] and
  // Qsys[201] (nazwa_menu from the firm list when it can be read).
  void ChooseFirm(int number, std::string_view display_name = "");

 private:
  std::string home_;
  std::vector<Value> qsys_;
  std::vector<Value> qpl_;
  std::map<std::string, std::string> drives_;  // "h" -> "/srv/zyl/h"
  std::map<std::string, std::string> tools_;
};

}  // namespace zyl::host

#endif  // ZYL_HOST_SETTINGS_H_
