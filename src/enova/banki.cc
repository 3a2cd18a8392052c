#include "enova/banki.h"

#include <string>

#include "enova/enova_files.h"
#include "enova/person_registers.h"
#include "host/lib/checks.h"
#include "host/lib/texts.h"
#include "selection/kvo_prc.h"

namespace zyl::enova {
namespace {

constexpr ColumnSpec kColumns[] = {
    {"Class", "C15"},
    {"Kod", "C4"},
    {"Rachunki:Class", "C30"},
    {"Rachunki:Rachunek.Bank:Class", "C1"},
    {"Rachunki:Rachunek.Bank:Kod", "C1"},
    {"Rachunki:Rachunek.Numer.PełnyNRB", "C26"},
};

// The three stored parts of an account, resolved once per register.
struct AccountFields {
  int part[3];
  AccountFields(const host::Table& t, const char* a, const char* b, const char* c)
      : part{t.RequireField(a), t.RequireField(b), t.RequireField(c)} {}
};

// The digits of a valid account; "" when the check rejects it.
std::string Account(const host::Table& t, const AccountFields& f) {
  const std::string a = t.Text(f.part[0]), b = t.Text(f.part[1]), c = t.Text(f.part[2]);
  if (!host::IBAN_OK(a, b, c)) return "";
  return host::ONLY_NUM(a + b + c);
}

}  // namespace

ColumnArray MAKE_ENOVA_BANKI(const host::Array& persons) {
  SheetFrame frame(kColumns, NameOf(Delivery::kBanki));
  const PersonRegisters registers;
  const AccountFields employee(registers.pp(), "p26", "p27", "p28");
  const AccountFields holder(registers.up(), "p35", "p36", "p37");

  registers.ForEachPerson(persons, [&](const PersonRegisters::Visit& at) {
    const std::string account = Account(at.record, at.employee ? employee : holder);
    if (account.empty()) return;
    frame.NewRow();
    frame.Cell(1) = "PracownikFirmy";
    frame.Cell(2) = at.person.nr();
    frame.Cell(3) = "RachunekBankowyPracownika";
    frame.Cell(6) = account;
    frame.StoreRow();
  });
  return frame.Finish();
}

}  // namespace zyl::enova
