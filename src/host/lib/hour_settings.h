#ifndef ZYL_HOST_LIB_HOUR_SETTINGS_H_
#define ZYL_HOST_LIB_HOUR_SETTINGS_H_

#include <string_view>

#include "host/base/value.h"

namespace zyl::host {

// USTAW_HOUR: puts the month's day norms into element 12 of *qpl (a
// parameter array of QPL_NEW; made fresh when it is none): for each day of
// the month the hours of its weekday in the hour settings (the first record
// of "hour", as OPEN_HOUR opens it; no record: no hours) times the
// working-time fraction in elements 1 and 2 (the state USTAW_PA
// positioned; a zero denominator counts as full time), as hour values to
// the nearest minute (8 hours at 1/3 give 2.40). Days past the
// month's end get 0. The employee number is accepted as the host takes it.
// A month code that is no month, or "hour" not open, throws HostError.
void USTAW_HOUR(std::string_view employee, std::string_view month, Value* qpl);

}  // namespace zyl::host

#endif  // ZYL_HOST_LIB_HOUR_SETTINGS_H_
