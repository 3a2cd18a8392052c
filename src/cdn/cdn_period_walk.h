#ifndef ZYL_CDN_CDN_PERIOD_WALK_H_
#define ZYL_CDN_CDN_PERIOD_WALK_H_

#include <string>
#include <string_view>

#include "cdn/cdn_frame.h"
#include "host/table/key_walk.h"
#include "host/table/table.h"

namespace zyl::cdn {

// The records of one employee in the table's current order, each with the
// period test of worksheets 5 to 12 on its month field. The records outside
// the bounds are walked too: a step checks for the interrupt on every
// record, whether it writes a row for it or not.
class PeriodWalk {
 public:
  PeriodWalk(host::Table& table, int lpp_pos, int month_pos, std::string_view lpp)
      : table_(table), walk_(table, lpp_pos, lpp), month_pos_(month_pos) {}

  bool Valid() const { return walk_.Valid(); }
  void Next() { walk_.Next(); }
  // The record's month, compared as a text, lies within the period bounds.
  bool InPeriod() const {
    const std::string month = table_.Text(month_pos_);
    return month >= kPeriodLower && month <= kPeriodUpper;
  }

 private:
  host::Table& table_;
  host::KeyWalk walk_;
  int month_pos_;
};

}  // namespace zyl::cdn

#endif  // ZYL_CDN_CDN_PERIOD_WALK_H_
