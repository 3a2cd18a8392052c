// Monthly payroll components of the settlement year.
#include "app/demo/tables/payroll_cases.h"
#include "app/demo/tables/writers.h"

namespace zyl::app {

// Keeps the months of ComponentMonths that begin with the settlement year; mc takes the last two
// digits, so 202203 gives 03. Passing false leaves out the archive's extra fields.
void WriteFf(const DemoFirm& firm, DemoTable& ff) {
  const std::string year = std::to_string(kDemoLastYear);
  for (const DemoEmployee& e : firm.employees) {
    for (const std::string& month : ComponentMonths(firm, e)) {
      if (month.substr(0, 4) != year) continue;
      ff.AppendBlank();
      ff.Put("mc", month.substr(4, 2));
      ff.Put("lpp_p", DemoKey(ff, "lpp_p", e.number));
      PutComponents(e.number, month, ff, false);
    }
  }
}

}  // namespace zyl::app
