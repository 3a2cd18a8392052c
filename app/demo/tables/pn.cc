// Absences of the settlement year that show how the working-time files
// spend absence hours: 12 hours from a Friday to a Monday, two records on
// one day, more hours than the days' norms, a record crossing a month end
// and one filed under another month than its dates.
#include "app/demo/tables/writers.h"

namespace zyl::app {
namespace {

struct DemoAbsence {
  int employee;
  const char* rmc_month;  // month of the record, two digits
  int from_month, from_day, to_month, to_day;
  double hours;
  const char* tzyl;
};

constexpr DemoAbsence kAbsences[] = {
    {1, "03", 3, 4, 3, 7, 12.0, "U"},                                       // Friday to Monday
    {3, "04", 4, 6, 4, 6, 5.0, "U"},                                        // two on one day
    {3, "04", 4, 6, 4, 6, 5.0, "O"},    {5, "05", 5, 9, 5, 10, 40.0, "C"},  // more than the norms
    {6, "06", 6, 29, 7, 1, 24.0, "U"},                                      // across the month end
    {9, "08", 7, 20, 7, 21, 16.0, "U"},                                     // filed under August
};

}  // namespace

void WritePn(const DemoFirm& firm, host::Table& pn) {
  for (const DemoAbsence& a : kAbsences) {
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
    pn.Put("tzyl", a.tzyl);
  }
}

}  // namespace zyl::app
