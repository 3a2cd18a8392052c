#include "duno/person_matching.h"

#include <string>
#include <unordered_map>

#include "host/base/near_zero.h"
#include "host/lib/catalog.h"
#include "host/lib/dates.h"
#include "host/lib/kvo_xls.h"
#include "host/lib/texts.h"
#include "host/runtime/dialogs.h"
#include "host/runtime/qsys.h"
#include "host/runtime/runtime.h"
#include "selection/kvo_prc.h"

namespace zyl::duno {
namespace {

// The person workbook's columns.
constexpr int kFirstRow = 3;
constexpr int kNumberColumn = 2;
constexpr int kSurnameColumn = 4;
constexpr int kFirstNameColumn = 5;
constexpr int kPeselColumn = 7;
constexpr int kStatusColumn = 8;

// A register walked for PESELs: its file, alias and fields.
struct Register {
  const char* file;
  const char* alias;
  const char* pesel;
  const char* birth;
  const char* number_member;  // lpp_p or lpp_u
  bool holder;
};
constexpr Register kEmployees = {"p_p.dbf", "pp", "p6", "p12", "lpp_p", false};
constexpr Register kHolders = {"p_up.dbf", "up", "p10", "p19", "lpp_u", true};

// The first list position of every PESEL: the same person the scan of the
// list in order would find first, in time that grows with the list.
using FirstByPesel = std::unordered_map<std::string, size_t>;

// Every record of the register in natural order; returns how many found a
// person.
int MatchRegister(const Register& reg, const FirstByPesel& first, const host::Array& persons) {
  host::Table& table = host::Runtime::Current().tables().Get(reg.alias);
  const int lpp = table.RequireField("lpp");
  const int pesel = table.RequireField(reg.pesel);
  const int birth = table.RequireField(reg.birth);
  int matched = 0;
  for (table.GoTop(); !table.Eof(); table.Skip()) {
    host::LICZNIK();
    auto it = first.find(table.Text(pesel));
    if (it == first.end()) continue;
    selection::Person person(persons[it->second].object());
    person.set(reg.number_member, table.Text(lpp));
    person.set("do_kiedy", host::DO_KIEDY_ZWOLNIONY(table.DateOf(birth), reg.holder));
    ++matched;
  }
  return matched;
}

}  // namespace

bool MatchPersons(host::KVO_XLS& xls, const std::string& path, Matching* out) {
  if (!xls.open(path)) {
    xls.close();
    return false;
  }
  host::Array& persons = out->persons;
  host::LICZNIK(125, "Czytanie pracownikow");
  // A cell past the sheet's last row reads as 0, so the list always ends.
  for (int row = kFirstRow;; ++row) {
    host::LICZNIK();
    const double number = xls.read(row, kNumberColumn, "N").number();
    if (!host::IsSet(number)) break;
    selection::Person person = selection::Person::New();
    person.set("nr", number);
    person.set("nazwisko", xls.read(row, kSurnameColumn, "C"));
    person.set("imie", xls.read(row, kFirstNameColumn, "C"));
    person.set("pesel", xls.read(row, kPeselColumn, "C"));
    persons.push_back(host::Value(person.record()));
  }

  FirstByPesel first;
  for (size_t i = 0; i < persons.size(); ++i) {
    first.emplace(selection::Person(persons[i].object()).pesel(), i);
  }
  const std::string firm = host::FirmFolder();
  const uint32_t holders = host::OTWORZ(firm, kHolders.file, kHolders.alias).RecCount();
  const uint32_t employees = host::OTWORZ(firm, kEmployees.file, kEmployees.alias).RecCount();
  // A restart: the host's displays nest, so the reading one closes first.
  host::LICZNIK("S");
  host::LICZNIK(static_cast<int>(holders + employees), "Dopasowanie pracownikow");
  out->matched_employee_records = MatchRegister(kEmployees, first, persons);
  MatchRegister(kHolders, first, persons);  // second: a holder's date wins
  host::ZAMKNIJ(kEmployees.alias);
  host::ZAMKNIJ(kHolders.alias);

  std::string unmatched;
  int unmatched_count = 0;
  for (size_t i = 0; i < persons.size(); ++i) {
    selection::Person person(persons[i].object());
    const bool ok = !person.lpp_p().empty() || !person.lpp_u().empty();
    person.set("ok", ok);
    const int row = static_cast<int>(i) + kFirstRow;
    if (ok) {
      xls.write(row, kStatusColumn, "");  // clears a mark of an earlier run
    } else {
      unmatched += person.nazwisko() + " " + person.imie() + ";";
      ++unmatched_count;
      xls.write(row, kStatusColumn, kNotFound);
    }
  }
  xls.save();
  xls.close();
  host::LICZNIK("S");
  if (unmatched_count > 0) {
    host::ALARM(
        "2", "I",
        "Ilość niedopasowanych pracowników=" + host::SL(unmatched_count, 0) + ";np." + unmatched,
        200);
  }
  return true;
}

}  // namespace zyl::duno
