/*
 * Builds a sheet row from two codes per person, a disability degree and a pension right, each with
 * its dates. The visitor first reads codes and dates into a Row, from different tables for an
 * employee and for a holder. ApplyDegree and ApplyPension then blank or fill in the dates
 * according to the codes, and the cells are written last. A person whose codes are both "0" gets
 * no row.
 */
#include "enova/emeryt.h"

#include <string>

#include "enova/enova_files.h"
#include "enova/person_registers.h"
#include "host/lib/catalog.h"
#include "host/lib/dates.h"
#include "host/lib/texts.h"
#include "host/table/key_walk.h"
#include "selection/alias_closer.h"
#include "selection/kvo_prc.h"

namespace zyl::enova {
namespace {

constexpr ColumnSpec kColumns[] = {
    {"Class", "C14"},
    {"Kod", "C4"},
    {"Last.StopienNiepelnosp.Kod", "C20"},
    {"Last.StopienNiepelnosp.Okres.Od", "C10"},
    {"Last.StopienNiepelnosp.Okres.Do", "C10"},
    {"Last.PrawoEmRent.Kod", "C20"},
    {"Last.PrawoEmRent.EmeryturaOd", "C10"},
    {"Last.PrawoEmRent.Numer", "C1"},
    {"Last.PrawoEmRent.RentaOkres.Od", "C10"},
    {"Last.PrawoEmRent.RentaOkres.Do", "C10"},
};

// Disability degree codes; a blank reads as "0". A code the table lacks is
// written as it stands.
struct Degree {
  const char* code;
  const char* text;
  // False makes ApplyDegree blank both period cells, whatever dates were read.
  bool has_period;
};
constexpr Degree kDegrees[] = {
    {"0", "Brak", false},
    {"1", "Lekki", true},
    {"2", "Umiarkowany", true},
    {"3", "Znaczny", true},
};

// Pension-right codes; a blank reads as "0".
enum class Right { kNone, kRetirement, kDisability };
struct Pension {
  const char* code;
  const char* text;
  Right right;
};
constexpr Pension kPensions[] = {
    {"0", "", Right::kNone},
    {"1", "Prawo do emerytury", Right::kRetirement},
    {"2", "Prawo do renty", Right::kDisability},
};

// Stands in for an employee's start date that the tables leave empty; a holder gets the birth date
// instead.
const host::Date kNoStartDate = host::Date::FromYmd(2004, 1, 1);
constexpr const char* kOpenEnd = "(max)";

// A blank code is none.
std::string Code(std::string text) {
  text = host::Trim(text);
  return text.empty() ? "0" : text;
}

// Gives null for a code the table lacks; callers must test for it, and then write the code itself
// into the cell.
template <typename Row, size_t N>
const Row* Find(const Row (&rows)[N], const std::string& code) {
  for (const Row& row : rows) {
    if (code == row.code) return &row;
  }
  return nullptr;
}

// The character at pos (from 1) of a code field, blank past its end.
std::string CharAt(const std::string& text, size_t pos) {
  // With "011012", position 5 gives "1" and position 6 gives "2"; a text of four characters gives
  // a blank for both, which Code turns into "0".
  return std::string(1, text.size() >= pos ? text[pos - 1] : ' ');
}

// A row being built: the two codes and the cells 4 to 10 as dates or texts.
struct Row {
  std::string degree = "0";
  std::string pension = "0";
  // Each may hold a date, a text or nothing yet, so the cells pass through AsText before they are
  // stored.
  host::Value from, to, retirement, pension_from, pension_to;
};

void ApplyDegree(Row& row, bool employee, host::Date holder_birth) {
  const Degree* d = Find(kDegrees, row.degree);
  if (d == nullptr) {
    if (!employee) row.from = row.to = host::Value("");
    return;  // the code itself, with the employee's period as read
  }
  if (!d->has_period) {
    row.from = row.to = host::Value("");
  } else if (employee) {
    // The end needs no default here: the visitor has already put the open end into an employee's
    // empty one.
    if (IsEmptyCell(row.from)) row.from = kNoStartDate;
  } else {
    row.from = holder_birth;
    row.to = kOpenEnd;
  }
}

void ApplyPension(Row& row, bool employee, host::Date holder_birth) {
  // An unknown code counts as no right, so "5" leaves "5" in cell 6 and blanks in cells 7, 9 and
  // 10.
  const Pension* p = Find(kPensions, row.pension);
  const Right right = p ? p->right : Right::kNone;
  // Dates that belong to another right are cleared first, so that a row carries either a
  // retirement date or a disability period.
  if (right != Right::kRetirement) row.retirement = "";
  if (right != Right::kDisability) row.pension_from = row.pension_to = host::Value("");
  if (right == Right::kRetirement) {
    // A holder missing from up keeps the empty birth date.
    if (!employee) row.retirement = holder_birth;
    if (employee && IsEmptyCell(row.retirement)) row.retirement = kNoStartDate;
  } else if (right == Right::kDisability) {
    if (!employee) row.pension_from = holder_birth;
    // The end is open for employee and holder alike; nothing read from the tables sets it.
    row.pension_to = kOpenEnd;
  }
}

// Cells 4 to 10 are texts; a date becomes "YYYY-MM-DD".
host::Value AsText(const host::Value& cell) {
  return cell.is_date() ? host::Value(host::D2ENOVA(cell.date())) : cell;
}

}  // namespace

ColumnArray MAKE_ENOVA_EMERYT(const host::Array& persons) {
  SheetFrame frame(kColumns, NameOf(Delivery::kNiepelnosprawnosc));
  selection::AliasCloser close_um("um");
  host::Table& um = host::OPEN_UM();
  um.SetOrder("prc");
  selection::AliasCloser close_psnp("psnp");
  host::Table& psnp = host::OPEN_SNP();
  selection::AliasCloser close_pem("pem");
  host::Table& pem = host::OPEN_PEM();
  const PersonRegisters registers;
  host::Table& pp = registers.pp();
  host::Table& up = registers.up();

  const int snp_lpp = psnp.RequireField("lpp_p"), snp = psnp.RequireField("snp"),
            snp_from = psnp.RequireField("od_daty"), snp_to = psnp.RequireField("do_daty");
  const int pem_lpp = pem.RequireField("lpp_p"), pem_from = pem.RequireField("od_daty");
  const int p64 = pp.RequireField("p64"), p116 = pp.RequireField("p116"),
            p117 = pp.RequireField("p117"), p39 = pp.RequireField("p39"),
            p12 = pp.RequireField("p12");
  const int p19 = up.RequireField("p19"), p35 = um.RequireField("p35"),
            um_holder = um.RequireField("lpp_up");

  registers.ForEachPerson(persons, [&](const PersonRegisters::Visit& at) {
    const selection::Person& person = at.person;
    const bool employee = at.employee;
    Row row;
    host::Date holder_birth;
    if (employee) {
      // Each record overwrites the one before, so after the loop the row holds the last record in
      // key order, even if that one has degree 0. The fields of pp are read only when there is no
      // record at all.
      host::KeyWalk periods(psnp, snp_lpp, person.lpp_p());
      if (periods.Valid()) {
        // The last of the employee's periods decides.
        for (; periods.Valid(); periods.Next()) {
          row.degree = Code(host::SL(psnp.Number(snp), 0));
          row.from = psnp.DateOf(snp_from);
          row.to = psnp.DateOf(snp_to);
        }
      } else {
        row.degree = Code(host::SL(pp.Number(p64), 0));
        // Both ends are first days, as the host reads the month codes.
        row.from = host::FIRST_DAY(host::Trim(pp.Text(p116)));
        row.to = host::FIRST_DAY(host::Trim(pp.Text(p117)));
      }
      host::KeyWalk rights(pem, pem_lpp, person.lpp_p());
      if (rights.Valid()) {
        static const std::string kRetirement = kPensions[1].code;  // what a pem record gives
        for (; rights.Valid(); rights.Next()) {
          // Any pem record means retirement, and the date of the last one stays. The code comes
          // from kPensions so that the lookup in ApplyPension finds it.
          row.pension = kRetirement;
          row.retirement = pem.DateOf(pem_from);
        }
      } else {
        // The same field p12 serves as the start of either right; the code decides which cell
        // receives it.
        row.pension = Code(CharAt(pp.Text(p39), 5));
        if (row.pension == "1") row.retirement = pp.DateOf(p12);
        if (row.pension == "2") row.pension_from = pp.DateOf(p12);
      }
      // Leaves the visitor for this person only; the walk goes on with the next.
      if (row.degree == "0" && row.pension == "0") return;
      // Done before ApplyDegree, which keeps the end as it is for an employee with a period or an
      // unknown code.
      if (row.degree != "0" && IsEmptyCell(row.to)) row.to = kOpenEnd;
    } else {
      holder_birth = up.DateOf(p19);
      // A holder without a contract in um has no title to read the codes from, so no row is made.
      if (!host::SeekWhole(um, um_holder, person.lpp_u())) return;
      // The first contract decides.
      const std::string title = um.Text(p35);
      // In this title the degree is the sixth character and the pension right the fifth: "011012"
      // gives degree "2" (Umiarkowany) and right "1" (Prawo do emerytury).
      row.degree = Code(CharAt(title, 6));
      row.pension = Code(CharAt(title, 5));
      if (row.degree == "0" && row.pension == "0") return;
    }
    ApplyDegree(row, employee, holder_birth);
    ApplyPension(row, employee, holder_birth);

    frame.NewRow();
    frame.Cell(1) = "PracownikFirmy";
    frame.Cell(2) = person.nr();
    const Degree* d = Find(kDegrees, row.degree);
    frame.Cell(3) = d ? d->text : row.degree;
    frame.Cell(4) = AsText(row.from);
    frame.Cell(5) = AsText(row.to);
    const Pension* p = Find(kPensions, row.pension);
    frame.Cell(6) = p ? p->text : row.pension;
    frame.Cell(7) = AsText(row.retirement);
    frame.Cell(9) = AsText(row.pension_from);
    frame.Cell(10) = AsText(row.pension_to);
    frame.StoreRow();
  });
  return frame.Finish();
}

}  // namespace zyl::enova
