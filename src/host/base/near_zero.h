#ifndef ZYL_HOST_BASE_NEAR_ZERO_H_
#define ZYL_HOST_BASE_NEAR_ZERO_H_

#include "host/base/value.h"

namespace zyl::host {

// The host's tolerance: a number counts as set, or as zero, by comparison
// with 0.000001. Amounts and hours carry two decimals, so no stored number
// lies on the boundary.
inline constexpr double kNearZero = 0.000001;

// Set: not below 0.000001 (a negative number is not set).
constexpr bool IsSet(double n) { return n >= kNearZero; }

// Zero: within 0.000001 of it, on either side.
constexpr bool NearZero(double n) { return n < kNearZero && n > -kNearZero; }

// A value that holds nothing: NIL, an empty text or one of blanks only, the
// empty date, a NearZero number, false. Any other kind holds something.
bool IsBlankValue(const Value& value);

}  // namespace zyl::host

#endif  // ZYL_HOST_BASE_NEAR_ZERO_H_
