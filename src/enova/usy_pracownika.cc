/*
 * Pairs each person with a tax office in a single pass: for every visited person the office number
 * is sought in usa, and a row is stored only when number, record and code all pass. Persons
 * sharing an office each get their own row.
 */
#include "enova/usy_pracownika.h"

#include <string>

#include "enova/enova_files.h"
#include "enova/person_registers.h"
#include "host/base/near_zero.h"
#include "host/lib/catalog.h"
#include "host/lib/texts.h"
#include "host/table/key_walk.h"
#include "selection/alias_closer.h"
#include "selection/kvo_prc.h"

namespace zyl::enova {
namespace {

constexpr ColumnSpec kColumns[] = {
    {"Class", "C15"},
    {"Kod", "C4"},
    {"Last.Podatki.UrzadSkarbowy:Class", "C15"},
    {"Last.Podatki.UrzadSkarbowy:Kod", "C5"},
};

// An office code that reads as a number below 0.000001 (as "0000") names no
// office the person can be given.
bool CodeReadsAsZero(const std::string& code) {
  // "0471" is false at the 4, while "00A1", "A12" and an empty code are true, since no nonzero
  // digit comes before the end or the first other character.
  for (char c : host::Trim(code)) {
    if (c < '0' || c > '9') break;
    if (c != '0') return false;
  }
  return true;
}

}  // namespace

ColumnArray MAKE_ENOVA_USY_PRACOWNIKA(const host::Array& persons) {
  SheetFrame frame(kColumns, NameOf(Delivery::kUrzadPracownika));
  selection::AliasCloser close_usa("usa");
  host::Table& usa = host::OPEN_US();
  const PersonRegisters registers;
  const int nr = usa.RequireField("nr"), kod = usa.RequireField("kod_us");
  const int p22 = registers.pp().RequireField("p22"), p32 = registers.up().RequireField("p32");

  registers.ForEachPerson(persons, [&](const PersonRegisters::Visit& at) {
    const double office = at.record.Number(at.employee ? p22 : p32);
    // The return leaves only this visit, and the walk goes on with the next person. The unset test
    // comes first, so number 0 is never sought.
    if (!host::IsSet(office) || !host::SeekNumber(usa, nr, office)) return;
    const std::string code = usa.Text(kod);
    if (CodeReadsAsZero(code)) return;
    frame.NewRow();
    frame.Cell(1) = "PracownikFirmy";
    frame.Cell(2) = at.person.nr();
    frame.Cell(3) = "UrzadSkarbowy";
    frame.Cell(4) = code;
    frame.StoreRow();
  });
  return frame.Finish();
}

}  // namespace zyl::enova
