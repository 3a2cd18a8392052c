#include "enova/usy_pracownika.h"

#include <string>

#include "enova/enova_files.h"
#include "host/catalog.h"
#include "host/table/key_walk.h"
#include "host/texts.h"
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
  selection::AliasCloser close_pp("pp");
  host::Table& pp = host::OPEN_P();
  pp.SetOrder("lpp");
  selection::AliasCloser close_up("up");
  host::Table& up = host::OPEN_UP();
  up.SetOrder("lpp");
  const int nr = usa.RequireField("nr"), kod = usa.RequireField("kod_us");
  const int p22 = pp.RequireField("p22"), p32 = up.RequireField("p32");

  for (const host::Value& item : persons) {
    const selection::Person person(item.object());
    if (!SheetTakesPerson(person, false)) continue;
    const bool employee = !host::IsBlank(person.lpp_p());
    SeekRegister(person);
    const double office = employee ? pp.Number(p22) : up.Number(p32);
    if (office < 0.000001 || !host::SeekNumber(usa, nr, office)) continue;
    const std::string code = usa.Text(kod);
    if (CodeReadsAsZero(code)) continue;
    frame.NewRow();
    frame.Cell(1) = "PracownikFirmy";
    frame.Cell(2) = person.nr();
    frame.Cell(3) = "UrzadSkarbowy";
    frame.Cell(4) = code;
    frame.StoreRow();
  }
  return frame.Finish();
}

}  // namespace zyl::enova
