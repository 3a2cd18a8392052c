/*
 * Writes one row of tax-cost kind and factor for each employee taken from the list. The builder
 * opens pa in order "ppp", seeks each employee's number there, and CostKindOf turns the p8 code of
 * that record into the two values that SheetFrame stores.
 */
#include "enova/podatki_koszty.h"

#include "enova/enova_files.h"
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
    {"Last.Podatki.KosztyRodzaj", "C15"},
    {"Last.Podatki.KosztyMnoznik", "N10.2"},
};

// Kinds of tax-deductible costs by pa.p8; any other value is the first.
struct CostKind {
  const char* p8;
  const char* kind;
  double factor;
};
constexpr CostKind kStandardCosts = {"", "JedenStosPracy", 1};
constexpr CostKind kCostKinds[] = {
    {"2", "JedenStos25", 1.25},
};

const CostKind& CostKindOf(const std::string& p8) {
  for (const CostKind& k : kCostKinds) {
    if (p8 == k.p8) return k;
  }
  return kStandardCosts;
}

}  // namespace

ColumnArray MAKE_ENOVA_PODATKI_KOSZTY(const host::Array& persons) {
  SheetFrame frame(kColumns, NameOf(Delivery::kPodatkiKoszty));
  // Declared before the table is opened, so pa is closed on every way out, an exception included.
  selection::AliasCloser close_pa("pa");
  host::Table& pa = host::OPEN_PA();
  pa.SetOrder("ppp");
  const int lpp_p = pa.RequireField("lpp_p"), p8 = pa.RequireField("p8");

  for (const host::Value& item : persons) {
    const selection::Person person(item.object());
    if (!SheetTakesPerson(person, true)) continue;
    // Without history the blank record gives the defaults.
    host::SeekWhole(pa, lpp_p, person.lpp_p());
    // The codes are compared exactly, hence the trim: "2 " becomes "2" and gives JedenStos25 with
    // 1.25, while "1" or an empty code gives JedenStosPracy with 1.
    const CostKind& costs = CostKindOf(host::Trim(pa.Text(p8)));
    frame.NewRow();
    frame.Cell(1) = "PracownikFirmy";
    frame.Cell(2) = person.nr();
    frame.Cell(3) = costs.kind;
    frame.Cell(4) = costs.factor;
    frame.StoreRow();
  }
  return frame.Finish();
}

}  // namespace zyl::enova
