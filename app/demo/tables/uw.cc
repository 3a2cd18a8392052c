// Civil-contract payouts: one record per month code of a holder's list.
#include "app/demo/tables/writers.h"

namespace zyl::app {

void WriteUw(const DemoFirm& firm, host::Table& uw) {
  for (const DemoHolder& h : firm.holders) {
    for (const std::string& month : h.payouts) {
      uw.AppendBlank();
      uw.Put("lpp_up", DemoKey(uw, "lpp_up", h.number));
      uw.Put("rmc", month);
    }
  }
}

}  // namespace zyl::app
