// Number formats and cell values as the spreadsheet server takes them.
#include <string>
#include <string_view>

#include "host/office/office.h"

namespace zyl::host {
namespace {

// Letters of the Polish Excel date and time codes and the server's own
// letters for them. "r" must not pass through: the server reads R as an era.
struct LetterMap {
  char from;
  char to;
};
constexpr LetterMap kFormatLetters[] = {
    {'r', 'Y'}, {'R', 'Y'},  // rok
    {'d', 'D'}, {'D', 'D'},  // dzień
    {'m', 'M'}, {'M', 'M'},  // miesiąc, minuta (told apart by context)
    {'g', 'H'}, {'G', 'H'},  // godzina
    {'s', 'S'}, {'S', 'S'},  // sekunda
};

char MapLetter(char c) {
  for (const LetterMap& m : kFormatLetters) {
    if (m.from == c) return m.to;
  }
  return c;
}

}  // namespace

std::string TranslateNumberFormat(std::string_view polish_code) {
  std::string out;
  out.reserve(polish_code.size());
  // Quoted texts, escaped characters and [...] sections are literal.
  for (size_t i = 0; i < polish_code.size(); ++i) {
    char c = polish_code[i];
    if (c == '"') {
      size_t end = polish_code.find('"', i + 1);
      if (end == std::string_view::npos) end = polish_code.size() - 1;
      out.append(polish_code.substr(i, end - i + 1));
      i = end;
    } else if (c == '[') {
      size_t end = polish_code.find(']', i + 1);
      if (end == std::string_view::npos) end = polish_code.size() - 1;
      out.append(polish_code.substr(i, end - i + 1));
      i = end;
    } else if (c == '\\' && i + 1 < polish_code.size()) {
      out += c;
      out += polish_code[++i];
    } else {
      out += MapLetter(c);
    }
  }
  return out;
}

double DateSerial(Date date) {
  static const int32_t kEpoch = Date::FromYmd(1899, 12, 30).day_number();
  return static_cast<double>(date.day_number() - kEpoch);
}

}  // namespace zyl::host
