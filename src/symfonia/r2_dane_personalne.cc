/*
 * Writes the personal-data file, one line for each person marked ok. A constant table gives every
 * column four sources, by Pole or foreigner and by employee or holder, and RegisterLines binds
 * them to the fields of one register. For each person the main loop picks the register, moves its
 * table to his record and lets the matching RegisterLines read it. Line takes the table as it
 * stands, so the seek has to precede it.
 */
#include "symfonia/r2_dane_personalne.h"

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "host/base/csv_quote.h"
#include "host/lib/catalog.h"
#include "host/lib/dates.h"
#include "host/lib/texts.h"
#include "host/lib/txt_file.h"
#include "host/table/table.h"
#include "selection/alias_closer.h"
#include "selection/kvo_prc.h"
#include "selection/register_columns.h"

namespace zyl::symfonia {
namespace {

using selection::Cell;
using selection::Code;
using selection::Coded;
using selection::CodeTable;
using selection::Day;
using selection::Field;
using selection::Literal;
using selection::Member;
using selection::Name;
using selection::None;
using selection::Sources;

// Any other value: empty.
constexpr Code kDocumentKindCodes[] = {
    {"1", "TIN"},
    {"2", "numer ubezpieczenia"},
    {"3", "paszport"},
    {"4", "urzędowy dowód tożsamości"},
    {"8", "inny rodzaj identyfikacji podatkowej"},
    {"9", "inny dokument tożsamości"},
};
constexpr CodeTable kDocumentKinds = {kDocumentKindCodes, ""};

// Any other value, the empty one included: "kobieta".
constexpr Code kSexCodes[] = {
    {"M", "mężczyzna"},
};
constexpr CodeTable kSexes = {kSexCodes, "kobieta"};

// The cell keeps the address of the code table, so the table must live as long as the cell;
// kSexes, at namespace scope, does.
constexpr Cell Sex(const char* field) { return Coded(field, kSexes); }
constexpr Cell DocumentKind(const char* field) { return Coded(field, kDocumentKinds); }

// Each Sources lists the pp cell first and the up cell second. The order matters because one field
// name can mean different things in the two registers: p10 feeds "Imię ojca" from pp but "PESEL"
// from up.
struct Column {
  const char* header;
  Sources pole;
  Sources foreigner;
};

// The file's columns, in order.
constexpr Column kColumns[] = {
    {"Identyfikator", {Member("nr"), Member("nr")}, {Member("nr"), Member("nr")}},
    {"Nazwisko",
     {Member("nazwisko"), Member("nazwisko")},
     {Member("nazwisko"), Member("nazwisko")}},
    {"Imię", {Member("imie"), Member("imie")}, {Member("imie"), Member("imie")}},
    {"Drugie imię", {Name("p9"), Name("p16")}, {Name("p9"), Name("p16")}},
    {"Nazwisko rodowe", {Name("p38"), Name("p14")}, {Name("p38"), Name("p14")}},
    {"Imię ojca", {Name("p10"), Name("p17")}, {Name("p10"), Name("p17")}},
    {"Imię matki", {Name("p11"), Name("p18")}, {Name("p11"), Name("p18")}},
    {"Nazwisko rodowe matki", {None(), None()}, {None(), None()}},
    {"Data urodzenia", {Day("p12"), Day("p19")}, {Day("p12"), Day("p19")}},
    {"Miejsce urodzenia", {Field("p13"), Field("p20")}, {Field("p13"), Field("p20")}},
    {"NIP", {Field("nip"), Field("nip")}, {Field("nip"), Field("nip")}},
    {"PESEL", {Field("p6"), Field("p10")}, {Field("p6"), Field("p10")}},
    {"Seria i nr DO", {Field("p36"), Field("nr_dok_t")}, {None(), None()}},
    {"Organ wydający DO", {None(), None()}, {None(), None()}},
    {"Narodowość", {Literal("Polska"), Literal("Polska")}, {Field("kraj_kod"), Field("obyw")}},
    {"Obywatelstwo", {Literal("Polskie"), Literal("Polskie")}, {Field("kraj_kod"), Field("obyw")}},
    {"Paszport", {None(), None()}, {None(), None()}},
    {"Płeć", {Sex("p37"), Sex("p9")}, {Sex("p37"), Sex("p9")}},
    {"Stan cywilny", {None(), None()}, {None(), None()}},
    {"Cudzoziemiec",
     {Literal("nie"), Literal("nie")},
     {Literal("karta tymczasowego pobytu"), Literal("karta tymczasowego pobytu")}},
    {"Numer dok lub NIP", {None(), None()}, {Field("nr_id"), Field("nr_id")}},
    {"Rodzaj dokumentu", {None(), None()}, {DocumentKind("rodz_id"), DocumentKind("rodz_id")}},
    {"Kraj wydania", {None(), None()}, {Field("kraj_id"), Field("kraj_id")}},
    {"Data tymczas pobytu", {None(), None()}, {None(), None()}},
};
// Guards the number of columns only; their order and the match of header to source are not
// checked.
static_assert(std::size(kColumns) == 24);

// Who counts as a Pole, per register: country blank or country code "PL".
struct PoleRule {
  const char* country;
  const char* country_code;
};
constexpr PoleRule kEmployeePole = {"kraj", "kraj_kod"};
// One field plays both parts here: a holder whose obyw is blank or "PL" is a Pole, one with "DE"
// is a foreigner.
constexpr PoleRule kHolderPole = {"obyw", "obyw"};

// Quoting comes last, so it works on the text exactly as it will be written.
std::string Quoted(std::string_view value) { return host::CsvQuoted(host::USUN_SPACJE(value)); }

// The file's columns bound to one register: for a Pole and for a foreigner.
class RegisterLines {
 public:
  // Binds the Pole and the foreigner cells alike, so a missing field is reported even when nobody
  // in the list would need it.
  RegisterLines(const selection::Register& reg, const host::Table& table)
      : table_(table),
        pole_rule_(selection::BindFields(table, PoleOf(reg).country, PoleOf(reg).country_code)),
        pole_(Cells(reg, &Column::pole), table),
        foreigner_(Cells(reg, &Column::foreigner), table) {}

