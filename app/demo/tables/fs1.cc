// Monthly additions of the settlement year: one amount per addition of the
// dictionary, by position from the third field on; now and then a month
// without a record.
#include "app/demo/tables/payroll_cases.h"
#include "app/demo/tables/writers.h"

namespace zyl::app {

void WriteFs1(const DemoFirm& firm, DemoTable& fs1) {
  const std::string year = std::to_string(kDemoLastYear);
  for (const DemoEmployee& e : firm.employees) {
    for (const std::string& month : ComponentMonths(firm, e)) {
      if (month.substr(0, 4) != year || (e.number + std::stoi(month.substr(4))) % 6 == 0) continue;
      fs1.AppendBlank();
      fs1.Put("mc", month.substr(4, 2));
      fs1.Put("lpp_p", DemoKey(fs1, "lpp_p", e.number));
      for (int k = 1; k <= kDemoAdditions; ++k) fs1.Put(2 + k, DemoAddition(e.number, month, k));
    }
  }
}

}  // namespace zyl::app
