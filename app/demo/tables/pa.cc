// Employment-contract history: each employee's contract states, the first
// from his hiring, now and then a later change (a raise, another job title,
// part time), the last one closed by his leaving.
#include <algorithm>
#include <array>

#include "app/demo/rng.h"
#include "app/demo/tables/writers.h"
#include "host/catalog.h"

namespace zyl::app {
namespace {

constexpr std::array<const char*, 6> kJobTitles = {
    "Księgowa", "Magazynier", "Kierowca", "Specjalista ds. płac", "Sprzedawca", "Kierownik zmiany"};

struct PaState {
  host::Date update, from, to;
  double salary = 0;
  const char* title = "";
  int numerator = 1, denominator = 1;
};

std::vector<PaState> StatesOf(DemoRng& rng, const DemoEmployee& e) {
  std::vector<PaState> states;
  PaState first;
  first.update = first.from = e.hired;
  first.salary = 3000 + 50 * rng.Between(0, 80);
  first.title = rng.Pick(std::span<const char* const>(kJobTitles));
  states.push_back(first);
  const host::Date end = e.left.empty() ? host::Date::FromYmd(2022, 12, 31) : e.left;
  const int changes = rng.Between(0, 2);
  for (int i = 0; i < changes; ++i) {
    const host::Date last_from = states.back().from;
    if (end - last_from < 120) break;
    PaState next = states.back();
    next.update = next.from = last_from + rng.Between(60, end - last_from - 30);
    next.salary += 100 * rng.Between(1, 10);
    if (rng.Chance(20)) next.title = rng.Pick(std::span<const char* const>(kJobTitles));
    if (rng.Chance(10)) next.numerator = 1, next.denominator = 2;
    states.back().to = next.from - 1;
    states.push_back(next);
  }
  states.back().to = e.left;
  return states;
}

// The tax settings of an employee's states, by his place in the register:
// relief code p7, cost kind p8, relief digits p38, middle-class relief p39,
// resignation p40.
struct TaxCase {
  const char* p7;
  const char* p8;
  int p38;
  double p39, p40;
};
constexpr TaxCase kTaxCases[] = {
    {"0", "1", 0, 0, 0},   {"1", "2", 111, 1, 0}, {"2", "0", 101, 0, 1},
    {"1", "", 10, 0.5, 0}, {"", "2", 21, 0, 0.5}, {"1", "1", 100, 0, 0},
};

}  // namespace

void WritePa(const DemoFirm& firm, host::Table& pa) {
  DemoRng rng(firm.seed * 1000003 + 'p' * 256 + 'a');
  int record = 0;
  for (size_t i = 0; i < firm.employees.size(); ++i) {
    const DemoEmployee& e = firm.employees[i];
    // The last employee of the register has no history at all.
    if (e.hired.empty() || i + 1 == firm.employees.size()) continue;
    const TaxCase& tax = kTaxCases[i % std::size(kTaxCases)];
    int sequence = 0;
    for (const PaState& s : StatesOf(rng, e)) {
      pa.AppendBlank();
      pa.Put("lpp", DemoKey(pa, "lpp", ++record));
      pa.Put("lpp_p", DemoKey(pa, "lpp_p", e.number));
      pa.Put("sort", host::PaSortKey(s.update, ++sequence));
      pa.Put("p42", DateOrBlank(s.update));
      pa.Put("p5", DateOrBlank(s.from));
      pa.Put("p6", DateOrBlank(s.to));
      pa.Put("p7", tax.p7);
      pa.Put("p8", tax.p8);
      pa.Put("p38", tax.p38);
      pa.Put("p39", tax.p39);
      pa.Put("p40", tax.p40);
      pa.Put("p14", s.salary);
      pa.Put("p17", s.title);
      pa.Put("p18", s.numerator);
      pa.Put("p19", s.denominator);
      pa.Put("p26", "1");
      pa.Put("p48", "1");
      pa.Put("p52", 8.0);
      pa.Put("rmc", MonthCode(s.from));
    }
  }
}

}  // namespace zyl::app
