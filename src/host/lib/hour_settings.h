#ifndef ZYL_HOST_LIB_HOUR_SETTINGS_H_
#define ZYL_HOST_LIB_HOUR_SETTINGS_H_

#include <string>
#include <string_view>
#include <vector>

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

// The hour settings read once, for a caller that sets the norms of many
// employee-months: Fill(month, qpl) does what USTAW_HOUR does, while the
// settings stay as they were read. The norms of a month and a fraction are
// worked out once; each Fill gets an array of its own.
class HourNorms {
 public:
  HourNorms();  // "hour" open, as OPEN_HOUR opens it
  void Fill(std::string_view month, Value* qpl);

 private:
  struct Month {
    std::string code;
    double numerator, denominator;
    Array norms;
  };
  double weekday_hours_[7] = {};
  std::vector<Month> months_;
};

}  // namespace zyl::host

#endif  // ZYL_HOST_LIB_HOUR_SETTINGS_H_
