// Employees' absences: the cases of EmployeeAbsences, two or three an
// employee, in month order, spread over months before and after RMC_ABS.
#include "app/demo/rng.h"
#include "app/demo/tables/payroll_cases.h"
#include "app/demo/tables/sheet_cases.h"
#include "app/demo/tables/writers.h"
#include "host/dates.h"

namespace zyl::app {

void WritePn(const DemoFirm& firm, host::Table& pn) {
  DemoRng rng(firm.seed * 1000003 + 'p' * 256 + 'n');
  const std::span<const DemoAbsence> cases = EmployeeAbsences();
  size_t next = 0;
  for (size_t i = 0; i < firm.employees.size(); ++i) {
    const DemoEmployee& e = firm.employees[i];
    const int count = 2 + static_cast<int>(i % 2);
    for (int k = 0; k < count; ++k, ++next) {
      const DemoAbsence& a = cases[next % cases.size()];
      const std::string month = AbsenceMonth(i + static_cast<size_t>(k) * 3);
      const host::Date first = host::FIRST_DAY(month);
      const int day = rng.Between(0, 20);
      const int days = a.hourly ? 1 : rng.Between(1, 7);
      pn.AppendBlank();
      pn.Put("lpp_p", DemoKey(pn, "lpp_p", e.number));
      pn.Put("rmc", month);
      pn.Put("od", first + day);
      pn.Put("do", first + day + days - 1);
      pn.Put("dr", a.hourly ? 0 : days);
      pn.Put("godz", a.hourly ? 1.0 + rng.Between(0, 6) + rng.Between(0, 3) * 0.15 : 0.0);
      pn.Put("tzus", a.tzus);
      pn.Put("tzyl", a.tzyl);
      pn.Put("procent", a.procent);
    }
  }
  AddListAbsences(firm, pn);
}

}  // namespace zyl::app
