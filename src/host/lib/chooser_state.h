#ifndef ZYL_HOST_LIB_CHOOSER_STATE_H_
#define ZYL_HOST_LIB_CHOOSER_STATE_H_

#include <map>
#include <string>
#include <string_view>

namespace zyl::host {

// The folders last chosen in the file chooser, one per dialog key, kept in
// a small text file of "key = folder" lines beside the home's settings.
// The file is only a convenience: a missing, unreadable or damaged one
// reads as empty (lines without "=" are skipped), and it is written whole
// or not at all.
class ChooserState {
 public:
  static constexpr const char* kFileName = "zyl.state";

  explicit ChooserState(std::string path) : path_(std::move(path)) {}

  // The folder remembered under key, "" when none.
  std::string Folder(std::string_view key) const;
  // Remembers folder under key; HostError when the file cannot be written.
  void Remember(std::string_view key, std::string_view folder) const;

 private:
  std::map<std::string, std::string, std::less<>> Read() const;

  std::string path_;
};

}  // namespace zyl::host

#endif  // ZYL_HOST_LIB_CHOOSER_STATE_H_
