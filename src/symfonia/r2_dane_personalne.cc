#include "symfonia/r2_dane_personalne.h"

#include <iterator>
#include <memory>
#include <string>

#include "host/catalog.h"
#include "host/dates.h"
#include "host/table/table.h"
#include "host/texts.h"
#include "host/txt_file.h"
#include "selection/alias_closer.h"
#include "selection/kvo_prc.h"

namespace zyl::symfonia {
namespace {

// Where a field's value comes from.
enum class Rule {
  kEmpty,         // always empty
  kLiteral,       // arg is the text
  kMember,        // arg names a member of the person record
  kName,          // PL_1 of the field arg
  kField,         // the field arg as stored
  kDate,          // the date field arg, DTOPP with "-", never quoted
  kSex,           // the field arg through kSexes
  kDocumentKind,  // the field arg through kDocumentKinds
};

struct Cell {
  Rule rule;
  const char* arg;
};

constexpr Cell None() { return {Rule::kEmpty, ""}; }
constexpr Cell Literal(const char* text) { return {Rule::kLiteral, text}; }
constexpr Cell Member(const char* member) { return {Rule::kMember, member}; }
constexpr Cell Name(const char* field) { return {Rule::kName, field}; }
constexpr Cell Field(const char* field) { return {Rule::kField, field}; }
constexpr Cell Day(const char* field) { return {Rule::kDate, field}; }
constexpr Cell Sex(const char* field) { return {Rule::kSex, field}; }
constexpr Cell DocumentKind(const char* field) { return {Rule::kDocumentKind, field}; }

// A column's source for an employee (from pp) and a contract holder (up).
struct Sources {
  Cell employee;
  Cell holder;
};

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
static_assert(std::size(kColumns) == 24);

struct Code {
  const char* from;
  const char* to;
};

// Any other value: empty.
constexpr Code kDocumentKinds[] = {
    {"1", "TIN"},
    {"2", "numer ubezpieczenia"},
    {"3", "paszport"},
    {"4", "urzędowy dowód tożsamości"},
    {"8", "inny rodzaj identyfikacji podatkowej"},
    {"9", "inny dokument tożsamości"},
};

// Any other value, the empty one included: "kobieta".
constexpr Code kSexes[] = {
    {"M", "mężczyzna"},
};
constexpr const char kOtherSex[] = "kobieta";

// The register a person is read from. A Pole has blank_field blank or
// pl_field equal to "PL".
struct Register {
  const char* alias;
  host::Table& (*open)();
  const char* key_member;
  const char* blank_field;
  const char* pl_field;
  Cell Sources::*cell;
};

constexpr Register kEmployees = {"pp",   host::OPEN_P, "lpp_p",
                                 "kraj", "kraj_kod",   &Sources::employee};
constexpr Register kHolders = {"up", host::OPEN_UP, "lpp_u", "obyw", "obyw", &Sources::holder};

template <size_t N>
std::string Lookup(const Code (&codes)[N], std::string_view value, std::string_view fallback) {
  for (const Code& code : codes) {
    if (value == code.from) return code.to;
  }
  return std::string(fallback);
}

// Opens the register ordered by number. The catalogue has already checked
// every field the columns read, so a table without one fails here, before
// any line is written.
host::Table& OpenRegister(const Register& reg) {
  host::Table& table = reg.open();
  table.SetOrder("lpp");
  return table;
}

// Stands on the record of number key, else on the blank record past the
// end. The engine's seek matches a prefix, so a number is taken only when it
// equals the key whole; a blank key finds nobody.
void SeekNumber(host::Table& table, const std::string& key) {
  const std::string sought = host::TrimRight(key);
  if (!sought.empty() && table.Seek(sought) && host::TrimRight(table.Text("lpp")) == sought) {
    return;
  }
  table.Goto(0);
}

std::string Quoted(std::string_view value) {
  const std::string text = host::Trim(host::USUN_SPACJE(value));
  if (text.empty()) return "";
  std::string field = "\"";
  for (char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  field += '"';
  return field;
}

std::string FieldText(const Cell& cell, const selection::Person& person, const host::Table& table) {
  switch (cell.rule) {
    case Rule::kEmpty:
      return "";
    case Rule::kLiteral:
      return Quoted(cell.arg);
    case Rule::kMember:
      return Quoted(person.Member(cell.arg).TextOr());
    case Rule::kName:
      return Quoted(host::PL_1(table.Text(cell.arg)));
    case Rule::kField:
      return Quoted(table.Text(cell.arg));
    case Rule::kDate:
      return host::DTOPP(table.DateOf(cell.arg), "-");
    case Rule::kSex:
      return Quoted(Lookup(kSexes, host::Trim(table.Text(cell.arg)), kOtherSex));
    case Rule::kDocumentKind:
      return Quoted(Lookup(kDocumentKinds, host::Trim(table.Text(cell.arg)), ""));
  }
  return "";
}

std::string PersonLine(const selection::Person& person, const Register& reg,
                       const host::Table& table) {
  const bool pole = host::Trim(table.Text(reg.blank_field)).empty() ||
                    host::Trim(table.Text(reg.pl_field)) == "PL";
  std::string line;
  for (const Column& column : kColumns) {
    if (&column != kColumns) line += ';';
    line += FieldText((pole ? column.pole : column.foreigner).*reg.cell, person, table);
  }
  return line;
}

std::string HeaderLine() {
  std::string line;
  for (const Column& column : kColumns) {
    if (&column != kColumns) line += ';';
    line += column.header;
  }
  return line;
}

}  // namespace

bool R2_DANE_PERSONALNE(const host::Array& list, std::string_view folder) {
  selection::AliasCloser close_pp(kEmployees.alias);
  selection::AliasCloser close_up(kHolders.alias);
  host::Table& pp = OpenRegister(kEmployees);
  host::Table& up = OpenRegister(kHolders);

  // Written aside and renamed when whole: an error leaves no partial file
  // and an older file of this name untouched.
  std::unique_ptr<host::TXT_FILE> file =
      host::TXT_FILE::Create(std::string(folder) + kR2PersonalFile);
  file->writeln(HeaderLine());
  for (const host::Value& element : list) {
    const selection::Person person(element.object());
    if (!person.ok()) continue;
    const bool employee = !host::Trim(person.lpp_p()).empty();
    const Register& reg = employee ? kEmployees : kHolders;
    host::Table& table = employee ? pp : up;
    SeekNumber(table, person.Member(reg.key_member).TextOr());
    file->writeln(PersonLine(person, reg, table));
  }
  file->close();
  return true;
}

}  // namespace zyl::symfonia
