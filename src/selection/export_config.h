#ifndef ZYL_SELECTION_EXPORT_CONFIG_H_
#define ZYL_SELECTION_EXPORT_CONFIG_H_

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "selection/selection.h"  // kNoCutoffMonth

namespace zyl::selection {

// The KEY=value configuration file of the exports, read by one set of
// rules: each line is trimmed of blanks and its tabs become blanks; an empty
// line and a line without "=" are skipped without a message; the key is the
// text before the first "=", the value the rest (it may hold "="), both
// upper-cased and trimmed. A later line with the same key overrides an
// earlier one. Each export gives meaning to its own keys; unknown keys are
// kept and ignored by their readers.
class ExportConfig {
 public:
  ExportConfig() = default;

  // Reads the file at path (host or native form) through TXT_FILE. An
  // unreadable file throws HostError naming it; the file is never changed.
  static ExportConfig Read(std::string_view path);
  // The same rules over lines already read.
  static ExportConfig Parse(const std::vector<std::string>& lines);

  // Applies one line by the rules above.
  void AddLine(std::string_view line);

  // The upper-cased value of key (given in upper case), nullptr when no
  // line set it.
  const std::string* Find(std::string_view key) const;

  // DATA: the month code of the value read as a host date (year.month.day);
  // "190001" (no cut-off) when the key is absent or gives no month code.
  std::string CutoffMonth() const;

  // A TAK flag: true exactly when the value equals "TAK" (any case in the
  // file), false for any other value; fallback when the key is absent.
  bool Tak(std::string_view key, bool fallback) const;

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace zyl::selection

#endif  // ZYL_SELECTION_EXPORT_CONFIG_H_
