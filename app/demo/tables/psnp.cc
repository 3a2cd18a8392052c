// Disability periods of the employees whose case lives in psnp.
#include "app/demo/tables/sheet_cases.h"
#include "app/demo/tables/writers.h"

namespace zyl::app {
namespace {

struct Period {
  int degree;
  host::Date from, to;
};

}  // namespace

void WritePsnp(const DemoFirm& firm, DemoTable& psnp) {
  using host::Date;
  for (size_t i = 0; i < firm.employees.size(); ++i) {
    std::vector<Period> periods;
    switch (DisabilityCaseOf(i)) {
      case DisabilityCase::kSeveralPeriods:
        // Each period starts the day after the previous one ends; the empty last date leaves
        // degree 2 open-ended.
        periods = {{1, Date::FromYmd(2012, 1, 1), Date::FromYmd(2014, 12, 31)},
                   {3, Date::FromYmd(2015, 1, 1), Date::FromYmd(2018, 6, 30)},
                   {2, Date::FromYmd(2018, 7, 1), Date()}};
        break;
      case DisabilityCase::kLastDegreeZero:
        // Degree 2 ends on the leap day, 29 February 2020, and degree 0 follows at once, on the
        // date WritePem stores.
        periods = {{2, Date::FromYmd(2016, 3, 1), Date::FromYmd(2020, 2, 29)},
                   {0, Date::FromYmd(2020, 3, 1), Date()}};
        break;
      case DisabilityCase::kPeriodWithoutDates:
        // Still one record, with degree 1 and both dates blank.
        periods = {{1, Date(), Date()}};
        break;
      default:
        // This continues the employee loop, so other cases, kPemWithoutDate among them, get no
        // psnp record.
        continue;
    }
    for (const Period& p : periods) {
      psnp.AppendBlank();
      psnp.Put("lpp_p", DemoKey(psnp, "lpp_p", firm.employees[i].number));
      psnp.Put("snp", p.degree);
      psnp.Put("od_daty", DateOrBlank(p.from));
      psnp.Put("do_daty", DateOrBlank(p.to));
    }
  }
}

}  // namespace zyl::app
