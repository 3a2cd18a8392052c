// Employment-contract history: each employee's contract states, the first
// from his hiring, now and then a later change (a raise, another job title,
// part time), the last one closed by his leaving.
#include <algorithm>
#include <array>
#include <cmath>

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
  const int changes = rng.Between(0, 3);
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

// The codes of a state, in turn over the records: contract kind, rate kind,
// deductible-cost and tax-relief codes, daily hours (H.MM).
constexpr const char* kKinds[] = {"1", "2", "3", "4", " "};
constexpr const char* kRateKinds[] = {"1", "1", "2", " "};
constexpr const char* kCostCodes[] = {"1", "2", "0", "3", " "};
constexpr const char* kReliefCodes[] = {"1", "0", "2", "3", " ", "1"};
constexpr double kDailyHours[] = {8.0, 7.30, 8.0, 4.0};
// An employee with no contract state at all.
constexpr int kWithoutStates = 4;

}  // namespace

void WritePa(const DemoFirm& firm, host::Table& pa) {
  DemoRng rng(firm.seed * 1000003 + 'p' * 256 + 'a');
  int record = 0;
  for (const DemoEmployee& e : firm.employees) {
    if (e.hired.empty() || e.number == kWithoutStates) continue;
    int sequence = 0;
    for (const PaState& s : StatesOf(rng, e)) {
      pa.AppendBlank();
      pa.Put("lpp", DemoKey(pa, "lpp", ++record));
      pa.Put("lpp_p", DemoKey(pa, "lpp_p", e.number));
      pa.Put("sort", host::PaSortKey(s.update, ++sequence));
      pa.Put("p42", DateOrBlank(s.update));
      pa.Put("p5", DateOrBlank(s.from));
      pa.Put("p6", DateOrBlank(s.to));
      const size_t r = static_cast<size_t>(record);
      pa.Put("p7", kReliefCodes[r % std::size(kReliefCodes)]);
      pa.Put("p8", kCostCodes[r % std::size(kCostCodes)]);
      pa.Put("p14", s.salary);
      pa.Put("p15", std::round(s.salary / 1.68) / 100);
      pa.Put("p17", s.title);
      pa.Put("p18", s.numerator);
      pa.Put("p19", s.denominator);
      pa.Put("p26", kRateKinds[r % std::size(kRateKinds)]);
      pa.Put("p30", r % 3 == 0 ? 250.0 : 0.0);
      pa.Put("p48", kKinds[r % std::size(kKinds)]);
      pa.Put("p52", kDailyHours[r % std::size(kDailyHours)]);
      pa.Put("rmc", MonthCode(s.from));
    }
  }
}

}  // namespace zyl::app
