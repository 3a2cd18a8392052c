// Holder absences: one record per month code of a holder's list, and the
// absence sheet's cases (HolderAbsences) for the holders who are nobody's
// employee, filed before the cut-off month so that they keep nobody
// selected who was not.
#include "app/demo/rng.h"
#include "app/demo/tables/sheet_cases.h"
#include "app/demo/tables/writers.h"
#include "host/lib/dates.h"

namespace zyl::app {
namespace {

void PutAbsence(DemoRng& rng, const DemoAbsence& a, const std::string& month, DemoTable& uz) {
  const host::Date first = host::FIRST_DAY(month);
  const int day = rng.Between(0, 20);
  uz.Put("zrmc", month);
  uz.Put("od", first + day);
  uz.Put("do", first + day + rng.Between(0, 6));
  uz.Put("tzus", a.tzus);
  uz.Put("tzyl", a.tzyl);
  uz.Put("procent", a.procent);
}

}  // namespace

void WriteUz(const DemoFirm& firm, DemoTable& uz) {
  DemoRng rng(firm.seed * 1000003 + 'u' * 256 + 'z');
  const std::span<const DemoAbsence> cases = HolderAbsences();
  size_t next = 0;
  for (const DemoHolder& h : firm.holders) {
    for (const std::string& month : h.absences) {
      uz.AppendBlank();
      uz.Put("lpp_up", DemoKey(uz, "lpp_up", h.number));
      uz.Put("wrmc", month);
      PutAbsence(rng, cases[next++ % cases.size()], month, uz);
    }
  }
  // Every case once at least, over the holders of their own.
  std::vector<const DemoHolder*> own;
  for (const DemoHolder& h : firm.holders) {
    if (h.employee == 0) own.push_back(&h);
  }
  for (size_t k = 0; !own.empty() && k < cases.size(); ++k) {
    const DemoHolder& h = *own[k % own.size()];
    const std::string month = k % 2 ? "202202" : "202203";
    uz.AppendBlank();
    uz.Put("lpp_up", DemoKey(uz, "lpp_up", h.number));
    uz.Put("wrmc", month);
    PutAbsence(rng, cases[k], month, uz);
  }
}

}  // namespace zyl::app
