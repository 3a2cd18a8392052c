/*
 * Adds special cases to the demo payroll: maternity months, pay from before the history, absences,
 * relief months and components. The maternity table is shared: PutListCases writes a month's
 * benefit total, AddListAbsences the absences that make it up, and PutComponents the total again,
 * so a change there reaches all three. Components, additions and deductions follow from the month
 * and the employee's number, without random draws. WriteArchiveTables creates and finishes its own
 * tables; the other writers leave Finish to their caller.
 */
#include "app/demo/tables/payroll_cases.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

#include "app/demo/tables/writers.h"
#include "host/lib/catalog.h"
#include "host/lib/dates.h"
#include "host/lib/texts.h"
#include "host/table/workspace.h"

namespace zyl::app {
namespace {

using host::ROUND2;

constexpr int kNoHealthEmployee = 3;  // p92 "T"; pay-out computed every fourth month
constexpr int kComputedPayout = 5;    // pay-out computed every fourth month
constexpr int kUnder26Employee = 6;   // an under-26 relief month every month

// Maternity months: whole (the month's gross is the benefit) or split.
struct MaternityCase {
  int employee;
  const char* zmc;
  std::vector<double> benefits;  // one "Zmc" absence each
  bool whole;
  double p41;
};
const MaternityCase kMaternity[] = {
    {12, "202203", {1200, 2000}, true, 0},  // two "Zmc" in one month
    {13, "202204", {2500}, false, 3600},    // before 202206, above the threshold
    {13, "202206", {2500}, false, 3000},    // the switch month itself: 0.17
    {14, "202209", {2800}, false, 2850},    // after 202206, below the threshold
    {14, "202211", {2800}, false, 0},       // no amount to share by
    {22, "202208", {3000}, false, 3800},    // after 202206, above the threshold
};

// Returns the first entry for the employee and month, or null for an ordinary month. A second
// entry for the same pair would never be found here, so several benefits of one month belong in
// one entry.
const MaternityCase* MaternityOf(int employee, const std::string& month) {
  for (const MaternityCase& c : kMaternity) {
    if (c.employee == employee && month == c.zmc) return &c;
  }
  return nullptr;
}

double Sum(const std::vector<double>& amounts) {
  double sum = 0;
  for (double a : amounts) sum += a;
  return sum;
}

// Counts months without a break at the year's end: 202112 gives 24264 and 202201 gives 24265. The
// remainder tests below therefore keep their rhythm across years.
int MonthIndex(const std::string& month) {
  return std::stoi(month.substr(0, 4)) * 12 + std::stoi(month.substr(4, 2));
}

// The binary search relies on PayrollMonths returning its months in ascending order.
bool Paid(const DemoFirm& firm, const DemoEmployee& e, const std::string& month) {
  const std::vector<std::string> months = PayrollMonths(firm, e);
  return std::binary_search(months.begin(), months.end(), month);
}

// The earliest-hired fixed employee still employed and hired by 2017.
int EarlyEmployee(const DemoFirm& firm) {
  int found = 0;
  // The comparison below is strict, so 1 January 2017 is the latest hiring date that counts, and
  // of two equal dates the first in the register wins. The result is 0 when nobody fits.
  host::Date earliest = host::Date::FromYmd(2017, 1, 2);
  for (const DemoEmployee& e : firm.employees) {
    if (e.number > kMinDemoEmployees || e.hired.empty() || !e.left.empty()) continue;
    if (e.hired < earliest) earliest = e.hired, found = e.number;
  }
  return found;
}

constexpr const char* kEarlyMonths[] = {"201711", "201712", "201801", "201802"};

}  // namespace

// Reads back amounts already put on the current record, so the caller must first set p8, p9, p10,
// p14, p22 to p24, p27, p28 and p32. An amount still blank counts as 0.
void PutListCases(const DemoEmployee& e, const std::string& month, int index, DemoTable& ph) {
  const int n = e.number;
  // Comes before gross is taken, because it changes the parts gross adds up. For employee 12 in
  // 202203, p8 and p9 become 0 and p10 becomes 3200, so gross is 3200.
  if (const MaternityCase* c = MaternityOf(n, month)) {
    if (c->whole) {
      ph.Put("p8", 0.0);
      ph.Put("p9", 0.0);
    }
    ph.Put("p10", Sum(c->benefits));
    ph.Put("p41", c->p41);
    ph.Put("p51", 1200.0);
  }
  const double gross = ph.Number("p8") + ph.Number("p9") + ph.Number("p10");
  ph.Put("p31", ph.Number("p32"));
  ph.Put("p139", index % 7 == 6 ? 0.0 : ph.Number("p14"));
  // In these months p43 is not written here, which leaves the pay-out to be computed by the
  // reader.
  const bool computed = (n == kNoHealthEmployee || n == kComputedPayout) && index % 4 == 0;
  if (!computed) {
    ph.Put("p43", ROUND2(gross - ph.Number("p22") - ph.Number("p23") - ph.Number("p24") -
                         ph.Number("p27") - ph.Number("p28") - ph.Number("p32")));
  }
  if (n % 4 == 0) ph.Put("p154", ph.Number("p8"));
  if (n == kUnder26Employee) ph.Put("is_26l", "T");
  // The 2022 relief of the employees whose states carry relief digits
  // (their place in the register, as the contract history gives them).
  const int place = (n - 1) % 6;
  // Places 1, 3 and 5 together are the even employee numbers. Comparing the codes as text works
  // because the year comes first and the width is fixed.
  if (month >= "202201" && (place == 1 || place == 3 || place == 5)) {
    ph.Put("is_152", "T");
    ph.Put("p152", ROUND2(ph.Number("p8") * 0.05));
  }
}

void WriteEarlyPay(const DemoFirm& firm, const DemoEmployee& e, DemoTable& ph) {
  if (e.number != EarlyEmployee(firm)) return;
  for (const char* month : kEarlyMonths) {
    // Stops these records from doubling months the history already covers; ComponentMonths makes
    // the same cut, so both agree on the months.
    if (month >= firm.first_month) continue;
    // With 2800 gross, social is 383.88, health 217.45 and tax 344, so p43 gets 1854.67. The three
    // rates put in p22 to p24 add up to the 0.1371 used here.
    const double p8 = 2800, social = ROUND2(p8 * 0.1371), health = ROUND2((p8 - social) * 0.09);
    const double tax = ROUND2((p8 - social - 250) * 0.18 - 46.33, 0);
    ph.AppendBlank();
    ph.Put("lpp_p", DemoKey(ph, "lpp_p", e.number));
    ph.Put("wmc", month);
    ph.Put("zmc", month);
    ph.Put("dataw", host::LAST_DAY(month));
    ph.Put("p8", p8);
    ph.Put("p11", 250.0);
    ph.Put("p14", p8);
    ph.Put("p15", p8);
    ph.Put("p16", p8 - social);
    ph.Put("p22", ROUND2(p8 * 0.0976));
    ph.Put("p23", ROUND2(p8 * 0.015));
    ph.Put("p24", ROUND2(p8 * 0.0245));
    ph.Put("p27", health);
    ph.Put("p30", 46.33);
    ph.Put("p31", tax);
    ph.Put("p32", tax);
    ph.Put("p43", p8 - social - health - tax);
    ph.Put("p139", p8);
  }
}

// The early months go in front of the regular ones, which keeps the list in order and free of
// overlap.
std::vector<std::string> ComponentMonths(const DemoFirm& firm, const DemoEmployee& e) {
  std::vector<std::string> months;
  if (e.number == EarlyEmployee(firm)) {
    for (const char* month : kEarlyMonths) {
      if (month < firm.first_month) months.push_back(month);
    }
  }
  for (const std::string& month : PayrollMonths(firm, e)) months.push_back(month);
  return months;
}

void AddListAbsences(const DemoFirm& firm, DemoTable& pn) {
  auto add = [&](const DemoEmployee& e, const std::string& month, const char* kind, const char* zus,
                 double amount, host::Date from, host::Date to) {
    pn.AppendBlank();
    pn.Put("lpp_p", DemoKey(pn, "lpp_p", e.number));
    pn.Put("rmc", month);
    pn.Put("od", from);
    pn.Put("do", to);
    // Both end days count: first + 3 to first + 7 in 202202 is 4 to 8 February, five days.
    pn.Put("dr", to - from + 1);
    pn.Put("tzyl", kind);
    pn.Put("tzus", zus);
    pn.Put("procent", 100.0);
    pn.Put("kwota", amount);
  };
  for (const DemoEmployee& e : firm.employees) {
    if (e.number == 1 && Paid(firm, e, "202202")) {
      const host::Date first = host::FIRST_DAY("202202");
      add(e, "202202", "Wch", "331", 420.5, first + 3, first + 7);
    }
    if (e.number == 2 && Paid(firm, e, "202205")) {
      const host::Date first = host::FIRST_DAY("202205");
      add(e, "202205", "Zch", "314", 800, first + 10, first + 19);
    }
    for (const MaternityCase& c : kMaternity) {
      if (c.employee != e.number || !Paid(firm, e, c.zmc)) continue;
      // Benefit periods one after another through the month.
      host::Date from = host::FIRST_DAY(c.zmc);
      for (size_t i = 0; i < c.benefits.size(); ++i) {
        // Each period but the last takes ten days, and the last runs to the month's end. Employee
        // 12's two benefits in 202203 cover 1 to 10 and 11 to 31 March.
        const host::Date to = i + 1 == c.benefits.size() ? host::LAST_DAY(c.zmc) : from + 9;
        add(e, c.zmc, "Zmc", "311", c.benefits[i], from, to);
        from = to + 1;
      }
    }
  }
}

void PutPayrollRegisterFields(const DemoEmployee& e, DemoTable& pp) {
  if (e.number == kNoHealthEmployee) pp.Put("p92", "T");
}

void PutComponents(int employee, const std::string& month, DemoTable& t, bool archive) {
  // Adding the employee's number shifts the cycles, so colleagues get different components in the
  // same month. Employee 3 in 202201 has m = 24268, which divides by 4 and sets p106, but not by
  // 3, so p35 is 0.
  const int m = MonthIndex(month) + employee;
  t.Put("p53", 3000.0 + 10 * (employee % 50));
  t.Put("p35", m % 3 == 0 ? 300.0 : 0.0);
  if (const MaternityCase* c = MaternityOf(employee, month)) t.Put("p83", Sum(c->benefits));
  if (m % 5 == 0) t.Put("p64", 180.5);
  if (m % 8 == 0) {
    t.Put("p72", 640.0);
    t.Put("p69", 120.0);
  }
  if (m % 12 == 0) t.Put("p77", 300.0);
  if (m % 9 == 0) t.Put("p81", 312.4);
  if (m % 10 == 0) t.Put("p206", 450.0);
  if (m % 11 == 0) t.Put("p123", 25.0);
  if (m % 4 == 0) t.Put("p106", 40.0);
  // WriteArchiveTables adds these fields to the ff layout for its own tables, so the flag must
  // match the table passed in.
  if (archive) {
    t.Put("p55", m % 6 == 0 ? 15.0 : 0.0);
    t.Put("p101", m % 9 == 0 ? 12.0 : 0.0);
    t.Put("p124", m % 7 == 0 ? 8.0 : 0.0);
  }
}

double DemoAddition(int employee, const std::string& month, int k) {
  // Every third k gets an amount that grows with k: employee 3 in 202201 has 100 for k = 2 and 250
  // for k = 5.
  return (MonthIndex(month) + employee + k) % 3 == 0 ? 50.0 * k : 0.0;
}

double DemoDeduction(int employee, const std::string& month, int k) {
  // Every fourth k here: the same employee and month give 80 for k = 4 and 160 for k = 8.
  return (MonthIndex(month) + employee + k) % 4 == 0 ? 20.0 * k : 0.0;
}

void WriteArchiveTables(const std::string& folder, const DemoFirm& firm) {
  const int first = std::stoi(firm.first_month.substr(0, 4));
  std::vector<host::FieldSpec> fields = host::FieldSpecs(*host::FindCatalogTable("ff"));
  for (const char* name : {"p55", "p101", "p119", "p124"}) fields.push_back({name, 'N', 12, 2});
  std::vector<int> years = {2017, 2018};
  for (int year = first; year < kDemoLastYear; ++year) {
    // Leaves out the year after the first, unless it is 2017 or 2018, and avoids listing those two
    // twice. A history starting in 2019 gets tables for 2017, 2018 and 2019 but none for 2020.
    if (year != first + 1 && year != 2017 && year != 2018) years.push_back(year);
  }
  host::Workspace tables(DemoTablesDate);
  // DemoTable can be neither copied nor moved, hence the pointers. Each one refers to a table
  // opened in the workspace above, which is declared first and so outlives them.
  std::map<std::string, std::unique_ptr<DemoTable>> by_year;
  for (int year : years) {
    const std::string yy = std::to_string(year).substr(2);
    const std::string path = folder + "/p_f" + yy + ".dbf";
    host::Workspace::Create(path, fields, host::CodePage::k852, DemoTablesDate);
    by_year[std::to_string(year)] =
        std::make_unique<DemoTable>(tables.Open(path, "f" + yy, host::OpenMode::kReadWrite));
  }
  for (const DemoEmployee& e : firm.employees) {
    for (const std::string& month : ComponentMonths(firm, e)) {
      const auto it = by_year.find(month.substr(0, 4));
      // Months of a year without an archive table, the settlement year among them, are passed
      // over.
      if (it == by_year.end()) continue;
      DemoTable& t = *it->second;
      t.AppendBlank();
      t.Put("mc", month.substr(4, 2));
      t.Put("lpp_p", DemoKey(t, "lpp_p", e.number));
      PutComponents(e.number, month, t, true);
    }
  }
  // Without this, the records still pending in each table would be lost, since DemoTable does not
  // write them when destroyed.
  for (auto& [year, t] : by_year) t->Finish();
}

}  // namespace zyl::app
