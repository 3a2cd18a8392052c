/*
 * Computes one payroll month from the current records of several tables and writes it as one or
 * two lines. The constructor resolves the field positions and sizes the shared line_. BeginPerson
 * keeps the person's data, and WriteMonth then has Compute fill line_ for each month.
 * ApplyComponent overwrites part of that result when a component record exists, and WriteMaternity
 * splits off the benefit when the month has one. The caller must place the source tables first,
 * because amounts are read from wherever they stand.
 */
#include "enova/ump_row.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "host/base/near_zero.h"
#include "host/lib/dates.h"
#include "host/lib/texts.h"
#include "selection/kvo_prc.h"

namespace zyl::enova {
namespace {

// The amounts of a payroll-history record the row reads.
#define ZYL_PH_AMOUNTS(X)                                                                        \
  X(p8)                                                                                          \
  X(p9)                                                                                          \
  X(p10)                                                                                         \
  X(p11) X(p12) X(p14) X(p15) X(p16) X(p17) X(p18) X(p19) X(p20) X(p21) X(p22) X(p23) X(p24)     \
      X(p27) X(p28) X(p30) X(p31) X(p32) X(p33) X(p34) X(p35) X(p37) X(p38) X(p39) X(p41) X(p43) \
          X(p45) X(p51) X(p52) X(p53) X(p55) X(p57) X(p139) X(p143) X(p152) X(p154) X(sk_bas_z)  \
              X(sk_bas_p) X(sk_dod_z) X(sk_dod_p) X(br_26) X(z51_26)
// The amounts of a component record; the last four only archive tables hold.
#define ZYL_COMPONENT_AMOUNTS(X)                                                                \
  X(p35)                                                                                        \
  X(p36)                                                                                        \
  X(p53)                                                                                        \
  X(p54) X(p57) X(p64) X(p65) X(p66) X(p67) X(p69) X(p70) X(p72) X(p76) X(p77) X(p78) X(p81)    \
      X(p82) X(p83) X(p84) X(p85) X(p86) X(p102) X(p106) X(p123) X(p182) X(p206) X(p55) X(p101) \
          X(p119) X(p124)
#define ZYL_ENUM(name) name,
#define ZYL_NAME(name) #name,

namespace ph {
// The enum and the name table expand from the same list, so an enum value is also the index of its
// field name. A field added to the list reaches both.
enum Amount : int { ZYL_PH_AMOUNTS(ZYL_ENUM) kCount };
constexpr const char* kNames[] = {ZYL_PH_AMOUNTS(ZYL_NAME)};
}  // namespace ph
namespace comp {
enum Amount : int { ZYL_COMPONENT_AMOUNTS(ZYL_ENUM) kCount };
constexpr const char* kNames[] = {ZYL_COMPONENT_AMOUNTS(ZYL_NAME)};
// Relies on the order of the list: p55, p101, p119 and p124 must stay at its end, since the
// current table is not asked for fields from this index on.
constexpr int kArchiveOnly = p55;  // this one and those after it
}  // namespace comp

#undef ZYL_ENUM
#undef ZYL_NAME

// Plain copies of a record's amount into a cell.
struct Copy {
  // Counted by Main(), except in kPpkCopies, where it counts by Inserted().
  int cell;
  int field;
};
constexpr Copy kRecordCopies[] = {
    {11, ph::p11}, {12, ph::p9},  {14, ph::p12}, {17, ph::p32}, {18, ph::p14}, {19, ph::p15},
    {21, ph::p16}, {23, ph::p22}, {24, ph::p17}, {25, ph::p23}, {26, ph::p18}, {27, ph::p24},
    {28, ph::p19}, {29, ph::p27}, {30, ph::p28}, {31, ph::p20}, {32, ph::p21}, {60, ph::p39},
};
constexpr Copy kPpkCopies[] = {
    // inserted cells
    {2, ph::sk_bas_z},
    {3, ph::sk_bas_p},
    {4, ph::sk_dod_z},
    {5, ph::sk_dod_p},
};
constexpr Copy kComponentCopies[] = {
    {36, comp::p53}, {39, comp::p81},  {42, comp::p54}, {43, comp::p64}, {44, comp::p65},
    {45, comp::p66}, {46, comp::p67},  {47, comp::p70}, {48, comp::p36}, {49, comp::p76},
    {52, comp::p69}, {53, comp::p102}, {57, comp::p85}, {58, comp::p86},
};

// The list's own header texts, after the shared ones.
constexpr std::array<const char*, kFixedMainCells + PayrollLine::kInserted - kSharedPayrollHeaders>
    kOwnHeaders = {
        "Wynagrodzenie zasadnicze mies.",
        "Premia",
        "Składka PZU",
        "Wynagr.chorobowe",
        "Zas.macierzyński",
        "Urlop wychowawczy",
        "Wyrównanie do minimalnej płacy",
        "Dopłata do n.godz. 50%",
        "Dopłata do n.godz. 100%",
        "Dopłata godz.nocne 20%",
        "Dopłata do n.godz. 100% św",
        "Wynagr.urlop opieka",
        "Nagroda pieniężna",
        "Ekwiwalent za czas urlopu",
        "Wynagr.urlop wypoczynkowy",
        "Świadczenie socjalne",
        "Wynagr.nieobecność płatna",
        "Zaliczka nieopodat.",
        "Alimenty",
        "Zas.chorobowy",
        "Zas.chorobowy wypadek przy pracy",
        "Zas.opiekuńczy",
        "Świad.rehabilitacyjne",
        "ZYL inne opodatkowane składniki",
        "ZYL inne nieopodatkowane składniki",
        "ZYL inne potrącenia",
};

// Maternity benefit: its second insurance title, the firm's pension and
// disability contribution rates on it, the tax rates and their switch month,
// and the threshold of the tax share.
constexpr const char* kMaternityTitle = ";1240";
// This rate and the next are percentages and are divided by 100 where used; the tax rates below
// are fractions.
constexpr double kPensionRate = 19.52;
constexpr double kDisabilityRate = 8;
constexpr double kTaxRateBefore = 0.17;
constexpr double kTaxRateAfter = 0.12;
// Compared as text with "greater than", so "202206" still takes the earlier rate and "202207" is
// the first month with the later one.
constexpr const char* kTaxRateSwitch = "202206";
constexpr double kTaxShareThreshold = 425;

double Max0(double v) { return v > 0 ? v : 0.0; }

// A cell as a number; a blanked (text) cell is 0.
double Num(const host::Value& cell) { return cell.is_number() ? cell.number() : 0.0; }

std::string LastTwo(const std::string& text) {
  return text.size() < 2 ? text : text.substr(text.size() - 2);
}

// The relief digits of a contract state: p38 as three digits.
std::string ReliefDigits(double p38) {
  // Padding guarantees the three positions Compute tests: 10 gives "010", 1 gives "001", and a
  // negative number counts as 0 and gives "000".
  std::string digits = host::SL(p38 < 0 ? 0 : p38, 0);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return digits;
}

std::string CellText(const host::Value& cell) {
  if (cell.is_number()) return host::SL(cell.number());
  return cell.TextOr();
}

}  // namespace

// Field positions, resolved once per call.
struct EmploymentRows::Fields {
  std::array<int, ph::kCount> ph{};
  int dataw, is_26l, is_152;
  int pp_p39, pp_p92, pa_p5, pa_p6, pa_p38;
  int zal_22, zal_not, zal_zwr;
  int tzyl, tzus, kwota, kwotaw, od, do_;
  // Keyed by the table's address, because the same field may sit at different positions in the
  // current table and in each archive year. ApplyComponent looks up with at(), which throws for a
  // table not registered by the constructor.
  std::map<const host::Table*, std::array<int, comp::kCount>> component;

