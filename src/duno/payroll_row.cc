// The payroll workbook's row: what every column holds, and the four cases
// of the under-26 relief columns.
#include "duno/payroll_row.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "host/base/hours.h"
#include "host/base/near_zero.h"
#include "host/lib/dates.h"
#include "host/lib/kvo_xls.h"
#include "host/lib/texts.h"
#include "selection/kvo_prc.h"

namespace zyl::duno {
namespace {

using host::Value;

// Ties a field name in ph to the member of Amounts that receives it.
struct AmountField {
  const char* name;
  double Amounts::*member;
};
// PayrollFields keeps its positions in the order of this table, and Read uses the same index for
// both. A new amount needs a member in Amounts and an entry here, or Read never fills it.
constexpr AmountField kAmountFields[] = {
    {"p8", &Amounts::p8},         {"p9", &Amounts::p9},       {"p10", &Amounts::p10},
    {"p11", &Amounts::p11},       {"p12", &Amounts::p12},     {"p14", &Amounts::p14},
    {"p15", &Amounts::p15},       {"p16", &Amounts::p16},     {"p18", &Amounts::p18},
    {"p19", &Amounts::p19},       {"p20", &Amounts::p20},     {"p21", &Amounts::p21},
    {"p22", &Amounts::p22},       {"p23", &Amounts::p23},     {"p24", &Amounts::p24},
    {"p27", &Amounts::p27},       {"p28", &Amounts::p28},     {"p30", &Amounts::p30},
    {"p32", &Amounts::p32},       {"p44", &Amounts::p44},     {"p51", &Amounts::p51},
    {"p52", &Amounts::p52},       {"p53", &Amounts::p53},     {"p70", &Amounts::p70},
    {"p73", &Amounts::p73},       {"p75", &Amounts::p75},     {"p104", &Amounts::p104},
    {"p107", &Amounts::p107},     {"p110", &Amounts::p110},   {"p113", &Amounts::p113},
    {"p116", &Amounts::p116},     {"br_26", &Amounts::br_26}, {"z51_26", &Amounts::z51_26},
    {"z52_26", &Amounts::z52_26},
};

bool Set(double n) { return host::IsSet(n); }

// A sum or difference of amounts as its exact decimal result: the nearest
// number to the two-decimal value, without the binary noise of the sum.
double Cents(double n) { return std::round(n * 100.0) / 100.0; }

// What a row is made of.
struct Row {
  // The references point at objects of the caller, so a Row must not outlive them; WritePayrollRow
  // uses it only while its record exists.
  const PersonCells& person;
  host::Date start;
  const PayrollRecord& r;
  const Amounts& a;
};

double Social(const Amounts& a) { return a.p22 + a.p23 + a.p24; }
double Health(const Amounts& a) { return a.p27 + a.p28; }
double PartsSum(const Amounts& a) { return a.p73 + a.p104 + a.p107 + a.p110 + a.p113; }
// The share of the contributions that remains after z51_26 is taken off, from which case 2 works
// out AW to AY. With p22 = 60, p23 = 20, p24 = 20 and z51_26 = 25 it is 0.75, giving 45, 15 and
// 15. A deduction above the total gives 0, and the Set test avoids dividing by an unset total.
double K1(const Amounts& a) { return Set(Social(a)) ? std::max(1 - a.z51_26 / Social(a), 0.0) : 0; }
// Works like K1, but for the health contributions and z52_26, and is used for AZ.
double K2(const Amounts& a) { return Set(Health(a)) ? std::max(1 - a.z52_26 / Health(a), 0.0) : 0; }
// Takes p51 and p53 whole and p52 in proportion to what p70 exceeds p116 by. With p51 = 100, p52 =
// 300, p53 = 50, p70 = 1000, p116 = 200 and parts of 1600, the result is 100 + 300 * 800 / 1600 +
// 50 = 300. If p116 is above p70, p52 adds nothing.
double BonusShare(const Amounts& a) {
  // Without parts there is nothing to divide by, so p52 counts in full and column AA equals AB.
  if (!Set(PartsSum(a))) return Cents(a.p51 + a.p52 + a.p53);
  return a.p51 + a.p52 * std::max(a.p70 - a.p116, 0.0) / PartsSum(a) + a.p53;
}

struct Cell {
  const char* column;
  // A plain function pointer, so the lambdas cannot capture; whatever a cell needs must come in
  // through Row.
  Value (*value)(const Row&);
};

// The row format, in the order of writing.
constexpr Cell kRowCells[] = {
    {"A", [](const Row& w) { return Value(w.person.identity); }},
    {"B", [](const Row&) { return Value(1); }},
    {"C", [](const Row&) { return Value("P"); }},
    {"D", [](const Row& w) { return Value(w.person.nr); }},
    {"E", [](const Row& w) { return Value(host::DTOP(w.start, true)); }},
    {"F", [](const Row& w) { return Value(host::DTOP(w.r.dataw, true)); }},
    {"G", [](const Row& w) { return Value(w.a.p8); }},
    {"H", [](const Row& w) { return Value(w.a.p11); }},
    {"I", [](const Row& w) { return Value(w.a.p30); }},
    {"J", [](const Row& w) { return Value(w.a.p12); }},
    {"K", [](const Row& w) { return Value(w.a.p9); }},
    {"L", [](const Row& w) { return Value(w.a.p32); }},
    {"M", [](const Row& w) { return Value(Cents(Health(w.a))); }},
    {"N", [](const Row& w) { return Value(w.a.p22); }},
    {"O", [](const Row& w) { return Value(w.a.p23); }},
    {"P", [](const Row& w) { return Value(w.a.p24); }},
    {"Q", [](const Row& w) { return Value(w.a.p14); }},
    {"R", [](const Row& w) { return Value(w.a.p15); }},
    {"S", [](const Row& w) { return Value(w.a.p16); }},
    {"T", [](const Row& w) { return Value(Set(w.a.p21) ? w.a.p14 : 0.0); }},
    {"U", [](const Row& w) { return Value(w.a.p19); }},
    {"V", [](const Row& w) { return Value(w.a.p20); }},
    {"W", [](const Row& w) { return Value(w.a.p21); }},
    {"X", [](const Row& w) { return Value(w.a.p27); }},
    {"Y", [](const Row& w) { return Value(w.a.p18); }},
    {"Z", [](const Row& w) { return Value(w.a.p44); }},
    {"AA", [](const Row& w) { return Value(BonusShare(w.a)); }},
    {"AB", [](const Row& w) { return Value(Cents(w.a.p51 + w.a.p52 + w.a.p53)); }},
    {"AC", [](const Row& w) { return Value(w.a.p70); }},
    {"AD", [](const Row& w) { return Value(Cents(w.a.p70 - w.a.p73)); }},
    {"AE", [](const Row& w) { return Value(host::G_TO_N(w.a.p75)); }},
    {"AP", [](const Row& w) { return Value(w.a.p10); }},
};

// Case 1: paid after the exemption ended.
constexpr Cell kAfterExemption[] = {
    {"AF", [](const Row& w) { return Value(w.a.p22); }},
    {"AG", [](const Row& w) { return Value(w.a.p23); }},
    {"AH", [](const Row& w) { return Value(w.a.p24); }},
};
// Cases 2 to 4 begin alike.
constexpr Cell kReliefHead[] = {
    {"AQ", [](const Row& w) { return Value(Cents(w.a.p8 + w.a.p9)); }},
    {"AR", [](const Row& w) { return Value(w.a.p22); }},
    {"AS", [](const Row& w) { return Value(w.a.p23); }},
    {"AT", [](const Row& w) { return Value(w.a.p24); }},
    {"AU", [](const Row& w) { return Value(Cents(Health(w.a))); }},
};
// Case 2: under-26 income without the month's relief mark.
constexpr Cell kPartRelief[] = {
    {"AV", [](const Row& w) { return Value(std::max(Cents(w.a.p8 + w.a.p9 - w.a.br_26), 0.0)); }},
    {"AW", [](const Row& w) { return Value(host::ROUND2(w.a.p22 * K1(w.a))); }},
    {"AX", [](const Row& w) { return Value(host::ROUND2(w.a.p23 * K1(w.a))); }},
    {"AY", [](const Row& w) { return Value(host::ROUND2(w.a.p24 * K1(w.a))); }},
    {"AZ", [](const Row& w) { return Value(host::ROUND2(Health(w.a) * K2(w.a))); }},
};
// Case 3: no relief.
constexpr Cell kNoRelief[] = {
    {"AV", [](const Row&) { return Value(0); }}, {"AW", [](const Row&) { return Value(0); }},
    {"AX", [](const Row&) { return Value(0); }}, {"AY", [](const Row&) { return Value(0); }},
    {"AZ", [](const Row&) { return Value(0); }},
};
// Case 4: the month's relief mark.
constexpr Cell kFullRelief[] = {
    {"AV", [](const Row& w) { return Value(Cents(w.a.p8 + w.a.p9)); }},
    {"AW", [](const Row& w) { return Value(w.a.p22); }},
    {"AX", [](const Row& w) { return Value(w.a.p23); }},
    {"AY", [](const Row& w) { return Value(w.a.p24); }},
    {"AZ", [](const Row& w) { return Value(Cents(Health(w.a))); }},
};

// The cases, tested in order; the first that holds decides. The case cells
// a case does not write keep what the template holds there: a payroll
// template may keep its own formulas or values in them.
struct Case {
  bool (*holds)(const Row&);
  // Written before cells; empty for the first case, which fills only AF to AH.
  std::span<const Cell> head;
  std::span<const Cell> cells;
};
// The order matters, as later tests rely on earlier ones having failed: the third would also
// accept rows of the second. A payment dated after do_kiedy takes case 1 even with the relief
// mark, while one dated on that very day goes on to the others. Without the mark, a set br_26 of
// 1000 on p8 + p9 = 3000 leads to case 2 and 2000 in AV. The last test always holds, so each row
// gets exactly one case.
constexpr Case kCases[] = {
    {[](const Row& w) { return w.r.dataw > w.person.do_kiedy; }, {}, kAfterExemption},
    {[](const Row& w) { return !w.r.relief_26 && Set(w.a.br_26); }, kReliefHead, kPartRelief},
    {[](const Row& w) { return !w.r.relief_26; }, kReliefHead, kNoRelief},
    {[](const Row&) { return true; }, kReliefHead, kFullRelief},
};

}  // namespace

PersonCells PersonCellsOf(const selection::Person& person) {
  PersonCells cells;
  cells.identity = person.pesel() + "/" + person.nazwisko() + "/" + person.imie();
  // nr holds the number read from the workbook, not the selection's text.
  cells.nr = person.Member("nr").NumberOr();
  const Value& until = person.Member("do_kiedy");
  // A value that is not a date becomes the empty date, and that is what the first case then
  // compares dataw with.
  cells.do_kiedy = until.is_date() ? until.date() : host::Date();
  return cells;
}

// Looks up the positions once for a table, so that Read can be called for row after row without
// searching by name.
PayrollFields::PayrollFields(const host::Table& ph)
    : ph_(ph), dataw_(ph.RequireField("dataw")), is_26l_(ph.RequireField("is_26l")) {
  for (const AmountField& f : kAmountFields) amounts_.push_back(ph.RequireField(f.name));
}

// Reads the record ph stands on at the time of the call; moving ph to the right one is left to the
// caller.
PayrollRecord PayrollFields::Read() const {
  PayrollRecord record;
  for (size_t i = 0; i < std::size(kAmountFields); ++i) {
    // The table entry selects the member through its pointer, and the position at the same index
    // selects the field.
    record.amounts.*kAmountFields[i].member = ph_.Number(amounts_[i]);
  }
  record.dataw = ph_.DateOf(dataw_);
  // Only the exact text "T" sets the mark; a blank or any other text leaves it false.
  record.relief_26 = ph_.Text(is_26l_) == "T";
  return record;
}

// Needs ph on the record to be written. The record is read once at the start, so the fixed columns
// and the relief columns work from the same values.
void WritePayrollRow(host::KVO_XLS& xls, int row, const PersonCells& person, host::Date start,
                     const PayrollFields& fields) {
  const PayrollRecord record = fields.Read();
  const Row w{person, start, record, record.amounts};
  for (const Cell& cell : kRowCells) xls.write(row, Value(cell.column), cell.value(w));
  for (const Case& c : kCases) {
    if (!c.holds(w)) continue;
    for (const Cell& cell : c.head) xls.write(row, Value(cell.column), cell.value(w));
    for (const Cell& cell : c.cells) xls.write(row, Value(cell.column), cell.value(w));
    // Without this the last case, which holds for every row, would also run and overwrite AV to
    // AZ.
    break;
  }
}

}  // namespace zyl::duno
