/*
 * Builds the sheet of earlier employments from the period fields of p_ukalk.dbf.
 * MAKE_ENOVA_OKRESY_ZATR opens that table as puk, checks that its field count covers the period
 * positions, then takes the persons in list order: one seek by lpp_p, then a pass over kPeriods
 * that stores a row in SheetFrame for each complete period. The fields are read by position, so
 * kPeriods must match the table's layout.
 */
#include "enova/okresy_zatr.h"

#include "host/base/error.h"
#include "host/lib/catalog.h"
#include "host/lib/texts.h"
#include "host/runtime/qsys.h"
#include "host/table/key_walk.h"
#include "selection/alias_closer.h"
#include "selection/kvo_prc.h"

namespace zyl::enova {
namespace {

constexpr ColumnSpec kColumns[] = {
    {"Class", "C20"},           {"Okres.Od", "D"},       {"Okres.Do", "D"},
    {"Pracownik:Class", "C20"}, {"Pracownik:Kod", "C4"}, {"Typ", "C20"},
    {"Nazwa", "C40"},           {"Adres1", "C1"},        {"Adres2", "C1"},
};

// The eight periods of a record by field position: start, end, employer.
struct PeriodFields {
  int start, end, employer;
};
constexpr PeriodFields kPeriods[] = {
    {5, 6, 7},    {8, 9, 10},   {11, 12, 13}, {14, 15, 16},
    {17, 18, 19}, {20, 21, 22}, {23, 24, 25}, {26, 27, 28},
};

}  // namespace

ColumnArray MAKE_ENOVA_OKRESY_ZATR(const host::Array& persons) {
  SheetFrame frame(kColumns, "okresy zatrudnienia");
  selection::AliasCloser close_puk("puk");
  host::Table& puk = host::OTWORZ(host::FirmFolder(), "p_ukalk.dbf", "puk", "lpp_p");
  // The last entry holds the highest position of the list, 28, so this one test covers the
  // positions of all the entries before it.
  if (puk.FieldCount() < kPeriods[std::size(kPeriods) - 1].employer) {
    throw host::HostError("W tabeli " + puk.path() + " brak pól okresów zatrudnienia");
  }
  const int key = puk.RequireField("lpp_p");

  for (const host::Value& item : persons) {
    const selection::Person person(item.object());
    if (!SheetTakesPerson(person, true)) continue;
    // Only the record the search lands on is read.
    if (!host::SeekWhole(puk, key, person.lpp_p())) continue;
    for (const PeriodFields& p : kPeriods) {
      const host::Date start = puk.DateOf(p.start), end = puk.DateOf(p.end);
      // One missing date drops the period; the later periods of the same record are still tried.
      if (start.empty() || end.empty()) continue;
      const std::string employer = puk.Text(p.employer);
      frame.NewRow();
      frame.Cell(1) = "HistoriaZatrudnienia";
      frame.Cell(2) = start;
      frame.Cell(3) = end;
      frame.Cell(4) = "PracownikFirmy";
      frame.Cell(5) = person.nr();
      frame.Cell(6) = "Zatrudnienie";
      // A name of blanks only counts as missing and becomes "Firma". Cells 8 and 9 keep the empty
      // text from NewRow.
      frame.Cell(7) = host::Trim(employer).empty() ? std::string("Firma") : employer;
      frame.StoreRow();
    }
  }
  return frame.Finish();
}

}  // namespace zyl::enova
