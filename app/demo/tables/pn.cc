// Employees' absences: the cases of EmployeeAbsences, two or three an
// employee, in month order, spread over months before and after RMC_ABS;
// then those that show how the working-time files spend absence hours in
// the settlement year: 12 hours from a Friday to a Monday, two records on
// one day, more hours than the days' norms, a record crossing a month end
// and one filed under another month than its dates.
#include "app/demo/rng.h"
#include "app/demo/tables/payroll_cases.h"
#include "app/demo/tables/sheet_cases.h"
#include "app/demo/tables/writers.h"
#include "host/lib/dates.h"

namespace zyl::app {
namespace {

struct WorkingTimeAbsence {
  int employee;
  const char* rmc_month;  // month of the record, two digits
  int from_month, from_day, to_month, to_day;
  double hours;
  const char* tzus;
  const char* tzyl;
};

constexpr WorkingTimeAbsence kWorkingTimeAbsences[] = {
    // clang-format off
    {1, "03", 3, 4, 3, 7, 12.0, "", "Utr"},    // Friday to Monday
    {3, "04", 4, 6, 4, 6, 5.0, "", "Utr"},     // two on one day
    {3, "04", 4, 6, 4, 6, 5.0, "", "Uop"},
    {5, "05", 5, 9, 5, 10, 40.0, "331", ""},   // more hours than the norms
    {6, "06", 6, 29, 7, 1, 24.0, "", "Utr"},   // across the month end
    {9, "08", 7, 20, 7, 21, 16.0, "", "Utr"},  // filed under August
    // clang-format on
};

}  // namespace

void WritePn(const DemoFirm& firm, DemoTable& pn) {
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
  for (const WorkingTimeAbsence& a : kWorkingTimeAbsences) {
    if (a.employee > static_cast<int>(firm.employees.size())) continue;
    const host::Date from = host::Date::FromYmd(kDemoLastYear, a.from_month, a.from_day);
    const host::Date to = host::Date::FromYmd(kDemoLastYear, a.to_month, a.to_day);
    pn.AppendBlank();
    pn.Put("lpp_p", DemoKey(pn, "lpp_p", a.employee));
    pn.Put("rmc", std::to_string(kDemoLastYear) + a.rmc_month);
    pn.Put("od", from);
    pn.Put("do", to);
    pn.Put("dr", to - from + 1);
    pn.Put("godz", a.hours);
    pn.Put("tzus", a.tzus);
    pn.Put("tzyl", a.tzyl);
  }
  AddListAbsences(firm, pn);
}

}  // namespace zyl::app
