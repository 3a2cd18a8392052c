// Civil-contract payouts: one record per month code of a holder's list,
// with the amounts of civil_cases.h.
#include "app/demo/tables/civil_cases.h"
#include "app/demo/tables/writers.h"

namespace zyl::app {

void WriteUw(const DemoFirm& firm, DemoTable& uw) {
  for (const DemoHolder& h : firm.holders) {
    for (size_t n = 0; n < h.payouts.size(); ++n) {
      uw.AppendBlank();
      uw.Put("lpp_up", DemoKey(uw, "lpp_up", h.number));
      uw.Put("rmc", h.payouts[n]);
      PutPayoutAmounts(h, n, uw);
    }
  }
}

}  // namespace zyl::app
