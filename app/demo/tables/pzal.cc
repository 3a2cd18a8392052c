// Tax-advance records: the settlement year's months of every third
// employee.
#include "app/demo/tables/payroll_cases.h"
#include "app/demo/tables/writers.h"
#include "host/lib/texts.h"

namespace zyl::app {

// The amount follows from the number alone: employee 21 gets 290 + 3.5 * 1 = 293.50 in every
// month, employee 39 gets 290 + 3.5 * 19 = 356.50, the highest possible.
void WritePzal(const DemoFirm& firm, DemoTable& pzal) {
  const std::string year = std::to_string(kDemoLastYear);
  for (const DemoEmployee& e : firm.employees) {
    if (e.number % 3 != 0) continue;
    for (const std::string& month : ComponentMonths(firm, e)) {
      if (month.substr(0, 4) != year) continue;
      pzal.AppendBlank();
      pzal.Put("lpp_p", DemoKey(pzal, "lpp_p", e.number));
      pzal.Put("zmc", month);
      pzal.Put("wmc", month);
      pzal.Put("zal_22", host::ROUND2(290 + 3.5 * (e.number % 20)));
      // Month codes are year then month, so text order is date order: "202206" still gets 12,
      // "202207" gets 0.
      pzal.Put("zal_not", month < "202207" ? 12.0 : 0.0);
      pzal.Put("zal_zwr", 0.0);
    }
  }
}

}  // namespace zyl::app
