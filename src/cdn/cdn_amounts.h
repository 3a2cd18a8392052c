#ifndef ZYL_CDN_CDN_AMOUNTS_H_
#define ZYL_CDN_CDN_AMOUNTS_H_

#include <cmath>
#include <cstdint>
#include <string_view>

namespace zyl::cdn {

// Money fields hold two decimals: added and compared in hundredths, so the
// sums are exact and "exactly half" is exactly half.
inline int64_t Cents(double amount) { return std::llround(amount * 100); }
inline double FromCents(int64_t cents) { return static_cast<double>(cents) / 100; }

// The sickness-pay base rule of a payroll record: which amount column 8 of
// worksheet 7 takes.
enum class SicknessBase { kP58, kP59, kZero };
// difference = max(0, p70 - p116); parts = p73 + p104 + p107 + p110 + p113.
SicknessBase SicknessBaseOf(int64_t p70, int64_t p116, int64_t parts);

// The month and year of a month code as worksheets 6, 7, 8, 9 and 11 write
// them: the number values of its last two and first four characters.
double MonthOf(std::string_view month_code);
double YearOf(std::string_view month_code);

}  // namespace zyl::cdn

#endif  // ZYL_CDN_CDN_AMOUNTS_H_
