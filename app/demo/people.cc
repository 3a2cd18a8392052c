/*
 * Builds the whole demo firm in memory from one seed: employees, contract holders, creditors and
 * garnishments. MakeDemoFirm first sets the range of months, then adds a fixed block of hand-made
 * cases and fills up with random records. Records refer to each other by one-based numbers that
 * equal their position in the vector, so the order of the steps and of the fixed cases matters.
 * PayrollMonths later derives an employee's paid months from the same range.
 */
#include "app/demo/people.h"

#include <algorithm>
#include <cstdio>

#include "app/demo/identity.h"
#include "app/demo/names.h"
#include "app/demo/rng.h"

namespace zyl::app {
namespace {

using host::Date;

Date Ymd(int y, int m, int d) { return Date::FromYmd(y, m, d); }

// Steps back one day from the first of the next month, so month lengths and leap years need no
// table: 2020-02-10 leads to 2020-03-01 and then 2020-02-29.
Date EndOfMonth(Date date) {
  Date next =
      date.month() == 12 ? Ymd(date.year() + 1, 1, 1) : Ymd(date.year(), date.month() + 1, 1);
  return next - 1;
}

// Month codes from first to last, both included.
std::vector<std::string> Months(const std::string& first, const std::string& last) {
  std::vector<std::string> out;
  // Codes are six digits, year then month; an empty code makes std::stoi throw.
  int y = std::stoi(first.substr(0, 4));
  int m = std::stoi(first.substr(4, 2));
  char code[7];
  for (;;) {
    std::snprintf(code, sizeof code, "%04d%02d", y, m);
    // Text order equals time order because the codes have a fixed width. From 202111 to 202202 the
    // loop yields four codes and stops at 202203; if first is later than last, the result is
    // empty.
    if (std::string(code) > last) break;
    out.emplace_back(code);
    if (++m == 13) m = 1, ++y;
  }
  return out;
}

DemoEmployee RandomEmployee(DemoRng& rng, const DemoFirm& firm) {
  DemoEmployee e;
  if (rng.Chance(8)) {
    static constexpr const char* kKinds[] = {"1", "2", "3", "4", "8", "9"};
    e.who = MakeForeigner(rng, rng.Between(0, 3), rng.Pick(std::span<const char* const>(kKinds)),
                          rng.Chance(40));
    // A starting value only: kraj_id comes from the same table, so the loop finds its name.
    e.kraj = ForeignCountries()[0].name;
    for (const DemoForeignCountry& c : ForeignCountries()) {
      if (e.who.kraj_id == c.code) e.kraj = c.name;
    }
    e.kraj_kod = e.who.kraj_id;
  } else {
    e.who = MakePole(rng, 1958, 2001);
    if (rng.Chance(30)) e.kraj = "Polska", e.kraj_kod = "PL";
  }
  // Adding 19 to the birth year makes even someone born on 31 December 18 years old on the first
  // possible day. The latest birth year, 2001, gives 2020, so the range for the hiring date is not
  // reversed.
  const int first_year = std::max(2005, e.who.birth.year() + 19);
  e.hired = RandomDate(rng, Ymd(first_year, 1, 1), Ymd(2022, 10, 1));
  const Date window = Ymd(std::stoi(firm.first_month.substr(0, 4)), 1, 1);
  // Forty days after the later of the hiring and the start of the history, so a leaver has worked
  // inside the history. Someone hired on 2022-10-01 can leave from 2022-11-10, which EndOfMonth
  // moves to 2022-11-30.
  const Date leave_from = std::max(e.hired, window) + 40;
  const Date leave_to = Ymd(2022, 11, 30);
  // The comparison protects RandomDate, which needs its first date not to be after its second.
  if (rng.Chance(15) && leave_from <= leave_to) {
    e.left = EndOfMonth(RandomDate(rng, leave_from, leave_to));
  }
  return e;
}

DemoHolder RandomHolder(DemoRng& rng, const DemoFirm& firm) {
  DemoHolder h;
  if (rng.Chance(10)) {
    static constexpr const char* kKinds[] = {"2", "3", "4", "9"};
    h.who = MakeForeigner(rng, rng.Between(0, 3), rng.Pick(std::span<const char* const>(kKinds)),
                          rng.Chance(30));
    h.obyw = h.who.kraj_id;
  } else {
    h.who = MakePole(rng, 1950, 2004);
    if (rng.Chance(40)) h.obyw = "PL";
  }
  // Contracts one after another within the history, the last maybe open.
  const std::vector<std::string> months = Months(firm.first_month, firm.last_month);
  // Needs a history of at least one month. From here on, at is the index of the month in which the
  // next contract starts.
  int at = rng.Between(0, static_cast<int>(months.size()) - 1);
  const int count = rng.Between(1, 3);
  for (int i = 0; i < count && at < static_cast<int>(months.size()); ++i) {
    const int length = rng.Between(1, 9);
    // Cuts a contract off at the end of the history. With at = 2 and length = 3 it covers indexes
    // 2 to 4.
    const int last = std::min(at + length - 1, static_cast<int>(months.size()) - 1);
    DemoContract c;
    c.start = Ymd(std::stoi(months[at].substr(0, 4)), std::stoi(months[at].substr(4, 2)), 1);
    // Only the last planned contract may stay open. Its end date is left empty and its payouts run
    // to the last month of the history.
    const bool open = i == count - 1 && rng.Chance(15);
    if (!open) {
      c.end = EndOfMonth(
          Ymd(std::stoi(months[last].substr(0, 4)), std::stoi(months[last].substr(4, 2)), 1));
    }
    h.contracts.push_back(c);
    const int paid_to = open ? static_cast<int>(months.size()) - 1 : last;
    // Decided once per contract, so either all its paid months get a record or none do.
    const bool records = rng.Chance(60);
    for (int m = at; m <= paid_to; ++m) {
      h.payouts.push_back(months[m]);
      if (records) h.month_records.push_back(months[m]);
    }
    if (rng.Chance(12)) h.absences.push_back(months[rng.Between(at, paid_to)]);
    // Starts after the last paid month, with up to four months between, so contracts do not
    // overlap and no month is paid twice.
    at = paid_to + 1 + rng.Between(0, 4);
  }
  return h;
}

// The contract and the paid months are given separately and not compared. Month records and
// absences start empty, which lets a caller add activity in a single table.
DemoHolder HolderWithHistory(DemoRng& rng, DemoContract contract, const std::string& paid_from,
                             const std::string& paid_to) {
  DemoHolder h;
  h.who = MakePole(rng, 1960, 2000);
  h.contracts.push_back(contract);
  h.payouts = Months(paid_from, paid_to);
  return h;
}

// Employees that show the selection's and the exports' rules, in this order
// at the head of the register.
void AddFixedEmployees(DemoRng& rng, DemoFirm& firm) {
  // Hiring ends in 2019, before the second entry of 2020-09-01 and the leaving dates set further
  // down.
  auto pole = [&] {
    DemoEmployee e;
    e.who = MakePole(rng, 1962, 1998);
    e.hired = RandomDate(rng, Ymd(2008, 1, 1), Ymd(2019, 12, 31));
    return e;
  };
  auto add = [&](DemoEmployee e) { firm.employees.push_back(std::move(e)); };

  DemoEmployee first = pole();
  // add takes a copy, so first is still intact for the second entry.
  add(first);
  DemoEmployee rehired = first;  // the same person entered twice
  rehired.hired = Ymd(2020, 9, 1);
  add(rehired);

  DemoEmployee nip_only = pole();
  // The spoilt PESEL leaves a valid NIP as the only usable number. The NIP is set explicitly
  // because MakePole supplies one only by chance.
  nip_only.who.pesel = SpoilCheckDigit(nip_only.who.pesel);
  nip_only.who.nip = MakeNip(rng);
  add(nip_only);

  DemoEmployee no_id = pole();
  no_id.who.pesel = SpoilCheckDigit(no_id.who.pesel);
  no_id.who.nip = SpoilCheckDigit(MakeNip(rng));
  add(no_id);

  // Every kind of foreign document, and one the document table lacks.
  static constexpr struct {
    const char* rodz_id;
    int country;
    bool has_pesel;
  } kForeign[] = {{"1", 0, false}, {"2", 2, true},  {"3", 1, false}, {"4", 0, false},
                  {"8", 2, false}, {"9", 3, false}, {"5", 0, false}};
  for (const auto& f : kForeign) {
    DemoEmployee e;
    e.who = MakeForeigner(rng, f.country, f.rodz_id, f.has_pesel);
    e.kraj = ForeignCountries()[f.country].name;
    e.kraj_kod = ForeignCountries()[f.country].code;
    e.hired = RandomDate(rng, Ymd(2017, 1, 1), Ymd(2021, 6, 30));
    add(e);
  }

  DemoEmployee no_country = pole();  // foreign number without its country
  // MakePole sets no country, so clearing both Polish numbers leaves just the document kind and
  // its number.
  no_country.who.pesel.clear();
  no_country.who.nip.clear();
  no_country.who.obowiazek = "2";
  no_country.who.rodz_id = "3";
  no_country.who.nr_id = "EK1234567";
  add(no_country);

  DemoEmployee code_only = pole();  // no country name: counts as a Pole
  code_only.kraj_kod = "DE";
  add(code_only);

  DemoEmployee quoted = pole();
  quoted.who.surname += " \"Junior\"";
  add(quoted);

  DemoEmployee blanks = pole();
  blanks.who.second_name = blanks.who.father = blanks.who.mother = "";
  blanks.who.family_name = blanks.who.birth_place = blanks.who.id_document = "";
  // The PESEL was made before this and still encodes the birth date; only the separate field
  // becomes empty.
  blanks.who.birth = Date();
  add(blanks);

  // Leavers before, in and after the configuration's cut-off month.
  for (Date left : {Ymd(2021, 6, 30), Ymd(2022, 3, 31), Ymd(2022, 6, 30)}) {
    DemoEmployee e = pole();
    e.left = left;
    add(e);
  }

  add(pole());  // also a contract holder, twice
  add(pole());  // also a contract holder
  add(pole());  // a contract holder with the same PESEL, not linked

  DemoEmployee polish = pole();
  polish.kraj = "Polska";
  polish.kraj_kod = "PL";
  add(polish);
}

// These follow the order of the add calls in AddFixedEmployees: two entries of one person, two
// with spoilt numbers, seven foreigners, then single cases up to 22. Inserting one earlier shifts
// these constants and the plain numbers 1, 4, 16 and 22 in the garnishment cases.
constexpr int kLinkedTwice = 19;  // employee numbers in the fixed part
constexpr int kLinkedOnce = 20;
constexpr int kSamePeselUnlinked = 21;
constexpr int kFixedEmployees = 22;
constexpr int kFixedHolders = 16;
// Compares the constants with the public minimums; it does not count the records actually added.
static_assert(kFixedEmployees == kMinDemoEmployees && kFixedHolders == kMinDemoHolders);

void AddFixedHolders(DemoRng& rng, DemoFirm& firm) {
  auto add = [&](DemoHolder h) { firm.holders.push_back(std::move(h)); };
  auto like_employee = [&](int employee, bool linked) {
    DemoHolder h = RandomHolder(rng, firm);
    // Employee numbers start at 1, hence the subtraction. The contracts come from RandomHolder
    // while the person is replaced, so the citizenship drawn for the earlier person is cleared
    // too.
    h.who = firm.employees[employee - 1].who;
    h.obyw.clear();
    if (linked) h.employee = employee;
    return h;
  };
  add(like_employee(kLinkedTwice, true));
  add(like_employee(kLinkedOnce, true));
  add(like_employee(kLinkedTwice, true));
  add(like_employee(kSamePeselUnlinked, false));

  DemoHolder merge_base = RandomHolder(rng, firm);
  add(merge_base);
  DemoHolder merged = RandomHolder(rng, firm);  // a second record of the same person
  merged.who = merge_base.who;
  // The two records share the PESEL, but this one carries no NIP.
  merged.who.nip.clear();
  add(merged);

  DemoHolder passport = RandomHolder(rng, firm);
  passport.who = MakeForeigner(rng, 0, "3", false);
  passport.who.id_document = "EX" + std::to_string(rng.Between(100000, 999999));
  passport.obyw = "UA";
  add(passport);
  DemoHolder other_document = RandomHolder(rng, firm);
  other_document.who = MakeForeigner(rng, 1, "9", false);
  other_document.obyw = "BY";
  add(other_document);
  DemoHolder pl = RandomHolder(rng, firm);
  pl.obyw = "PL";
  add(pl);

  DemoHolder no_id = RandomHolder(rng, firm);
  no_id.obyw.clear();
  // RandomHolder may return a foreigner without a PESEL, and SpoilCheckDigit needs a number that
  // is not empty, so a Pole is drawn first.
  no_id.who = MakePole(rng, 1960, 2000);
  no_id.who.pesel = SpoilCheckDigit(no_id.who.pesel);
  no_id.who.nip = "";
  add(no_id);
  DemoHolder nip_only = RandomHolder(rng, firm);
  nip_only.who.pesel = "";
  nip_only.who.nip = MakeNip(rng);
  add(nip_only);

  // Active before the cut-off only, then after it by one table each.
  add(HolderWithHistory(rng, {Ymd(2021, 1, 1), Ymd(2021, 6, 30)}, "202101", "202106"));
  DemoHolder late_payout =
      HolderWithHistory(rng, {Ymd(2021, 10, 1), Ymd(2022, 2, 28)}, "202110", "202202");
  // The contract and its regular payouts end in February 2022, so this entry alone reaches past
  // the cut-off. The next two holders do the same with a month record and an absence.
  late_payout.payouts.push_back("202204");
  add(late_payout);
  DemoHolder month_record =
      HolderWithHistory(rng, {Ymd(2021, 11, 1), Ymd(2022, 1, 31)}, "202111", "202201");
  month_record.month_records.push_back("202205");
  add(month_record);
  DemoHolder absence =
      HolderWithHistory(rng, {Ymd(2021, 11, 1), Ymd(2022, 1, 31)}, "202111", "202201");
  absence.absences.push_back("202206");
  add(absence);
  add(HolderWithHistory(rng, {Ymd(2021, 9, 1), Date()}, "202109", "202202"));  // open-ended
}

void AddGarnishments(DemoRng& rng, DemoFirm& firm) {
  firm.creditors = {
      {"Komornik Sądowy przy Sądzie Rejonowym dla Łodzi-Śródmieścia Jan Kowalczyk", "Piotrkowska",
       "12", "3", "90-001", "Łódź", ""},
      {"Kancelaria Komornicza nr II w Poznaniu", "Święty Marcin", "45", "", "61-806", "Poznań", ""},
      {"Komornik Sądowy Anna Wiśniewska", "Długa", "7", "", "80-827", "Gdańsk", ""},
      {"Miejski Ośrodek Pomocy Społecznej", "Źródlana", "1", "", "30-001", "Kraków", ""},
      {"Fundusz Alimentacyjny Gminy Żyrardów", "  Łąkowa  ", "9", "2", "96-300", "Żyrardów", ""},
  };
  // Accounts as operators type them: blanks, dashes, one missing.
  const std::string a1 = MakeAccount(rng), a2 = MakeAccount(rng), a4 = MakeAccount(rng),
                    a5 = MakeAccount(rng);
  // Groups the 26 digits as 2 and six times 4. The other forms are 2-8-16 with dashes, plain
  // digits, and a "PL" prefix; the third creditor keeps an empty account.
  firm.creditors[0].konto = a1.substr(0, 2) + " " + a1.substr(2, 4) + " " + a1.substr(6, 4) + " " +
                            a1.substr(10, 4) + " " + a1.substr(14, 4) + " " + a1.substr(18, 4) +
                            " " + a1.substr(22, 4);
  firm.creditors[1].konto = a2.substr(0, 2) + "-" + a2.substr(2, 8) + "-" + a2.substr(10);
  firm.creditors[3].konto = a4;
  firm.creditors[4].konto = "PL" + a5;

  struct Case {
    int employee;
    int creditor;
    const char* typ;
    double kwota;
    double suma;
  };
  // Creditors are given by one-based key, not by vector index, so 1 to 5 exist and 9 does not. The
  // cases also cover a debt repaid in full, 620 of 620, and a person with two garnishments.
  static constexpr Case kCases[] = {
      {1, 1, "1", 850.00, 0.00},
      {1, 2, "2", 12400.50, 3100.00},
      {kLinkedOnce, 3, "", 300.00, 450.00},  // more repaid than due
      {kLinkedTwice, 4, "1", 620.00, 620.00},
      {16, 5, "2", 2000.00, 150.25},
      {4, 2, "2", 999.99, 0.00},   // a person the selection leaves out
      {22, 9, "2", 480.00, 0.00},  // a creditor key the register lacks
  };
  int n = 0;
  for (const Case& c : kCases) {
    DemoGarnishment g;
    g.employee = c.employee;
    g.creditor = c.creditor;
    g.data = RandomDate(rng, Ymd(2020, 1, 1), Ymd(2022, 2, 28));
    char title[32];
    // The counter rises before use, so numbers run 137, 174 and so on and no title repeats; a date
    // in 2021 gives "Km 137/21" for the first.
    std::snprintf(title, sizeof title, "Km %d/%02d", 100 + 37 * ++n, g.data.year() % 100);
    g.tytul = title;
    g.typ = c.typ;
    g.kwota = c.kwota;
    g.suma = c.suma;
    firm.garnishments.push_back(g);
  }
}

// Two employees of the random part turn 26 within the payroll export's
// months (2021-09 to 2022-12), employed since before, so their payments
// fall before, on and after the last day of the under-26 exemption. Their
// own generator, so the rest of the firm stays as the seed makes it.
void MakeYoungEmployees(DemoFirm& firm) {
  static constexpr struct { int year, month, day; } kBirths[] = {{1996, 3, 15}, {1995, 12, 5}};
  DemoRng rng(firm.seed * 1000003 + 26);
  for (size_t i = 0; i < std::size(kBirths); ++i) {
    // Index 22 is employee 23, the first after the fixed block. A firm of minimum size has no such
    // employee and is left unchanged.
    const size_t at = kFixedEmployees + i;
    if (at >= firm.employees.size()) break;
    DemoEmployee& e = firm.employees[at];
    e.who = MakePole(rng, 1995, 1996);
    e.who.birth = Ymd(kBirths[i].year, kBirths[i].month, kBirths[i].day);
    // MakePole drew a PESEL for another birth date, so it is made again once the date is set. The
    // two reach 26 on 2022-03-15 and 2021-12-05.
    e.who.pesel = MakePesel(e.who.birth, e.who.sex == "M", rng);
    // The slot may have held a foreigner or a leaver; leftovers of either would contradict the new
    // person or cut the payroll short.
    e.kraj.clear();
    e.kraj_kod.clear();
    e.hired = Ymd(2019, 9, 1);
    e.left = Date();
  }
}

}  // namespace

std::string MonthCode(Date date) {
  if (date.empty()) return "";
  char code[7];
  std::snprintf(code, sizeof code, "%04d%02d", date.year(), date.month());
  return code;
}

DemoFirm MakeDemoFirm(const DemoOptions& options) {
  DemoRng rng(options.seed);
  DemoFirm firm;
  firm.seed = options.seed;
  // One year of history starts in January of the last year; each further year moves the start back
  // by twelve months. RandomEmployee and RandomHolder read these codes, so they are set first.
  firm.first_month = std::to_string(kDemoLastYear - options.years + 1) + "01";
  firm.last_month = std::to_string(kDemoLastYear) + "12";
  AddFixedEmployees(rng, firm);
  // A requested count at or below the fixed block adds nothing, but the fixed employees remain.
  while (static_cast<int>(firm.employees.size()) < options.employees) {
    firm.employees.push_back(RandomEmployee(rng, firm));
  }
  for (size_t i = 0; i < firm.employees.size(); ++i) {
    firm.employees[i].number = static_cast<int>(i) + 1;
  }
  // Must precede the holders: some of them copy an employee's identity, and a later replacement
  // would leave the two records describing different people.
  MakeYoungEmployees(firm);
  AddFixedHolders(rng, firm);
  while (static_cast<int>(firm.holders.size()) < options.holders) {
    DemoHolder h = RandomHolder(rng, firm);
    // Now and then an employee who also works on a civil contract.
    const int employees = static_cast<int>(firm.employees.size());
    // Links only employees after the fixed block, so the arranged links and the deliberately
    // unlinked PESEL keep their meaning.
    if (rng.Chance(10) && employees > kFixedEmployees) {
      const int e = rng.Between(kFixedEmployees + 1, employees);
      h.who = firm.employees[e - 1].who;
      h.obyw.clear();
      h.employee = e;
    }
    firm.holders.push_back(h);
  }
  for (size_t i = 0; i < firm.holders.size(); ++i) firm.holders[i].number = static_cast<int>(i) + 1;
  AddGarnishments(rng, firm);
  return firm;
}

std::vector<std::string> PayrollMonths(const DemoFirm& firm, const DemoEmployee& employee) {
  const std::string from = std::max(firm.first_month, MonthCode(employee.hired));
  // An open employment is handled apart because its empty month code sorts before all others and
  // would win the minimum. Someone hired on 2021-05-10 who left on 2021-06-30 gets 202105 and
  // 202106, the part month included, if the history covers them.
  const std::string to =
      employee.left.empty() ? firm.last_month : std::min(firm.last_month, MonthCode(employee.left));
  // Reached with a reversed range when the employment lies wholly outside the history.
  if (from > to) return {};
  return Months(from, to);
}

}  // namespace zyl::app
