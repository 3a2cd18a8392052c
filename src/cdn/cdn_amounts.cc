/*
 * Picks the sickness-base rule from amounts in hundredths and reads the month and year out of a
 * month code.
 */
#include "cdn/cdn_amounts.h"

#include <algorithm>

#include "cdn/cdn_values.h"

namespace zyl::cdn {

SicknessBase SicknessBaseOf(int64_t p70, int64_t p116, int64_t parts) {
  const int64_t difference = std::max<int64_t>(0, p70 - p116);
  if (parts == difference) return SicknessBase::kP58;
  // Doubling avoids a rounded half: a difference of 101 takes kP59 from parts 51, not 50.
  if (2 * parts >= difference) return SicknessBase::kP59;
  return SicknessBase::kZero;
}

double MonthOf(std::string_view month_code) {
  return month_code.size() < 2 ? 0 : NumberValue(month_code.substr(month_code.size() - 2));
}

double YearOf(std::string_view month_code) { return NumberValue(month_code.substr(0, 4)); }

}  // namespace zyl::cdn