  void AddComponentTable(const host::Table& table, bool archive) {
    std::array<int, comp::kCount>& pos = component[&table];
    for (int f = 0; f < comp::kCount; ++f) {
      // Position 0 marks a field that was not looked up; ApplyComponent reads it as the amount 0.
      pos[f] = archive || f < comp::kArchiveOnly ? table.RequireField(comp::kNames[f]) : 0;
    }
  }
};

struct EmploymentRows::Month {
  std::array<double, ph::kCount> a{};
  std::string employee, zmc, wmc;
  double gross = 0;
  // Sum of kwota and kwotaw over the "Zmc" absences. When set, it sends the month to
  // WriteMaternity.
  double maternity = 0;
  std::string period;  // the benefit period text of the month's last "Zmc"
};

EmploymentRows::EmploymentRows(PayrollSources& sources)
    : sources_(sources),
      fields_(std::make_unique<Fields>()),
      line_(kFixedMainCells + static_cast<int>(sources.headers().additions.size() +
                                               sources.headers().deductions.size())) {
  Fields& f = *fields_;
  host::Table& ph = sources.ph();
  // The local variable ph does not get in the way of ph::kCount, since name lookup before "::"
  // ignores variables.
  for (int i = 0; i < ph::kCount; ++i) f.ph[i] = ph.RequireField(ph::kNames[i]);
  f.dataw = ph.RequireField("dataw");
  f.is_26l = ph.RequireField("is_26l");
  f.is_152 = ph.RequireField("is_152");
  f.pp_p39 = sources.pp().RequireField("p39");
  f.pp_p92 = sources.pp().RequireField("p92");
  f.pa_p5 = sources.pa().RequireField("p5");
  f.pa_p6 = sources.pa().RequireField("p6");
  f.pa_p38 = sources.pa().RequireField("p38");
  host::Table& pzal = sources.pzal();
  f.zal_22 = pzal.RequireField("zal_22");
  f.zal_not = pzal.RequireField("zal_not");
  f.zal_zwr = pzal.RequireField("zal_zwr");
  host::Table& pn = sources.pn();
  f.tzyl = pn.RequireField("tzyl");
  f.tzus = pn.RequireField("tzus");
  f.kwota = pn.RequireField("kwota");
  f.kwotaw = pn.RequireField("kwotaw");
  f.od = pn.RequireField("od");
  f.do_ = pn.RequireField("do");
  // The current table is registered without the archive-only fields, the archive tables below with
  // them.
  f.AddComponentTable(sources.ff(), false);
  for (const ArchiveYear& year : sources.archive_years()) {
    f.AddComponentTable(*sources.ArchiveTable(year.year), true);
  }
}

EmploymentRows::~EmploymentRows() = default;

int EmploymentRows::main_cells() const { return line_.MainCells(); }

void EmploymentRows::WriteHeader(host::TXT_FILE& file) {
  int column = 0;
  // Column() numbers the whole line, inserted cells included, and the two header arrays together
  // fill its fixed part. The additions and deductions after it are addressed by Main(), in the
  // same order in which ApplyComponent fills them.
  for (const char* h : kPayrollHeaders) line_.Column(++column) = h;
  for (const char* h : kOwnHeaders) line_.Column(++column) = h;
  int cell = kFixedMainCells;
  for (const std::string& h : sources_.headers().additions) line_.Main(++cell) = h;
  for (const std::string& h : sources_.headers().deductions) line_.Main(++cell) = h;
  line_.Write(file);
}

void EmploymentRows::BeginPerson(const selection::Person& person) {
  person_.employee = host::TrimRight(person.lpp_p());
  person_.nr = person.nr();
  person_.name = person.nazwisko() + " " + person.imie();
  host::Table& pp = sources_.pp();
  // Reads the pp record the caller has sought. Only the first four characters of the trimmed p39
  // are kept.
  person_.insurance_title = host::Trim(pp.Text(fields_->pp_p39)).substr(0, 4);
  person_.no_health = host::TrimRight(pp.Text(fields_->pp_p92)) == "T";
}

// Returns the number of lines written: 1, or 2 when a maternity benefit covers part of the month.
int EmploymentRows::WriteMonth(std::string_view zmc, std::string_view wmc, host::TXT_FILE& file) {
  Month m;
  m.zmc = zmc;
  m.wmc = wmc;
  Compute(m);
  if (!IsSet(m.maternity)) {
    line_.Write(file);
    return 1;
  }
  return WriteMaternity(m, file);
}

// The order of steps matters: zeros first, then the record's amounts, then the absences, then the
// component record, which replaces some of these cells. Blanking comes last so that it sees the
// final values.
void EmploymentRows::Compute(Month& m) {
  const Fields& f = *fields_;
  host::Table& ph = sources_.ph();
  host::Table& pa = sources_.pa();
  for (int i = 0; i < ph::kCount; ++i) m.a[i] = ph.Number(f.ph[i]);
  const auto& a = m.a;
  m.employee = person_.employee;
  auto main = [this](int n) -> host::Value& { return line_.Main(n); };
  auto ins = [this](int n) -> host::Value& { return line_.Inserted(n); };

  // 1-2: zeros, then the tax-advance record (zeros on the blank record).
  line_.Reset(host::Value(0), host::Value(0));
  host::Table& pzal = sources_.pzal();
  ins(8) = pzal.Number(f.zal_22);
  ins(9) = pzal.Number(f.zal_not);
  ins(10) = pzal.Number(f.zal_zwr);
  ins(11) = 0;

  // 3: the person, the list and the period, narrowed to the contract state.
  main(1) = person_.nr;
  main(2) = person_.name;
  main(3) = "LPE/" + m.zmc.substr(0, 4) + "/" + LastTwo(m.zmc);
  main(4) = "FIRMA";
  // Intersects the month with the dates of the pa record: for 202404, a state from 10 April
  // without an end gives 10 to 30 April. An empty end date leaves the month's last day.
  host::Date from = host::FIRST_DAY(m.zmc);
  const host::Date start = pa.DateOf(f.pa_p5);
  if (start > from) from = start;
  host::Date to = host::LAST_DAY(m.zmc);
  const host::Date end = pa.DateOf(f.pa_p6);
  if (!end.empty() && end < to) to = end;
  main(5) = from;
  main(6) = to;
  main(7) = ph.DateOf(f.dataw);
  main(8) = ph.DateOf(f.dataw);
  main(9) = person_.insurance_title;

  // 4: the pay-out, computed when the record holds none.
  m.gross = a[ph::p8] + a[ph::p9] + a[ph::p10];
  double payout = a[ph::p43] + a[ph::p45];
  if (!IsSet(payout)) {
    const double contributions = a[ph::p22] + a[ph::p23] + a[ph::p24];
    const double tax = a[ph::p32] + a[ph::p33] - a[ph::p34] + a[ph::p35];
    const double health = person_.no_health ? 0 : a[ph::p27] + a[ph::p28];
    // The zero floor covers gross less contributions, tax and health only; p37, p38 and p39 are
    // applied after it. With gross 5000, contributions 700, tax 300 and health 400 the floor part
    // is 3600.
    payout = Max0(m.gross - contributions - tax - health) + a[ph::p37] + a[ph::p38] - a[ph::p39];
  }
  main(10) = payout;

  // 5, 8: the record's amounts.
  for (const Copy& c : kRecordCopies) main(c.cell) = a[c.field];
  main(13) = a[ph::p12] * 2;
  // Cells 15 and 16 show p30 and p31 only when the record holds an amount in p32.
  const bool tax_paid = IsSet(a[ph::p32]);
  main(15) = tax_paid ? a[ph::p30] : 0.0;
  main(16) = tax_paid ? a[ph::p31] : 0.0;
  // p139 replaces p14 as the base when it is set; three cells share the result.
  const double accident_base = !IsSet(a[ph::p139]) ? a[ph::p14] : a[ph::p139];
  main(20) = accident_base;
  main(22) = accident_base;
  ins(1) = accident_base;
  main(59) = a[ph::p37] + a[ph::p38];
  main(35) = 0;

  // 6-7: PPK, the under-26 and the 2022 reliefs.
  for (const Copy& c : kPpkCopies) ins(c.cell) = a[c.field];
  ins(6) = 0;
  ins(7) = 0;
  const double relief_income = a[ph::p8] + a[ph::p9] - a[ph::br_26] - a[ph::p152];
  const double reduced = Max0(a[ph::p22] + a[ph::p23] + a[ph::p24] - a[ph::p143] - a[ph::z51_26]);
  const bool under_26 = host::TrimRight(ph.Text(f.is_26l)) == "T";
  const bool relief_152 = host::TrimRight(ph.Text(f.is_152)) == "T";
  if (under_26 || relief_152) {
    ins(6) = relief_income;
    ins(7) = reduced;
  }
  if (relief_152) {
    const std::string digits = ReliefDigits(pa.Number(f.pa_p38));
    // The first digit equal to 1 wins, so "110" fills cell 14 alone. With no such digit the income
    // appears in none of the three cells.
    if (digits[0] == '1') {
      ins(14) = relief_income;
    } else if (digits[1] == '1') {
      ins(12) = relief_income;
    } else if (digits[2] == '1') {
      ins(13) = relief_income;
    }
    // The income moves out of cell 6 when is_152 applies, even if the under-26 flag is set too;
    // the reduced contributions stay in cell 7.
    ins(6) = 0;
    ins(7) = reduced;
  }

  // 9: base salary and bonus from the record.
  const double bonus = a[ph::p52] + a[ph::p53];
  // The base salary comes from the first usable source: p154 as it stands, else p139, p15 or p9
  // less the reductions and the bonus. With p139 4000, reductions 300 and bonus 200 it is 3500.
  // The p15 branch has no zero floor, the p139 and p9 branches do.
  if (IsSet(a[ph::p154])) {
    main(36) = a[ph::p154];
  } else {
    const double reduction = a[ph::p55] + a[ph::p57];
    if (a[ph::p139] > 0.009) {
      main(36) = Max0(a[ph::p139] - reduction - bonus);
    } else if (IsSet(a[ph::p15] - reduction - bonus)) {
      main(36) = a[ph::p15] - reduction - bonus;
    } else {
      main(36) = Max0(a[ph::p9] - reduction - bonus);
    }
  }
  main(37) = bonus;

  // 10-12: the month's absences.
  double sick_pay = 0, maternity_benefit = 0, accident_benefit = 0;
  // SeekAbsences places pn on the first candidate, and AbsenceOfMonth ends the loop at the first
  // record that does not belong to the month. Eof is tested first so that the check is not made
  // past the end.
  for (host::Table& pn = sources_.SeekAbsences(m.employee, m.zmc);
       !pn.Eof() && sources_.AbsenceOfMonth(m.employee, m.zmc); pn.Skip()) {
    const std::string kind = host::TrimRight(pn.Text(f.tzyl));
    const double kwota = pn.Number(f.kwota);
    if (kind == "Wch") {
      sick_pay += kwota;
    } else if (kind == "Zmc") {
      maternity_benefit += kwota;
      // Unlike cell 40, which takes kwota alone, the sum that drives the split also includes
      // kwotaw.
      m.maternity += kwota + pn.Number(f.kwotaw);
      const host::Date until = pn.DateOf(f.do_);
      // Each "Zmc" record overwrites the text. The end shows only its day, as in "...31", and an
      // open end stops at the dots.
      m.period = ";" + host::DTOPP(pn.DateOf(f.od), "-") + "..." +
                 (until.empty() ? std::string() : host::SL(until.day(), 0));
    } else if (kind == "Zch" && host::TrimRight(pn.Text(f.tzus)) == "314") {
      accident_benefit += kwota;
    }
  }
  main(39) = sick_pay;
  main(40) = !IsSet(a[ph::p10]) ? 0.0 : maternity_benefit;
  main(56) = accident_benefit;
  main(38) = 0;

  // 13-14: the component record, then the zero blanking.
  const PayrollSources::Component component = sources_.FindComponent(m.employee, m.zmc);
  if (component.source != ComponentSource::kNone) ApplyComponent(m, component);
  line_.BlankZeros();
}

void EmploymentRows::ApplyComponent(const Month& m, const PayrollSources::Component& c) {
  const host::Table& t = *c.table;
  const std::array<int, comp::kCount>& pos = fields_->component.at(&t);
  // Archive-only fields read as 0 in the current table, so the formulas below need no case for
  // them.
  auto v = [&](int field) { return pos[field] == 0 ? 0.0 : t.Number(pos[field]); };
  auto main = [this](int n) -> host::Value& { return line_.Main(n); };
  const bool archive = c.source == ComponentSource::kArchiveYear;

  for (const Copy& copy : kComponentCopies) main(copy.cell) = v(copy.field);
  // Replaces the bonus Compute took from the payroll record, as the copies above replace cells 36
  // and 39.
  main(37) = v(comp::p35) + v(comp::p57);
  main(40) = v(comp::p83) + v(comp::p182);
  main(41) = 0;
  // p69 and p70 already have cells of their own, 52 and 47, so they are taken out of p72 here.
  main(50) = v(comp::p72) - v(comp::p69) - v(comp::p70);
  main(51) = v(comp::p77) + v(comp::p78);
  // Maintenance deductions were kept apart from 2018 on.
  if (!archive || m.zmc.substr(0, 4) > "2017") main(54) = v(comp::p206);
  // Cell 56 holds the accident benefit found among the absences; subtracting it keeps that amount
  // from showing in both cells.
  main(55) = v(comp::p84) + v(comp::p82) - Num(main(56));
  if (archive) {
    main(59) = v(comp::p55) + m.a[ph::p9];
    main(60) = v(comp::p101) + v(comp::p106) + v(comp::p119);
    main(61) = v(comp::p123) + v(comp::p124);
    // Archive months end here, so their addition and deduction columns keep the zeros from Reset
    // and are blanked afterwards.
    return;
  }
  main(59) = 0;
  main(60) = v(comp::p106);
  main(61) = v(comp::p123);
  const int additions = static_cast<int>(sources_.headers().additions.size());
  const int deductions = static_cast<int>(sources_.headers().deductions.size());
  if (c.additions) {
    for (int k = 1; k <= additions; ++k) main(kFixedMainCells + k) = sources_.Addition(k);
  }
  if (c.deductions) {
    for (int k = 1; k <= deductions; ++k) {
      // Deductions start right after the last addition: with 5 additions, the first deduction is
      // cell kFixedMainCells + 6.
      main(kFixedMainCells + additions + k) = sources_.Deduction(k);
    }
  }
}

int EmploymentRows::WriteMaternity(const Month& m, host::TXT_FILE& file) {
  // When the benefit equals the gross, the line keeps the month's own payout and tax, and no
  // second line follows.
  const bool whole_month = NearZero(m.maternity - m.gross);
  // Must be copied before the first change below, since line_ is then rewritten into the benefit
  // line.
  const PayrollLine month = line_;  // the rest row's copies
  auto main = [this](int n) -> host::Value& { return line_.Main(n); };
  for (host::Value& cell : line_.inserted()) cell = "";
  main(9) = main(9).TextOr() + kMaternityTitle;

  if (!whole_month) {
    const double p41 = m.a[ph::p41];
    // Decides how the benefit is taxed by what remains of p41. With p41 5000 and a benefit of
    // 4900, 100 / 0.17 is about 588, above 425, so the rate applies; with 4950 it is about 294,
    // and the benefit takes a share of the advance. The division uses the earlier rate in both
    // periods.
    if (Max0(p41 - m.maternity) / kTaxRateBefore > kTaxShareThreshold) {
      const double rate = m.wmc > kTaxRateSwitch ? kTaxRateAfter : kTaxRateBefore;
      main(16) = host::ROUND2(m.maternity * rate, 0);
      main(15) = 0;
    } else {
      // No shared amount to divide by: the benefit carries no tax.
      const double advance = Num(main(16));
      // The advance is shared in proportion to p41: a benefit of 950 out of 1000 with an advance
      // of 60 carries 57.
      main(16) = p41 == 0 ? 0.0 : host::ROUND2(m.maternity * advance / p41, 0);
    }
    main(17) = Num(main(16));
    main(10) = m.maternity - Num(main(16));
  }
  // BlankZeros has already run, so zeros set from here on stay number cells, while "" makes a cell
  // blank.
  main(11) = 0;
  for (int n : {12, 13, 14}) main(n) = "";
  main(18) = m.maternity;
  for (int n = 19; n <= 23; ++n) main(n) = 0;
  // A benefit of 2500 gives 488 here and 200 in cell 26.
  main(24) = host::ROUND2(m.maternity * kPensionRate / 100);
  main(25) = 0;
  main(26) = host::ROUND2(m.maternity * kDisabilityRate / 100);
  for (int n = 27; n <= 34; ++n) main(n) = 0;
  // Cells 33 and 34 were just zeroed by the loop and are blanked again; the order of these lines
  // matters.
  main(33) = "";
  main(34) = "";
  for (int n = 36; n <= 39; ++n) main(n) = "";
  main(40) = host::SL(m.maternity) + m.period;
  for (int n = 41; n <= line_.MainCells(); ++n) main(n) = "";
  line_.Write(file);
  if (whole_month) return 1;

  // The second line starts from the untouched month, so it keeps the original insurance title,
  // inserted cells and contributions. Only cells 10, 16, 17, 36 and 40 differ from it.
  PayrollLine rest = month;
  const PayrollLine& benefit = line_;
  auto number = [](const PayrollLine& l, int n) { return Num(l.Main(n)); };
  rest.Main(10) = number(month, 10) - number(benefit, 10);
  // Rounded to whole units before the subtraction and floored at zero: 250 for the month and 300
  // on the benefit line leave 0, not -50.
  rest.Main(16) = Max0(host::ROUND2(number(month, 16), 0) - number(benefit, 16));
  rest.Main(17) = Max0(host::ROUND2(number(month, 17), 0) - number(benefit, 17));
  rest.Main(40) = 0;
  // Turns the base salary cell into a text that also carries p51 and the benefit period; a blanked
  // cell puts nothing before the "#".
  rest.Main(36) = CellText(month.Main(36)) + "#" + host::SL(m.a[ph::p51]) + m.period;
  rest.Write(file);
  return 2;
}

}  // namespace zyl::enova
