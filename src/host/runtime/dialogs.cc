/*
 * Splits box texts into display lines and matches an operator's answer to a button, keeping no
 * state between calls.
 */
#include "host/runtime/dialogs.h"

#include <charconv>

#include "host/base/string_helpers.h"

namespace zyl::host {

std::vector<std::string> AlarmLines(std::string_view text) {
  if (text.starts_with("\\L")) text.remove_prefix(2);
  std::vector<std::string> lines;
  size_t start = 0;
  // Empty parts are kept: "a;;b" gives three lines, and a text without ";" gives one.
  while (true) {
    size_t end = text.find(';', start);
    lines.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

int MatchButton(std::string_view answer, const std::vector<std::string>& buttons) {
  const std::string wanted = Trim(answer);
  if (wanted.empty()) return 0;
  int number = 0;
  auto [end, ec] = std::from_chars(wanted.data(), wanted.data() + wanted.size(), number);
  // The whole answer must be numeric: with three buttons "2" gives 2 and "5" gives 0, while "2x"
  // goes on to the caption comparison.
  if (ec == std::errc() && end == wanted.data() + wanted.size()) {
    return number >= 1 && number <= static_cast<int>(buttons.size()) ? number : 0;
  }
  const std::string folded = Lower(wanted);
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (Lower(Trim(buttons[i])) == folded) return static_cast<int>(i) + 1;
  }
  return 0;
}

}  // namespace zyl::host
