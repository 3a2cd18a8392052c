#ifndef ZYL_CDN_CDN_VALUES_H_
#define ZYL_CDN_CDN_VALUES_H_

#include <string>
#include <string_view>

#include "host/base/value.h"

namespace zyl::cdn {

// The kind-of-contract text of a contract state's p48 (worksheets 1 and 12),
// with its leading "'": exact one-character codes, anything else indefinite.
const char* ContractKindText(std::string_view p48);

// The number value of a text as the host reads one: leading blanks, then
// the leading digits ("0110" -> 110, "12a" -> 12); 0 when there are none.
double NumberValue(std::string_view text);

// The parts of an insurance code (pp->p39, um->p35): the title code from
// its first four characters, and the pension-right and disability digits
// (fifth and sixth characters; a blank or missing one is 0).
double InsuranceTitle(std::string_view code);
double InsuranceDigit(std::string_view code, int position);

// The end of the period of the state before a contract state: the day
// before its update date p42, else before its start p5 (what worksheet 12
// shows as its start); the empty date when both are empty.
host::Date PeriodEndBefore(host::Date p42, host::Date p5);

}  // namespace zyl::cdn

#endif  // ZYL_CDN_CDN_VALUES_H_
