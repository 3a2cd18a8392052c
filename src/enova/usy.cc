/*
 * Lists tax offices in two passes: the persons' registers are first reduced to distinct office
 * numbers, then each number is looked up in usa and becomes one sheet row. The registers live only
 * inside OfficeList, so they are gone before usa is opened.
 */
#include "enova/usy.h"

#include <string>
#include <unordered_set>
#include <vector>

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

// The order matters: Cell(1) to Cell(8) below fill these columns by position.
constexpr ColumnSpec kColumns[] = {
    {"Kod", "C5"},
    {"Nazwa", "C35"},
    {"KodUrzeduSkarbowego", "C4"},
    {"Adres.Miejscowosc", "C35"},
    {"Adres.Ulica", "C35"},
    {"Adres.NrDomu", "C6"},
    {"Adres.KodPocztowy", "N10"},
    {"Adres.Poczta", "C35"},
};

// The office numbers of the selected persons, each once, in first-met
// order; the set answers "already listed" so the walk stays linear.
std::vector<double> OfficeList(const host::Array& persons) {
  // A visit's record comes from pp for an employee and from up otherwise, so the field position
  // must be chosen by the same flag.
  const PersonRegisters registers;
  const int p22 = registers.pp().RequireField("p22"), p32 = registers.up().RequireField("p32");

  std::vector<double> offices;
  std::unordered_set<double> listed;
  registers.ForEachPerson(persons, [&](const PersonRegisters::Visit& at) {
    const double office = at.record.Number(at.employee ? p22 : p32);
    // Numbers 12, 0, 7, 12 give 12, 7: an unset number is dropped, and insert reports false for
    // the second 12.
    if (host::IsSet(office) && listed.insert(office).second) offices.push_back(office);
  });
  return offices;
}

}  // namespace

// Dashes are removed wherever they stand, then reading stops at the first character that is not a
// digit: "12-3a4" becomes "123a4" and gives 123.
double PostalCodeNumber(const std::string& code) {
  std::string digits;
  for (char c : code) {
    if (c != '-') digits += c;
  }
  // Read as the host reads a number: leading digits, leading zeros gone.
  double n = 0;
  for (char c : host::Trim(digits)) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
  }
  return n;
}

ColumnArray MAKE_ENOVA_USY(const host::Array& persons) {
  SheetFrame frame(kColumns, NameOf(Delivery::kUrzedySkarbowe));
  const std::vector<double> offices = OfficeList(persons);

  selection::AliasCloser close_usa("usa");
  host::Table& usa = host::OPEN_US();
  const int nr = usa.RequireField("nr"), kod = usa.RequireField("kod_us"),
            name = usa.RequireField("us"), town = usa.RequireField("us_m"),
            street = usa.RequireField("us_ul"), house = usa.RequireField("us_nrd"),
            postal = usa.RequireField("us_kod");
  for (double office : offices) {
    // An office number without a record in usa gives no row; the test comes before NewRow so that
    // no row is begun for it.
    if (!host::SeekNumber(usa, nr, office)) continue;
    frame.NewRow();
    frame.Cell(1) = usa.Text(kod);
    frame.Cell(2) = usa.Text(name);
    frame.Cell(3) = usa.Text(kod);
    frame.Cell(4) = usa.Text(town);
    frame.Cell(5) = usa.Text(street);
    frame.Cell(6) = usa.Text(house);
    frame.Cell(7) = PostalCodeNumber(usa.Text(postal));
    frame.Cell(8) = usa.Text(town);
    frame.StoreRow();
  }
  return frame.Finish();
}

}  // namespace zyl::enova
