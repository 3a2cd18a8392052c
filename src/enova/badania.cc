// The twins differ only in the row of kTwins; one builder serves both.
#include "enova/badania.h"

#include "enova/enova_files.h"
#include "host/lib/catalog.h"
#include "host/lib/texts.h"
#include "selection/alias_closer.h"
#include "selection/kvo_prc.h"

namespace zyl::enova {
namespace {

struct Twin {
  const char* sheet;       // for messages; the driver names the stored sheet
  const char* definition;  // column 3
  const char* definition_type;
  const char* date_field;  // of pp, column 4
};
constexpr Twin kMedical = {NameOf(Delivery::kBadania), "Okresowe", "C10", "p66"};
constexpr Twin kSafety = {NameOf(Delivery::kBhp), "Szkolenie BHP", "C20", "p67"};

ColumnArray BuildDatedSheet(const host::Array& persons, const Twin& twin) {
  const ColumnSpec columns[] = {
      {"Pracownik:Class", "C20"},
      {"Pracownik:Kod", "C4"},
      {"Definicja:Nazwa", twin.definition_type},
      {"Termin", "D"},
      {"Data", "D"},
      {"NastępneTermin", "D"},
  };
  SheetFrame frame(columns, twin.sheet);
  selection::AliasCloser close_pp("pp");
  host::Table& pp = host::OPEN_P();
  pp.SetOrder("lpp");
  const int date_field = pp.RequireField(twin.date_field);

  for (const host::Value& item : persons) {
    const selection::Person person(item.object());
    if (!SheetTakesPerson(person, true) || !SeekRegister(person)) continue;
    const host::Date date = pp.DateOf(date_field);
    if (date.empty()) continue;
    frame.NewRow();
    frame.Cell(1) = "PracownikFirmy";
    frame.Cell(2) = person.nr();
    frame.Cell(3) = twin.definition;
    frame.Cell(4) = date;
    frame.StoreRow();
  }
  return frame.Finish();
}

}  // namespace

ColumnArray MAKE_ENOVA_BADANIA_LEKARSKIE(const host::Array& persons) {
  return BuildDatedSheet(persons, kMedical);
}

ColumnArray MAKE_ENOVA_BHP(const host::Array& persons) { return BuildDatedSheet(persons, kSafety); }

}  // namespace zyl::enova
