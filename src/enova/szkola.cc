/*
 * Turns the education code of each employee into at most one row of the school sheet. The builder
 * opens pp under its lpp order, seeks each person that SheetTakesPerson accepts and looks the
 * normalized code up in a fixed table. A code outside that table gives no row. Rows gather in the
 * SheetFrame, and Finish creates the work table from them.
 */
#include "enova/szkola.h"

#include <cstdio>

#include "enova/enova_files.h"
#include "host/lib/catalog.h"
#include "host/lib/texts.h"
#include "selection/alias_closer.h"
#include "selection/kvo_prc.h"

namespace zyl::enova {
namespace {

constexpr ColumnSpec kColumns[] = {
    {"Class", "C15"},        {"Okres.Od", "C1"}, {"Okres.Do", "C1"}, {"Pracownik:Class", "C15"},
    {"Pracownik:Kod", "C4"}, {"Typ", "C15"},     {"Nazwa", "C25"},   {"Adres1", "C1"},
    {"Adres2", "C1"},        {"Szkoła", "C35"},
};

struct School {
  const char* code;
  const char* name;
  const char* kind;
};
// Codes are compared as texts, so they must have the two-digit form EducationCode gives: "07"
// matches, "7" would not.
constexpr School kSchools[] = {
    {"01", "Studia doktoranckie", "SzkołaWyższa"},
    {"02", "Uniwersytet/Politechnika", "SzkołaWyższa"},
    {"03", "Szkoła licencjacka", "SzkołaPolicealna"},
    {"04", "Studium policealne", "SzkołaPolicealna"},
    {"05", "Liceum zawodowe", "ŚredniaSzkołaZawodowa"},
    {"06", "Liceum ogólnokształcące", "ŚredniaSzkołaOgólnokształcąca"},
    {"07", "Szkoła zasadnicza", "ZasadniczaSzkołaZawodowa"},
    {"08", "Gimnazjum", "Inna"},
    {"09", "Szkoła podstawowa", "Inna"},
};

const School* SchoolOf(const std::string& code) {
  for (const School& s : kSchools) {
    if (code == s.code) return &s;
  }
  return nullptr;
}

}  // namespace

std::string EducationCode(std::string_view p114) {
  long n = 0;
  for (char c : host::Trim(p114)) {
    // Stops at the first non-digit, so "7a" gives 7. The size test lets n reach 10000009 at most,
    // which cannot overflow and fits the buffer below.
    if (c < '0' || c > '9' || n > 1000000) break;
    n = n * 10 + (c - '0');
  }
  char code[16];
  std::snprintf(code, sizeof code, "%02ld", n);
  return code;
}

ColumnArray MAKE_ENOVA_SZKOLA(const host::Array& persons) {
  SheetFrame frame(kColumns, NameOf(Delivery::kSzkola));
  selection::AliasCloser close_pp("pp");
  host::Table& pp = host::OPEN_P();
  pp.SetOrder("lpp");
  const int p114 = pp.RequireField("p114");

  for (const host::Value& item : persons) {
    const selection::Person person(item.object());
    if (!SheetTakesPerson(person, true)) continue;
    SeekRegister(person);  // a miss reads a blank code: no school
    const School* school = SchoolOf(EducationCode(pp.Text(p114)));
    if (school == nullptr) continue;
    frame.NewRow();
    // Cells 2, 3, 8 and 9 stay as NewRow left them, so StoreRow keeps nothing for them.
    frame.Cell(1) = "UkonczonaSzkola";
    frame.Cell(4) = "PracownikFirmy";
    frame.Cell(5) = person.nr();
    frame.Cell(6) = "Wyksztalcenie";
    frame.Cell(7) = school->name;
    frame.Cell(10) = school->kind;
    frame.StoreRow();
  }
  return frame.Finish();
}

}  // namespace zyl::enova