  std::string Line(const selection::Person& person) const {
    // Decided afresh for the current record. On the blank record the country reads blank, so a
    // person who was not found gets the Pole's cells: his number and names from the person record,
    // literals such as "Polska", and blank table fields.
    const bool pole = selection::IsPolish(table_, pole_rule_.pos[0], pole_rule_.pos[1]);
    const selection::BoundCells& cells = pole ? pole_ : foreigner_;
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) {
      // Empty cells keep their separator, so 24 cells always give 23 separators and later columns
      // do not shift.
      if (i > 0) line += ';';
      const host::Value value = cells.Value(i, person);
      // Dates are digits and separators: never quoted.
      line += value.is_date() ? host::DTOPP(value.date(), "-") : Quoted(value.text());
    }
    return line;
  }

 private:
  static const PoleRule& PoleOf(const selection::Register& reg) {
    return reg.source == selection::SourceRegister::kEmployees ? kEmployeePole : kHolderPole;
  }
  // The member pointer picks the Pole or foreigner half of a column, and For picks the register:
  // &Column::pole with up gives Field("p10") for "PESEL".
  static std::vector<Cell> Cells(const selection::Register& reg, Sources Column::*which) {
    std::vector<Cell> cells;
    for (const Column& column : kColumns) cells.push_back((column.*which).For(reg));
    return cells;
  }

  const host::Table& table_;
  selection::BoundFields pole_rule_;
  selection::BoundCells pole_;
  selection::BoundCells foreigner_;
};

std::string HeaderLine() {
  std::string line;
  for (const Column& column : kColumns) {
    // Compares addresses to spot the first column, which works only because the loop variable is a
    // reference into kColumns.
    if (&column != kColumns) line += ';';
    // Headers bypass Quoted, so a semicolon inside one would add a column to this line.
    line += column.header;
  }
  return line;
}

}  // namespace

bool R2_DANE_PERSONALNE(const host::Array& list, std::string_view folder) {
  // Both closers exist before the first table is opened, so a failure in opening the second still
  // closes the first. Being declared first they are also destroyed last, after the objects that
  // refer to the tables.
  selection::AliasCloser close_pp(selection::kEmployeeRegister.alias);
  selection::AliasCloser close_up(selection::kHolderRegister.alias);
  host::Table& pp = selection::OpenRegister(selection::kEmployeeRegister);
  host::Table& up = selection::OpenRegister(selection::kHolderRegister);
  // Bound before the file is created, so a missing field ends the export with no output begun.
  const RegisterLines employee_lines(selection::kEmployeeRegister, pp);
  const RegisterLines holder_lines(selection::kHolderRegister, up);

  // Written aside and renamed when whole: an error leaves no partial file
  // and an older file of this name untouched.
  std::unique_ptr<host::TXT_FILE> file =
      host::TXT_FILE::Create(std::string(folder) + kR2PersonalFile);
  // Written whatever the list holds: with nobody marked ok the file consists of this line alone.
  file->writeln(HeaderLine());
  for (const host::Value& element : list) {
    const selection::Person person(element.object());
    if (!person.ok()) continue;
    const selection::Register& reg = selection::RegisterOf(person);
    const bool employee = reg.source == selection::SourceRegister::kEmployees;
    // The result is not needed, but the move is: a person who was not found must be read from the
    // blank record, not from the one left by the person before him.
    selection::SeekPersonRecord(employee ? pp : up, reg, person);
    // The same flag chooses the table above and the bound lines here, so the line is read from the
    // table that was just moved.
    file->writeln((employee ? employee_lines : holder_lines).Line(person));
  }
  file->close();
  return true;
}

}  // namespace zyl::symfonia
