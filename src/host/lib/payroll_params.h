#ifndef ZYL_HOST_LIB_PAYROLL_PARAMS_H_
#define ZYL_HOST_LIB_PAYROLL_PARAMS_H_

#include <cstdint>
#include <string_view>
#include <vector>

#include "host/base/value.h"

namespace zyl::host {

// The host's payroll-parameter array (the builders' own `Qpl`): a caller
// holds one array, QPL_NEW makes it fresh and USTAW_PA fills it for one
// employee and month. The runtime's Qpl is never touched.
//
// Elements (from 1) as this host defines them:
//   1, 2  working-time fraction of the contract state (pa p18 / p19), 0 / 0
//         when no state was found;
//   3-11  reserved, 0;
//   12    the month's day norms: an array of 31 hour values, all 0 here
//         (USTAW_HOUR fills them).
inline constexpr int kQplSize = 12;
inline constexpr int kQplFractionNumerator = 1;
inline constexpr int kQplFractionDenominator = 2;
inline constexpr int kQplDayNorms = 12;
inline constexpr int kQplDays = 31;

// QPL_NEW: replaces *qpl with a fresh parameter array (a new array; copies
// of the old value keep the old one).
void QPL_NEW(Value* qpl);

// USTAW_PA: positions pa (open under "pa", as OPEN_PA opens it) on the
// employee's contract state for the month and returns true when one is
// valid in it.
//
// A state is valid in the month when its period p5..p6 overlaps the month
// (an empty p5 or p6 leaves that side open). Among those, the one with the
// latest update date p42 on or before the month's last day; else (every
// overlapping state updated later) the one updated first. Of states with
// the same update date the first in the "ppp" order wins.
//
// With no valid state: mode "" (any mode but the number 1) leaves pa on the
// blank record; mode 1 leaves pa on the state that ended last before the
// month, else on the first state that starts after it, else on the blank
// record. The result is false either way.
//
// Elements 1 and 2 of *qpl (made fresh by QPL_NEW when it is no array yet)
// take p18 and p19 of the record pa stands on afterwards (0 on the blank
// record). pa's active order is left as it was. A month code that is no
// month, or pa not open, throws HostError.
bool USTAW_PA(std::string_view employee, std::string_view month, const Value& mode, Value* qpl);

class Table;

// The contract states of one employee, read from pa once, for a caller that
// positions pa for many months of him: Position(month, ...) does what
// USTAW_PA(employee, month, ...) does, while pa's records stay as they were
// when the states were read.
class ContractStates {
 public:
  // Reads the states (pa open under "pa"; its active order is kept).
  explicit ContractStates(std::string_view employee);
  bool Position(std::string_view month, const Value& mode, Value* qpl) const;

 private:
  struct State {
    uint32_t recno;
    Date from, to, update;
  };
  Table* pa_;
  int p18_, p19_;
  std::vector<State> states_;
};

}  // namespace zyl::host

#endif  // ZYL_HOST_LIB_PAYROLL_PARAMS_H_
