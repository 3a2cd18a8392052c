/*
 * Turns stored codes and dates into the values the worksheets show; unknown or missing input gives
 * a default, not an error.
 */
#include "cdn/cdn_values.h"

namespace zyl::cdn {
namespace {

struct ContractKind {
  const char* code;
  const char* text;
};
constexpr ContractKind kContractKinds[] = {
    {"2", "'na czas określony"},
    {"3", "'na czas wykonywania określonej pracy"},
    {"4", "'na okres próbny"},
};
// The leading apostrophe makes Excel take the cell as text.
constexpr const char* kIndefinite = "'na czas nieokreślony";

}  // namespace

const char* ContractKindText(std::string_view p48) {
  for (const ContractKind& kind : kContractKinds) {
    if (p48 == kind.code) return kind.text;
  }
  return kIndefinite;
}

double NumberValue(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  double value = 0;
  // Stops at the first other character, so "3.7" gives 3 and "-5" gives 0.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

double InsuranceTitle(std::string_view code) { return NumberValue(code.substr(0, 4)); }

double InsuranceDigit(std::string_view code, int position) {
  // Position counts from 1; substr would throw if it started beyond the end of a short code.
  if (static_cast<int>(code.size()) < position) return 0;
  return NumberValue(code.substr(position - 1, 1));
}

host::Date PeriodEndBefore(host::Date p42, host::Date p5) {
  const host::Date start = p42.empty() ? p5 : p42;
  // An empty date is returned as it is, without subtracting a day.
  return start.empty() ? start : start - 1;
}

}  // namespace zyl::cdn
