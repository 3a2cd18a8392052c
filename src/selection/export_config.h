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
  // The same rules over lines already read (numbered from 1); file names
  // them in messages.
  static ExportConfig Parse(const std::vector<std::string>& lines, std::string_view file = "");

  // Applies one line by the rules above; line_number names it in messages.
  void AddLine(std::string_view line, int line_number = 0);

  // The upper-cased value of key (given in upper case), nullptr when no
  // line set it.
  const std::string* Find(std::string_view key) const;

  // DATA: the month code of the value read as an operator's date
  // (ReadOperatorDate: year.month.day, one- or two-digit month and day, "."
  // "-" or "/"); "190001" (no cut-off) when the key is absent or its value
  // empty. A value that is not empty and is no date throws HostError naming
  // the file, the line and the value, so that no run exports every person
  // for a cut-off the operator mistyped.
  std::string CutoffMonth() const;

  // A TAK flag: true exactly when the value equals "TAK" (any case in the
  // file), false for any other value; fallback when the key is absent.
  bool Tak(std::string_view key, bool fallback) const;

  // The number the value begins with (0 when it begins with none);
  // fallback when the key is absent. A number beyond +-2^53, the whole
  // numbers a double holds exactly, saturates there: a 23-digit value (or
  // one of 400 digits, past any double) means a huge number, not an
  // overflow.
  double LeadingNumber(std::string_view key, double fallback) const;
  // The same as an int, saturating at the int's bounds: ILOSC_WIERSZY of
  // 2^31 or more is the largest limit, never a negative one.
  int LeadingInt(std::string_view key, int fallback) const;

  // Only the digits of the value (ONLY_NUM: "2022-06" gives "202206");
  // fallback when the key is absent.
  std::string Digits(std::string_view key, std::string_view fallback) const;

  // A month key (RMC_ABS, RMC_WYP): its digits, which must be empty or a
  // month code (six digits, month 01 to 12); "" when the key is absent.
  // Other digits throw HostError naming the file, the line, the key and the
  // value: "2022-6" would give "20226", which as a text skips every month of
  // 2022.
  std::string MonthDigits(std::string_view key) const;

 private:
  struct Entry {
    std::string value;    // upper-cased and trimmed
    std::string written;  // trimmed, as the operator wrote it
    int line = 0;
  };
  const Entry* FindEntry(std::string_view key) const;

  std::string file_;
  std::map<std::string, Entry, std::less<>> values_;
};

}  // namespace zyl::selection

#endif  // ZYL_SELECTION_EXPORT_CONFIG_H_
