// Payroll history: one record per employee and month paid.
#include "app/demo/tables/writers.h"

namespace zyl::app {

void WritePh(const DemoFirm& firm, host::Table& ph) {
  for (const DemoEmployee& e : firm.employees) {
    int index = 0;
    for (const std::string& month : PayrollMonths(firm, e)) {
      ph.AppendBlank();
      ph.Put("lpp_p", DemoKey(ph, "lpp_p", e.number));
      ph.Put("wmc", month);
      ph.Put("zmc", month);
      // The contribution base; every fifth month none (an unpaid leave).
      ph.Put("p25", index++ % 5 == 4 ? 0.0 : 3000.0 + 10 * (e.number % 50));
    }
  }
}

}  // namespace zyl::app
