// Payroll history: one record per employee and month paid, with the amounts
// the payroll workbook reads. The months show that workbook's rules by
// their place in an employee's history: every fifth month unpaid (no
// contribution bases, no contributions), every seventh without the
// guaranteed-benefits contribution, every fourth with the sickness-base
// deduction above its input, some employees with no sickness-base parts.
// An employee who turns 26 within the history is paid before the day, on it
// and after it, his months before it marked with the relief, with a relief
// amount only, or neither; one of his months is paid twice.
#include <algorithm>
#include <cmath>

#include "app/demo/tables/payroll_cases.h"
#include "app/demo/tables/writers.h"
#include "host/lib/dates.h"
#include "host/lib/texts.h"

namespace zyl::app {
namespace {

using host::ROUND2;

struct PayMonth {
  const DemoEmployee& e;
  const std::string& month;
  int index;           // place in the employee's history
  host::Date dataw;    // payment date
  bool young = false;  // paid on or before the last day of the exemption
};

// The 10th of the month after.
host::Date PaymentDate(const std::string& month) { return host::LAST_DAY(month) + 10; }

void PutAmounts(const PayMonth& m, DemoTable& ph) {
  const int n = m.e.number;
  const bool unpaid = m.index % 5 == 4;
  const double p8 = 3000.0 + 10 * (n % 50) + 5 * m.index;
  const double p9 = n % 3 == 0 ? 400.0 : 0.0;
  const double base = unpaid ? 0.0 : p8 + p9;
  const double p22 = ROUND2(base * 0.0976), p23 = ROUND2(base * 0.015), p24 = ROUND2(base * 0.0245);
  const double p16 = ROUND2(base - p22 - p23 - p24);
  const double p27 = ROUND2(p16 * 0.0775), p28 = ROUND2(p16 * 0.0125);
  const double p70 = ROUND2(p8 * 0.8);
  const bool no_parts = n % 6 == 1;
  ph.Put("dataw", m.dataw);
  ph.Put("p8", p8);
  ph.Put("p9", p9);
  ph.Put("p10", n % 4 == 0 ? 150.0 : 0.0);
  ph.Put("p11", 250.0);
  ph.Put("p12", p9 > 0 ? 200.0 : 0.0);
  ph.Put("p14", base);
  ph.Put("p15", base);
  ph.Put("p16", p16);
  ph.Put("p18", ROUND2(base * 0.065));
  ph.Put("p19", ROUND2(base * 0.0167));
  ph.Put("p20", ROUND2(base * 0.0245));
  ph.Put("p21", m.index % 7 == 3 ? 0.0 : ROUND2(base * 0.001));
  ph.Put("p22", p22);
  ph.Put("p23", p23);
  ph.Put("p24", p24);
  ph.Put("p27", p27);
  ph.Put("p28", p28);
  ph.Put("p30", 43.76);
  ph.Put("p32", ROUND2(std::max(0.0, (p8 + p9 - 250 - p22 - p23 - p24) * 0.17 - 43.76 - p27)));
  ph.Put("p44", p8);
  ph.Put("p51", n % 5 == 0 ? 200.0 : 0.0);
  ph.Put("p52", m.index % 6 == 0 ? 300.0 : 0.0);
  ph.Put("p53", 50.0);
  ph.Put("p70", p70);
  ph.Put("p73", no_parts ? 0.0 : ROUND2(p70 * 0.5));
  ph.Put("p104", no_parts ? 0.0 : ROUND2(p70 * 0.3));
  ph.Put("p107", no_parts ? 0.0 : ROUND2(p70 * 0.1));
  ph.Put("p110", no_parts ? 0.0 : ROUND2(p70 * 0.05));
  ph.Put("p113", no_parts ? 0.0 : ROUND2(p70 * 0.05));
  ph.Put("p116", m.index % 4 == 2 ? ROUND2(p70 + 100) : ROUND2(p70 * 0.1));
  ph.Put("p75", unpaid ? 0.0 : 168.0);
  // Before the exemption ends: the relief mark, a relief amount only, or
  // neither, in turn.
  if (m.young && m.index % 3 == 0) ph.Put("is_26l", "T");
  if (m.young && m.index % 3 == 1) {
    ph.Put("br_26", ROUND2(p8 * 0.5));
    ph.Put("z51_26", ROUND2((p22 + p23 + p24) * 0.5));
    ph.Put("z52_26", ROUND2((p27 + p28) * 0.5));
  }
}

}  // namespace

void WritePh(const DemoFirm& firm, DemoTable& ph) {
  for (const DemoEmployee& e : firm.employees) {
    WriteEarlyPay(firm, e, ph);
    const host::Date until = host::DO_KIEDY_ZWOLNIONY(e.who.birth);
    int index = 0;
    for (const std::string& month : PayrollMonths(firm, e)) {
      host::Date dataw = PaymentDate(month);
      // Paid on the last day of the exemption itself, when it falls in the
      // month the pay comes.
      if (!until.empty() && host::D_TORMC(until) == host::D_TORMC(dataw)) dataw = until;
      const int at = index;
      const int records = !until.empty() && until.year() >= 2021 && month == "202110" ? 2 : 1;
      for (int r = 0; r < records; ++r) {
        ph.AppendBlank();
        ph.Put("lpp_p", DemoKey(ph, "lpp_p", e.number));
        ph.Put("wmc", month);
        ph.Put("zmc", month);
        // The contribution base; every fifth month none (an unpaid leave).
        ph.Put("p25", at % 5 == 4 ? 0.0 : 3000.0 + 10 * (e.number % 50));
        // A second record of the month: a correction paid two weeks later.
        const host::Date paid = r == 0 ? dataw : dataw + 14;
        PutAmounts(PayMonth{e, month, at, paid, paid <= until}, ph);
        PutListCases(e, month, at, ph);
      }
      ++index;
    }
  }
}

}  // namespace zyl::app
