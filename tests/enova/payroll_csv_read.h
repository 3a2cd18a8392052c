#ifndef ZYL_TESTS_ENOVA_PAYROLL_CSV_READ_H_
#define ZYL_TESTS_ENOVA_PAYROLL_CSV_READ_H_

#include <string>
#include <vector>

#include "host/base/codepage.h"
#include "support/test_files.h"

namespace zyl::test {

// The lines of a payroll list (code page 1250, CRLF) as UTF-8 fields, the
// quotes of a quoted field removed and its doubled quotes made one.
inline std::vector<std::vector<std::string>> ReadPayrollList(const std::string& path) {
  const std::string text = host::ToUtf8(ReadBytes(path), host::CodePage::k1250);
  std::vector<std::vector<std::string>> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t end = text.find("\r\n", pos);
    const std::string line = text.substr(pos, end - pos);
    pos = end == std::string::npos ? text.size() : end + 2;
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
      const char c = line[i];
      if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = !quoted;
      } else if (c == ';' && !quoted) {
        fields.emplace_back();
      } else {
        fields.back() += c;
      }
    }
    lines.push_back(std::move(fields));
  }
  return lines;
}

}  // namespace zyl::test

#endif  // ZYL_TESTS_ENOVA_PAYROLL_CSV_READ_H_
