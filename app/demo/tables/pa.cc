// Employment-contract history: each employee's contract states, the first
// from his hiring, now and then a later change (a raise, another job title,
// part time), the last one closed by his leaving. Some employees, by their
// number, show the history file's rules: a corrected first state that
// changes only its update date, its tax-relief code or its rate kind (one
// state in the file), one corrected and put back (A, B, A: three), hourly
// rates, every contract kind, a tax-relief code outside 0-2, job titles
// with "&", "<" or none. The last employee of a larger firm has no history
// (his PPK documents give no element). Three employees past the fixed part
// show the working-time files' contract bounds in the settlement year: one
// starts on 15 June, one leaves in March and is rehired in September, one
// worked half time in an earlier year.
#include <algorithm>
#include <array>

#include "app/demo/rng.h"
#include "app/demo/tables/payroll_cases.h"
#include "app/demo/tables/writers.h"
#include "host/lib/catalog.h"
#include "host/lib/texts.h"

namespace zyl::app {
namespace {

constexpr std::array<const char*, 6> kJobTitles = {
    "Księgowa", "Magazynier", "Kierowca", "Specjalista ds. płac", "Sprzedawca", "Kierownik zmiany"};

struct PaState {
  host::Date update, from, to;
  double salary = 0;
  const char* title = "";
  int numerator = 1, denominator = 1;
  const char* p7 = "0";
  const char* p26 = "1";  // "1" monthly rate, else hourly
};

constexpr const char* kContractKinds[] = {"1", "1", "1", "1", "2", "4", "3", "1"};  // by number % 8
constexpr const char* kOddTitles[] = {"Specjalista ds. BHP & PPOŻ", "Kierownik <nocna zmiana>", ""};

// A copy of the first state, updated days later (before any real change,
// which comes 60 days on at the earliest).
PaState Correction(const PaState& first, int days) {
  PaState next = first;
  next.update = first.update + days;
  return next;
}

void AddCorrections(const DemoEmployee& e, std::vector<PaState>& states) {
  const PaState first = states.front();
  std::vector<PaState> added;
  switch (e.number % 9) {
    case 2:
      added.push_back(Correction(first, 30));
      break;
    case 3:
      added.push_back(Correction(first, 30));
      added.back().p7 = "2";
      break;
    case 4:
      added.push_back(Correction(first, 30));
      added.back().p26 = first.p26[0] == '1' ? "2" : "1";
      break;
    case 5:
      added.push_back(Correction(first, 20));
      added.back().salary += 500;
      added.push_back(Correction(first, 40));
      break;
  }
  states.insert(states.begin() + 1, added.begin(), added.end());
}

// March and April 2021 in no state: the state holding them ends in
// February, a copy of it starts in May.
void OpenGap(std::vector<PaState>& states) {
  const host::Date gap_from = host::Date::FromYmd(2021, 3, 1);
  const host::Date gap_to = host::Date::FromYmd(2021, 4, 30);
  for (size_t i = 0; i < states.size(); ++i) {
    PaState& s = states[i];
    if (s.from > gap_from || (!s.to.empty() && s.to < gap_to)) continue;
    PaState after = s;
    after.update = after.from = gap_to + 1;
    s.to = gap_from - 1;
    states.insert(states.begin() + static_cast<long>(i) + 1, after);
    return;
  }
}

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
  if (e.number == kPayrollGapEmployee) OpenGap(states);
  for (PaState& s : states) {
    if (e.number % 5 == 3) s.p26 = "2";
    if (e.number % 11 == 6) s.p7 = "5";
    if (e.number % 11 == 7) s.p7 = "2";
    if (e.number % 13 >= 7 && e.number % 13 <= 9) s.title = kOddTitles[e.number % 13 - 7];
  }
  AddCorrections(e, states);
  return states;
}

// The working-time showcases, by employee number; empty for the others.
std::vector<PaState> SettlementYearStates(const DemoEmployee& e, const PaState& first) {
  const auto state = [&](host::Date from, host::Date to, int denominator) {
    PaState s = first;
    s.update = s.from = from;
    s.to = to;
    s.denominator = denominator;
    return s;
  };
  const auto ymd = [](int y, int m, int d) { return host::Date::FromYmd(y, m, d); };
  switch (e.number) {
    case kMinDemoEmployees + 1:
      return {state(ymd(kDemoLastYear, 6, 15), host::Date(), 1)};
    case kMinDemoEmployees + 2:
      return {state(ymd(kDemoLastYear - 1, 1, 1), ymd(kDemoLastYear, 3, 31), 1),
              state(ymd(kDemoLastYear, 9, 1), host::Date(), 1)};
    case kMinDemoEmployees + 3:
      return {state(ymd(kDemoLastYear - 7, 1, 1), ymd(kDemoLastYear - 7, 12, 31), 2),
              state(ymd(kDemoLastYear - 6, 1, 1), host::Date(), 1)};
  }
  return {};
}
// The tax settings of an employee's states, by his place in the register:
// cost kind p8, relief digits p38, middle-class relief p39, resignation p40.
struct TaxCase {
  const char* p8;
  int p38;
  double p39, p40;
};
constexpr TaxCase kTaxCases[] = {
    {"1", 0, 0, 0},   {"2", 111, 1, 0},  {"0", 101, 0, 1},
    {"", 10, 0.5, 0}, {"2", 21, 0, 0.5}, {"1", 100, 0, 0},
};

}  // namespace

void WritePa(const DemoFirm& firm, DemoTable& pa) {
  DemoRng rng(firm.seed * 1000003 + 'p' * 256 + 'a');
  int record = 0;
  const int without_history = EmployeeWithoutHistory(firm);
  for (size_t i = 0; i < firm.employees.size(); ++i) {
    const DemoEmployee& e = firm.employees[i];
    if (e.hired.empty()) continue;
    const bool history = e.number != without_history;
    const TaxCase& tax = kTaxCases[i % std::size(kTaxCases)];
    int sequence = 0;
    std::vector<PaState> states = StatesOf(rng, e);
    if (std::vector<PaState> own = SettlementYearStates(e, states.front()); !own.empty()) {
      states = own;
    }
    for (const PaState& s : states) {
      if (!history) continue;  // the states are drawn all the same: the others stay as they were
      pa.AppendBlank();
      pa.Put("lpp", DemoKey(pa, "lpp", ++record));
      pa.Put("lpp_p", DemoKey(pa, "lpp_p", e.number));
      pa.Put("sort", host::PaSortKey(s.update, ++sequence));
      pa.Put("p42", DateOrBlank(s.update));
      pa.Put("p5", DateOrBlank(s.from));
      pa.Put("p6", DateOrBlank(s.to));
      pa.Put("p7", s.p7);
      pa.Put("p8", tax.p8);
      pa.Put("p38", tax.p38);
      pa.Put("p39", tax.p39);
      pa.Put("p40", tax.p40);
      pa.Put("p14", s.salary);
      pa.Put("p15", host::ROUND2(s.salary / 168));
      pa.Put("p17", s.title);
      pa.Put("p18", s.numerator);
      pa.Put("p19", s.denominator);
      pa.Put("p26", s.p26);
      pa.Put("p48", kContractKinds[e.number % 8]);
      pa.Put("p30", e.number % 3 == 0 ? 250.0 : 0.0);
      pa.Put("p52", e.number % 7 == 3 ? 7.30 : 8.0);  // hours H.MM: 7 h 30 min
      pa.Put("rmc", MonthCode(s.from));
    }
  }
}

}  // namespace zyl::app
