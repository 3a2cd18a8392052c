#ifndef ZYL_HOST_TABLE_NUMBER_FIELD_H_
#define ZYL_HOST_TABLE_NUMBER_FIELD_H_

#include <cstddef>
#include <cstdint>

namespace zyl::host {

// Digits as an integer and one division by an exact power of ten: much
// faster than a general parse, and the same value for up to 18 digits.
inline double FixedPointValue(uint64_t digits, int fraction_digits) {
  static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                      1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
  const double v = static_cast<double>(digits);
  return fraction_digits > 0 ? v / kPow10[fraction_digits] : v;
}

// Digit runs too long for the integer path: the plain text from..to (digits
// and at most one point, never an exponent), correctly rounded.
double ParseLongNumber(const char* from, const char* to);

// The number in a numeric field's bytes, in the xBase form only: blanks, an
// optional sign, digits with at most one point, blanks. Blanks read as 0;
// other text reads as its leading number ("12abc" as 12, "1e308" as 1), so
// the value is always finite. false (out 0) when there is no leading number
// at all ("abc", "inf", "***"): the caller names the field.
// Inline: every amount of every scan passes here.
inline bool ParseNumber(const char* bytes, size_t width, double* out) {
  const char* p = bytes;
  const char* const end = bytes + width;
  while (p < end && *p == ' ') ++p;
  *out = 0;
  if (p == end) return true;
  bool negative = false;
  if (*p == '-' || *p == '+') negative = *p++ == '-';
  const char* const digits_from = p;
  uint64_t digits = 0;
  int count = 0;
  int point_at = -1;
  // What follows the leading number (blanks, "e308", ",50", a second point)
  // is not read, as the host's VAL leaves it.
  for (; p < end; ++p) {
    const unsigned d = static_cast<unsigned char>(*p) - '0';
    if (d < 10) {
      digits = digits * 10 + d;
      ++count;
    } else if (*p == '.' && point_at < 0) {
      point_at = count;
    } else {
      break;
    }
  }
  if (count == 0) return false;
  const double v = count <= 18 ? FixedPointValue(digits, point_at < 0 ? 0 : count - point_at)
                               : ParseLongNumber(digits_from, p);
  *out = negative ? -v : v;
  return true;
}

}  // namespace zyl::host

#endif  // ZYL_HOST_TABLE_NUMBER_FIELD_H_
