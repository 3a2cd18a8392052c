// Employee register.
#include "app/demo/tables/registers.h"
#include "app/demo/tables/writers.h"

namespace zyl::app {
namespace {

constexpr const char* kOccupationCodes[] = {"241103", "331403", "432103"};
constexpr double kJointTaxShares[] = {0, 1, 20};  // only a share within (0, 20) counts

// The history file's register fields, by employee number: an occupation
// code for two in three, joint taxation "D" for one in ten, a PPK
// identifier for three in four.
void PutHistoryFields(const DemoEmployee& e, host::Table& pp) {
  if (e.number % 3 != 0) pp.Put("p51", kOccupationCodes[e.number % 3]);
  if (e.number % 10 == 1) {
    pp.Put("p34", "D");
    pp.Put("p35", kJointTaxShares[(e.number / 10) % 3]);
  }
  if (e.number % 4 != 0) pp.Put("id_ppk", "PPK" + DemoKey(pp, "lpp", e.number) + "X");
}

// The calendar types: the standard "S" for half, an individual calendar
// ("G", the demo's calendars 1 and 2) for a quarter, none for the rest.
void PutCalendar(const DemoEmployee& e, host::Table& pp) {
  switch (e.number % 4) {
    case 0:
    case 1:
      pp.Put("typ_kal", "S");
      break;
    case 2:
      pp.Put("typ_kal", "G");
      pp.Put("lpp_kal", DemoKey(pp, "lpp_kal", 1 + e.number % 3 % 2));
      break;
  }
}

}  // namespace

void WritePp(const DemoFirm& firm, host::Table& pp) {
  for (const DemoEmployee& e : firm.employees) {
    const DemoIdentity& w = e.who;
    pp.AppendBlank();
    pp.Put("lpp", DemoKey(pp, "lpp", e.number));
    pp.Put("p6", w.pesel);
    pp.Put("nip", StoredNip(w.nip, e.number));
    pp.Put("p7", w.surname);
    pp.Put("p8", w.first_name);
    pp.Put("p9", w.second_name);
    pp.Put("p10", w.father);
    pp.Put("p11", w.mother);
    pp.Put("p12", DateOrBlank(w.birth));
    pp.Put("p13", w.birth_place);
    pp.Put("p29", DateOrBlank(e.left));
    // Foreigners show their own document in nr_id, not in p36.
    pp.Put("p36", w.obowiazek == "2" ? "" : w.id_document);
    pp.Put("p37", w.sex);
    pp.Put("p38", w.family_name);
    pp.Put("kraj", e.kraj);
    pp.Put("kraj_kod", e.kraj_kod);
    PutForeignIdentity(w, pp);
    PutHistoryFields(e, pp);
    PutCalendar(e, pp);
  }
}

}  // namespace zyl::app
