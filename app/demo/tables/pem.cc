// Pension-right records of the employees whose case lives in pem.
#include "app/demo/tables/sheet_cases.h"
#include "app/demo/tables/writers.h"

namespace zyl::app {

void WritePem(const DemoFirm& firm, DemoTable& pem) {
  for (size_t i = 0; i < firm.employees.size(); ++i) {
    const DisabilityCase c = DisabilityCaseOf(i);
    // The case comes from the employee's position in the firm, as in WritePsnp, so both tables
    // agree on who has which case.
    if (c != DisabilityCase::kLastDegreeZero && c != DisabilityCase::kPemWithoutDate) continue;
    pem.AppendBlank();
    pem.Put("lpp_p", DemoKey(pem, "lpp_p", firm.employees[i].number));
    // 1 March 2020 is also where WritePsnp starts this employee's degree 0 period.
    pem.Put("od_daty", c == DisabilityCase::kPemWithoutDate
                           ? host::Value()
                           : host::Value(host::Date::FromYmd(2020, 3, 1)));
  }
}

}  // namespace zyl::app
