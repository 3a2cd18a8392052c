// Monthly deductions of the settlement year: the month's record "M" with
// one amount per deduction of the dictionary from the eighth field on; now
// and then the month's record is of another kind, which the lists pass over.
#include "app/demo/tables/payroll_cases.h"
#include "app/demo/tables/writers.h"
#include "host/lib/dates.h"

namespace zyl::app {

void WriteFs(const DemoFirm& firm, DemoTable& fs) {
  const std::string year = std::to_string(kDemoLastYear);
  for (const DemoEmployee& e : firm.employees) {
    for (const std::string& month : ComponentMonths(firm, e)) {
      if (month.substr(0, 4) != year) continue;
      fs.AppendBlank();
      fs.Put("typ", (e.number + std::stoi(month.substr(4))) % 10 == 0 ? "R" : "M");
      fs.Put("mc", month.substr(4, 2));
      fs.Put("lpp_p", DemoKey(fs, "lpp_p", e.number));
      fs.Put("lp", 1);
      fs.Put("data", host::LAST_DAY(month));
      double total = 0;
      for (int k = 1; k <= kDemoDeductions; ++k) {
        const double amount = DemoDeduction(e.number, month, k);
        fs.Put(7 + k, amount);
        total += amount;
      }
      fs.Put("razem", total);
    }
  }
}

}  // namespace zyl::app
