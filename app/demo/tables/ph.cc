// Payroll history: one record per employee and month paid.
#include "app/demo/tables/writers.h"

namespace zyl::app {

void WritePh(const DemoFirm& firm, host::Table& ph) {
  for (const DemoEmployee& e : firm.employees) {
    for (const std::string& month : PayrollMonths(firm, e)) {
      ph.AppendBlank();
      ph.Put("lpp_p", DemoKey(ph, "lpp_p", e.number));
      ph.Put("wmc", month);
      ph.Put("zmc", month);
    }
  }
}

}  // namespace zyl::app
