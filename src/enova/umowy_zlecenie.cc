/*
 * Turns civil contracts into sheet rows, one for each um record found under a person's holder
 * numbers. The builder opens um, sets its order, resolves the field positions once and walks the
 * records holder by holder. It fills the constant cells and the person number itself, while
 * FillContract derives the others from the record um stands on. Rows collect in the SheetFrame
 * until Finish writes them.
 */
#include "enova/umowy_zlecenie.h"

#include <algorithm>

#include "enova/contract_id.h"
#include "enova/enova_files.h"
#include "host/base/near_zero.h"
#include "host/lib/catalog.h"
#include "host/lib/dates.h"
#include "host/lib/texts.h"
#include "host/table/key_walk.h"
#include "selection/alias_closer.h"
#include "selection/kvo_prc.h"

namespace zyl::enova {
namespace {

constexpr ColumnSpec kColumns[] = {
    {"Class", "C10"},
    {"Pracownik:Kod", "C4"},
    {"Data", "D"},
    {"Wydzial:Kod", "C5"},
    {"Seria", "C2"},
    {"Opis", "C150"},
    {"Tytul", "C30"},
    {"Okres", "C30"},
    {"Wartosc", "N12.2"},
    {"Element:Nazwa", "C50"},
    {"RodzajRozliczenia", "C20"},
    {"Ubezpieczenia.Tyub4:Kod", "C10"},
    {"Ubezpieczenia.ObowiazkoweOd", "D"},
    {"Ubezpieczenia.Emerytalne.Obowiazkowe", "L"},
    {"Ubezpieczenia.Rentowe.Obowiazkowe", "L"},
    {"Ubezpieczenia.Wypadkowe.Obowiazkowe", "L"},
    {"Features.Id", "N10"},
};

// The code lists of the income elements: a row matches when its list holds
// the comma-wrapped code; the last row (no list) takes every other code.
struct Element {
  const char* codes;
  const char* name;
  // nullptr when the cost percentage makes no difference to the name.
  const char* name_high_costs;  // for a cost percentage of 40 and above
};
// The catch-all row must stay last, because FindElement takes the first row that matches and an
// empty list matches any code.
constexpr Element kPit11Elements[] = {
    {",14,", "PIT-11.5.Kontrakt menedżerski", nullptr},
    {",11,9,10,", "PIT-11.5.Udział w organach stanowiących", nullptr},
    {",12,", "PIT-11.6.Umowa zlecenia (20% k.u.)", nullptr},
    {",13,", "PIT-11.5.Umowa o dzieło (20% k.u.)", "PIT-11.5.Umowa o dzieło (50% k.u.)"},
    {",15,", "PIT-11.8.Prawa autorskie i inne prawa", nullptr},
    {"", "IFT-1.9.Inne dochody", nullptr},
};
// Position numbers of this sheet's own, not the payroll list's.
constexpr Element kPit8aElements[] = {
    {",1,", "PIT-8A.02.Wygrane w konkursach, grach", nullptr},
    {",2,", "PIT-8A.03.Świadczenia pieniężne,zapomogi", nullptr},
    {",6,", "PIT-8A.12.Odsetki od pożyczek", nullptr},
    {",8,", "PIT-8A.15.Dywidendy, inne przychody", nullptr},
    {"", "PIT-8A.26.Inne należności", nullptr},
};
constexpr double kHighCostPercent = 40;

template <size_t N>
const char* FindElement(const Element (&rows)[N], const std::string& code, double cost_percent) {
  // The commas make the match whole: "1" becomes ",1," and is not found in ",11,9,10,", while "9"
  // is. An empty code becomes ",,", which none of the lists holds, so it gets the last row's name.
  const std::string wrapped = "," + code + ",";
  for (const Element& row : rows) {
    if (*row.codes == '\0' || std::string_view(row.codes).find(wrapped) != std::string::npos) {
      return row.name_high_costs && cost_percent >= kHighCostPercent ? row.name_high_costs
                                                                     : row.name;
    }
  }
  // Reached only for a table without an empty list; both tables above return from inside the loop.
  return rows[N - 1].name;
}

// Accepts a T at any place in the text, unlike Flag, which wants the trimmed field to be exactly
// "T".
bool HasT(std::string_view text) { return text.find('T') != std::string_view::npos; }

// The title of a contract without one, from its insurance flags.
const char* InsuranceTitle(const std::string& p20, const std::string& p21, const std::string& p24) {
  // Joining the two fields makes a T in either one enough. p24 counts only when both lack it.
  if (HasT(p20 + p21)) return "WSZYSTKIE UBEZPIECZENIA";
  if (HasT(p24)) return "TYLKO ZDROWOTNA";
  return "BRAK UBEZPIECZEŃ";
}

// "start..end"; an end before the start shows the start on both sides.
std::string PeriodText(host::Date start, host::Date end) {
  // Either side may be missing: no start gives "..end", no end gives "start..", and neither gives
  // just "..".
  std::string text = start.empty() ? ".." : host::D2ENOVA(start) + "..";
  if (!end.empty()) text += host::D2ENOVA(std::max(start, end));
  return text;
}

const char* Flag(const std::string& field) { return host::Trim(field) == "T" ? "True" : "False"; }

// The contract fields, resolved once.
struct UmFields {
  int holder, p4, p5, p6, p7, p8, p9, p10, p14, p18, p19, p20, p21, p23, p24, p34, p35, p41;
  explicit UmFields(const host::Table& um)
      : holder(um.RequireField("lpp_up")),
        p4(um.RequireField("p4")),
        p5(um.RequireField("p5")),
        p6(um.RequireField("p6")),
        p7(um.RequireField("p7")),
        p8(um.RequireField("p8")),
        p9(um.RequireField("p9")),
        p10(um.RequireField("p10")),
        p14(um.RequireField("p14")),
        p18(um.RequireField("p18")),
        p19(um.RequireField("p19")),
        p20(um.RequireField("p20")),
        p21(um.RequireField("p21")),
        p23(um.RequireField("p23")),
        p24(um.RequireField("p24")),
        p34(um.RequireField("p34")),
        p35(um.RequireField("p35")),
        p41(um.RequireField("p41")) {}
};

// Reads the current record of um and does not move it, so the caller must have placed um on the
// contract. Cells 1, 2, 4, 5 and 11 are left to the caller.
void FillContract(SheetFrame& frame, const host::Table& um, const UmFields& f) {
  const host::Date start = um.DateOf(f.p5);
  const host::Date signed_on = um.DateOf(f.p41);
  // Without a date in p41 the contract's start stands in for it.
  frame.Cell(3) = signed_on.empty() ? start : signed_on;
  // An empty line keeps its blank: the three lines stay in their places.
  frame.Cell(6) =
      host::Trim(um.Text(f.p7)) + " " + host::Trim(um.Text(f.p8)) + " " + host::Trim(um.Text(f.p9));
  const std::string title = host::Trim(um.Text(f.p4));
  frame.Cell(7) = title.empty()
                      ? std::string(InsuranceTitle(um.Text(f.p20), um.Text(f.p21), um.Text(f.p24)))
                      : title;
  frame.Cell(8) = PeriodText(start, um.DateOf(f.p6));
  const double amount = um.Number(f.p34);
  // An amount that does not count as set is stored as the empty text, which leaves the field
  // blank.
  frame.Cell(9) = host::IsSet(amount) ? host::Value(amount) : host::Value("");
  frame.Cell(10) =
      ContractElementName(um.Text(f.p10), um.Text(f.p18), um.Text(f.p19), um.Number(f.p14));
  // The text is cut before any trimming, so leading blanks would count among the four characters.
  // A shorter text is taken whole.
  frame.Cell(12) = um.Text(f.p35).substr(0, 4);
  frame.Cell(13) = start;
  frame.Cell(14) = Flag(um.Text(f.p20));
  frame.Cell(15) = Flag(um.Text(f.p21));
  frame.Cell(16) = Flag(um.Text(f.p23));
  frame.Cell(17) = static_cast<double>(ContractId(um));
}

}  // namespace

std::string ContractElementName(std::string_view p10, std::string_view p18, std::string_view p19,
                                double cost_percent) {
  // Any p10 other than "N", an empty one included, goes to the second table, where the cost
  // percentage has no effect because its rows carry no high-cost name.
  if (host::Trim(p10) == "N") return FindElement(kPit11Elements, host::Trim(p18), cost_percent);
  return FindElement(kPit8aElements, host::Trim(p19), cost_percent);
}

ColumnArray MAKE_ENOVA_UMOWY_ZLECENIE(const host::Array& persons) {
  SheetFrame frame(kColumns, NameOf(Delivery::kUmowy));
  selection::AliasCloser close_um("um");
  host::Table& um = host::OPEN_UM();
  um.SetOrder("prc");
  // Field positions belong to the open table, so they are resolved after OPEN_UM and reused for
  // all records.
  const UmFields fields(um);

  for (const host::Value& item : persons) {
    const selection::Person person(item.object());
    if (!person.ok() || host::IsBlank(person.lpp_u())) continue;
    for (const std::string& holder : person.tu()) {
      // The walk is given a field and a key but no order, so it runs under the order "prc" set
      // above. It moves um itself, hence nothing inside the loop may reposition that table. A
      // holder number without contracts gives no row.
      for (host::KeyWalk walk(um, fields.holder, holder); walk.Valid(); walk.Next()) {
        frame.NewRow();
        frame.Cell(1) = "Umowa";
        frame.Cell(2) = person.nr();
        frame.Cell(4) = "FIRMA";
        frame.Cell(5) = "ZY";  // the first two letters of "ZYL", cut on purpose
        frame.Cell(11) = "StawkaZaOkres";
        FillContract(frame, um, fields);
        frame.StoreRow();
      }
    }
  }
  return frame.Finish();
}

}  // namespace zyl::enova
