#include "symfonia/r2_dane_personalne.h"

#include <iterator>
#include <memory>
#include <string>

#include "host/catalog.h"
#include "host/csv_quote.h"
#include "host/dates.h"
#include "host/table/table.h"
#include "host/texts.h"
#include "host/txt_file.h"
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

constexpr Cell Sex(const char* field) { return Coded(field, kSexes); }
constexpr Cell DocumentKind(const char* field) { return Coded(field, kDocumentKinds); }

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

// Who counts as a Pole, per register: blank_field blank or pl_field "PL".
struct PoleRule {
  const char* blank_field;
  const char* pl_field;
};
constexpr PoleRule kEmployeePole = {"kraj", "kraj_kod"};
constexpr PoleRule kHolderPole = {"obyw", "obyw"};

std::string Quoted(std::string_view value) { return host::CsvQuoted(host::USUN_SPACJE(value)); }

std::string FieldText(const Cell& cell, const selection::Person& person, const host::Table& table) {
  const host::Value value = selection::CellValue(cell, person, table);
  // Dates are digits and separators: never quoted.
  return value.is_date() ? host::DTOPP(value.date(), "-") : Quoted(value.text());
}

std::string PersonLine(const selection::Person& person, const selection::Register& reg,
                       const host::Table& table) {
  const PoleRule& rule =
      reg.source == selection::SourceRegister::kEmployees ? kEmployeePole : kHolderPole;
  const bool pole = host::Trim(table.Text(rule.blank_field)).empty() ||
                    host::Trim(table.Text(rule.pl_field)) == "PL";
  std::string line;
  for (const Column& column : kColumns) {
    if (&column != kColumns) line += ';';
    line += FieldText((pole ? column.pole : column.foreigner).For(reg), person, table);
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
  selection::AliasCloser close_pp(selection::kEmployeeRegister.alias);
  selection::AliasCloser close_up(selection::kHolderRegister.alias);
  host::Table& pp = selection::OpenRegister(selection::kEmployeeRegister);
  host::Table& up = selection::OpenRegister(selection::kHolderRegister);

  // Written aside and renamed when whole: an error leaves no partial file
  // and an older file of this name untouched.
  std::unique_ptr<host::TXT_FILE> file =
      host::TXT_FILE::Create(std::string(folder) + kR2PersonalFile);
  file->writeln(HeaderLine());
  for (const host::Value& element : list) {
    const selection::Person person(element.object());
    if (!person.ok()) continue;
    const selection::Register& reg = selection::RegisterOf(person);
    host::Table& table = reg.source == selection::SourceRegister::kEmployees ? pp : up;
    selection::SeekPersonRecord(table, reg, person);
    file->writeln(PersonLine(person, reg, table));
  }
  file->close();
  return true;
}

}  // namespace zyl::symfonia
