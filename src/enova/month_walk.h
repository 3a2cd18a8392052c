#ifndef ZYL_ENOVA_MONTH_WALK_H_
#define ZYL_ENOVA_MONTH_WALK_H_

#include <functional>
#include <span>
#include <string>

#include "host/base/value.h"
#include "selection/kvo_prc.h"

namespace zyl::enova {

// The month walk that the two working-time files share: over the selected
// employees and the twelve months of the settlement year (Qsys[24]), the
// month day table of every month within the employee's contract state,
// handed to the file's month writer.

// Cells of the month day table in the runtime's shared array tl (counted
// from 1; day d from 1 to 31).
namespace day_cells {
inline constexpr int kLabel = 0;     // + d: "15 Pn"; "" for a day the month lacks
inline constexpr int kNorm = 40;     // + d: day norm, hour value
inline constexpr int kKind = 80;     // + d: absence kind of the day's last absence
inline constexpr int kWorked = 120;  // + d: worked time, hour value
inline constexpr int kMonthNorm = 161;
inline constexpr int kMonthWorked = 162;
inline constexpr int kSheet1 = 163;             // time-sheet kind "1" hours
inline constexpr int kSheet2 = 164;             // kind "2"
inline constexpr int kSheet3NoNorm = 165;       // kind "3" on days without a norm
inline constexpr int kFractionNumerator = 180;  // Qpl[1] after December's positioning
inline constexpr int kFractionDenominator = 181;
inline constexpr int kZero = 182;
}  // namespace day_cells

// One computed month, as the month writer gets it (the same values stand
// in tl). Arrays are indexed by the day of the month, 1-31.
struct MonthDays {
  int month = 0;  // 1-12
  host::Date first;
  host::Date last;
  double norm[32] = {};
  double worked[32] = {};
  // The rest of the table, as it stands in tl.
  std::string kind[32];
  double month_norm = 0;
  double month_worked = 0;
  double sheet_hours[3] = {};  // kinds "1", "2", "3" (the last on days without a norm)
};

struct MonthWalkSteps {
  // Whether the employee (his employee number and calendar type, typ_kal
  // trimmed) is walked. Called with pp, pa and pc open; may move them.
  std::function<bool(const std::string& employee, const std::string& calendar_type)> person_test;
  // Writes the elements of one computed month.
  std::function<void(const selection::Person& person, const MonthDays& month)> month_writer;
  // Optional: changes the shown form of a computed month's table in tl,
  // after its month writer.
  std::function<void(const MonthDays& month, host::Array& tl)> show;
};

// G_DRK of the hour values of one month writer: days mostly repeat the
// same hours, so the text of the last value is kept.
class HoursText {
 public:
  const std::string& Of(double hours);

 private:
  double hours_ = 0;
  bool known_ = false;
  std::string text_;
};

// Runs the walk over persons (ok set and an employee number, in list
// order) with the builder's own payroll-parameter array *qpl. Opens pc, pn,
// hour, pp and pa and closes them before it returns, also on an error (a
// missing or damaged table throws HostError). Every lookup uses the person
// record's employee number; every walk over the records of one key stops
// at the end of its table.
//
// Decided beside the host's own walk: a month whose positioned state ended
// before it is passed over and the walk goes on (a rehire later in the
// year is computed); an employee without any contract state has no
// computed month; an absence places only its days that fall in the
// month, and one without both dates, or ending before it starts, changes
// nothing.
void RunMonthWalk(const host::Array& persons, host::Value* qpl, const MonthWalkSteps& steps);

// The same walk for several files at once: an employee-month is computed
// once and handed to the month writer of every file whose person test let
// the employee through. Each file gets what a walk of its own would give
// it, and tl is left as the walks of the files one after the other, in
// this order, would leave it.
void RunMonthWalk(const host::Array& persons, host::Value* qpl,
                  std::span<const MonthWalkSteps> files);

}  // namespace zyl::enova

#endif  // ZYL_ENOVA_MONTH_WALK_H_
