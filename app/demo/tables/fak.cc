// The invoice register of the invoice folder, for 2022: unlinked invoices
// of every month, and the cases the invoice marking tells apart.
#include "app/demo/rng.h"
#include "app/demo/tables/writers.h"

namespace zyl::app {
namespace {

struct FixedInvoice {
  const char* lppk0;
  const char* lppk1;
  host::Date datas;
  const char* fix;
  bool deleted;
};

const FixedInvoice kFixedInvoices[] = {
    {"FV000017", "", host::Date::FromYmd(2022, 3, 4), "", false},  // first link set
    {"", "KP000203", host::Date::FromYmd(2022, 3, 9), "", false},  // second link set
    {"", "", host::Date::FromYmd(2022, 3, 14), "--", false},       // an old mark
    {"", "", host::Date::FromYmd(2022, 3, 21), "K1", false},       // another value in fix
    {"", "", host::Date(), "", false},                             // no date of sale
    {"", "", host::Date::FromYmd(2022, 3, 28), "", true},          // deleted
};

}  // namespace

void WriteFak(const DemoFirm& firm, DemoTable& fak) {
  for (const FixedInvoice& i : kFixedInvoices) {
    fak.AppendBlank();
    fak.Put("lppk0", i.lppk0);
    fak.Put("lppk1", i.lppk1);
    fak.Put("datas", DateOrBlank(i.datas));
    fak.Put("fix", i.fix);
    if (i.deleted) fak.Delete();
  }
  // Two to five invoices of each month; one in four linked.
  DemoRng rng(firm.seed * 1000003 + 'f' * 65536 + 'a' * 256 + 'k');
  for (int month = 1; month <= 12; ++month) {
    for (int n = rng.Between(2, 5); n > 0; --n) {
      fak.AppendBlank();
      if (rng.Chance(25)) fak.Put("lppk0", "FV" + std::to_string(rng.Between(100000, 999999)));
      fak.Put("datas", host::Date::FromYmd(2022, month, rng.Between(1, 28)));
    }
  }
}

}  // namespace zyl::app
