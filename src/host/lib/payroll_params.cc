/*
 * Picks the contract state that governs an employee's month and copies its working-time fraction
 * into a parameter array. ContractStates reads the states from pa once, in "ppp" order; Position
 * then chooses among them in memory, moves pa to the chosen record and reads the two fraction
 * fields there. USTAW_PA does both for a single month. The table is the runtime's own, so each
 * Position changes the current record for whoever else uses pa.
 */
#include "host/lib/payroll_params.h"

#include <cstdint>
#include <string>

#include "host/base/error.h"
#include "host/lib/dates.h"
#include "host/lib/texts.h"
#include "host/runtime/runtime.h"
#include "host/table/key_walk.h"

namespace zyl::host {
namespace {

// Restores a table's active order when the walk is done.
class OrderKeeper {
 public:
  explicit OrderKeeper(Table& table) : table_(table), order_(table.order()) {}
  ~OrderKeeper() { table_.SetOrder(order_); }

 private:
  Table& table_;
  std::string order_;
};

}  // namespace

void QPL_NEW(Value* qpl) {
  Array params(kQplSize, Value(0));
  params[kQplDayNorms - 1] = Value::NewArray(Array(kQplDays, Value(0)));
  *qpl = Value::NewArray(std::move(params));
}

bool USTAW_PA(std::string_view employee, std::string_view month, const Value& mode, Value* qpl) {
  if (FIRST_DAY(month).empty()) throw HostError("USTAW_PA: błędny miesiąc " + std::string(month));
  return ContractStates(employee).Position(month, mode, qpl);
}

ContractStates::ContractStates(std::string_view employee)
    : pa_(&Runtime::Current().tables().Get("pa")),
      p18_(pa_->RequireField("p18")),
      p19_(pa_->RequireField("p19")) {
  Table& pa = *pa_;
  const int lpp_p = pa.RequireField("lpp_p");
  const int p5 = pa.RequireField("p5"), p6 = pa.RequireField("p6"), p42 = pa.RequireField("p42");
  const std::string key = TrimRight(employee);
  if (key.empty()) return;
  // Declared before the walk, so the old order comes back after the walk has ended, also when a
  // read throws.
  OrderKeeper keep(pa);
  pa.SetOrder("ppp");
  for (KeyWalk walk(pa, lpp_p, key); walk.Valid(); walk.Next()) {
    states_.push_back({pa.RecNo(), pa.DateOf(p5), pa.DateOf(p6), pa.DateOf(p42)});
  }
}

bool ContractStates::Position(std::string_view month, const Value& mode, Value* qpl) const {
  const Date first = FIRST_DAY(month);
  const Date last = LAST_DAY(month);
  if (first.empty()) throw HostError("USTAW_PA: błędny miesiąc " + std::string(month));

  const State* valid = nullptr;          // latest update on or before the month's end
  const State* updated_later = nullptr;  // earliest update after it
  const State* ended_before = nullptr;
  const State* starts_after = nullptr;
  for (const State& s : states_) {
    const bool starts_in_time = s.from.empty() || s.from <= last;
    const bool ends_in_time = s.to.empty() || s.to >= first;
    if (starts_in_time && ends_in_time) {
      if (s.update <= last) {
        // Strictly later only, so equal dates keep the state read first. For March with updates of
        // 10 January, 20 February and 5 April, valid ends on 20 February and 5 April goes to
        // updated_later.
        if (valid == nullptr || s.update > valid->update) valid = &s;
      } else if (updated_later == nullptr || s.update < updated_later->update) {
        updated_later = &s;
      }
    } else if (!ends_in_time) {
      if (ended_before == nullptr || s.to > ended_before->to) ended_before = &s;
    } else if (starts_after == nullptr || s.from < starts_after->from) {
      starts_after = &s;
    }
  }
  if (valid == nullptr) valid = updated_later;

  const State* stand = valid;
  if (stand == nullptr && mode.is_number() && mode.number() == 1) {
    stand = ended_before != nullptr ? ended_before : starts_after;
  }
  // Must come before p18 and p19 are read, since Number takes them from the current record.
  pa_->Goto(stand != nullptr ? stand->recno : 0);
  // An array that is long enough is kept, so its elements other than the fraction stay from call
  // to call.
  if (!qpl->is_array() || qpl->array()->size() < kQplSize) QPL_NEW(qpl);
  Array& params = *qpl->array();
  params[kQplFractionNumerator - 1] = pa_->Number(p18_);
  params[kQplFractionDenominator - 1] = pa_->Number(p19_);
  return valid != nullptr;
}

}  // namespace zyl::host
