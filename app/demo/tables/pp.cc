// Employee register.
#include "app/demo/tables/cdn_fields.h"
#include "app/demo/tables/payroll_cases.h"
#include "app/demo/tables/registers.h"
#include "app/demo/tables/sheet_cases.h"
#include "app/demo/tables/writers.h"

namespace zyl::app {
namespace {

// The disability fields of an employee that psnp and pem do not describe;
// p39 is the insurance title code, its fifth character the pension right.
void PutDisability(size_t index, DemoTable& pp) {
  switch (DisabilityCaseOf(index)) {
    case DisabilityCase::kRegisterLight:
      pp.Put("p64", 1);
      pp.Put("p116", "202103");
      pp.Put("p117", "202212");
      pp.Put("p39", "011010");
      break;
    case DisabilityCase::kRegisterPension:
      pp.Put("p39", "011020");
      break;
    case DisabilityCase::kRegisterOpen:
      pp.Put("p64", 3);
      pp.Put("p116", "201906");
      pp.Put("p39", "0110 0");
      break;
    default:
      pp.Put("p39", "011000");
  }
}

// The first employee who is also a contract holder keeps his valid account
// in up only.
int FirstLinkedEmployee(const DemoFirm& firm) {
  for (const DemoHolder& h : firm.holders) {
    if (h.employee != 0) return h.employee;
  }
  return 0;
}

// Education codes as operators type them: with a leading blank, without a
// leading zero, blank, 0 and a code no school has.
constexpr const char* kEducationCodes[] = {"01", " 2", "3", "04", " 5", "06", "7",
                                           "08", " 9", "",  "0",  "12", "02", "05"};

constexpr const char* kOccupationCodes[] = {"241103", "331403", "432103"};
constexpr double kJointTaxShares[] = {0, 1, 20};  // only a share within (0, 20) counts

// The history file's register fields, by employee number: an occupation
// code for two in three, joint taxation "D" for one in ten, a PPK
// identifier for three in four.
void PutHistoryFields(const DemoEmployee& e, DemoTable& pp) {
  if (e.number % 3 != 0) pp.Put("p51", kOccupationCodes[e.number % 3]);
  if (e.number % 10 == 1) {
    pp.Put("p34", "D");
    pp.Put("p35", kJointTaxShares[(e.number / 10) % 3]);
  }
  if (e.number % 4 != 0) pp.Put("id_ppk", "PPK" + DemoKey(pp, "lpp", e.number) + "X");
}

// The calendar types: the standard "S" for half, an individual calendar
// ("G", the demo's calendars 1 and 2) for a quarter, none for the rest.
void PutCalendar(const DemoEmployee& e, DemoTable& pp) {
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

void WritePp(const DemoFirm& firm, DemoTable& pp) {
  const int linked = FirstLinkedEmployee(firm);
  for (size_t i = 0; i < firm.employees.size(); ++i) {
    const DemoEmployee& e = firm.employees[i];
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
    PutAddress(i, firm.seed * 7919 + static_cast<uint64_t>(e.number),
               {"p14", "p62", "p15", "p18", "p19", "p20", "p63", "p16", "p17", "p21", "p52", "p54"},
               pp);
    PutDisability(i, pp);
    pp.Put("p22", OfficeOf(i, false));
    pp.Put("p114", kEducationCodes[i % std::size(kEducationCodes)]);
    // Examinations for most, training for fewer; some have neither.
    pp.Put("p66",
           i % 5 == 4 ? host::Value() : host::Value(host::Date::FromYmd(2022, 1 + i % 12, 3)));
    pp.Put("p67",
           i % 3 == 2 ? host::Value() : host::Value(host::Date::FromYmd(2021, 1 + i % 12, 15)));
    const DemoAccount account = MakeAccount(firm.seed * 104729 + static_cast<uint64_t>(e.number),
                                            e.number == linked ? 2 : AccountKindOf(i));
    pp.Put("p26", account.part1);
    pp.Put("p27", account.part2);
    pp.Put("p28", account.part3);
    PutHistoryFields(e, pp);
    PutCalendar(e, pp);
    PutPayrollRegisterFields(e, pp);
    PutCdnEmployeeFields(static_cast<int>(i), pp);
  }
}

}  // namespace zyl::app
