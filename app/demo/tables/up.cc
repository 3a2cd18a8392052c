// Contract-holder register.
#include "app/demo/names.h"
#include "app/demo/tables/cdn_fields.h"
#include "app/demo/tables/registers.h"
#include "app/demo/tables/sheet_cases.h"
#include "app/demo/tables/writers.h"

namespace zyl::app {
namespace {

// The country of a citizenship code: empty for most Poles, "Polska" with
// "PL" for a few, the country's own name and code for a foreigner.
void PutCountry(const DemoHolder& h, size_t index, DemoTable& up) {
  std::string name;
  if (h.obyw == "PL") name = "Polska";
  for (const DemoForeignCountry& c : ForeignCountries()) {
    if (h.obyw == c.code) name = c.name;
  }
  // One foreigner whose code says PL all the same.
  const bool pl_code = !name.empty() && h.obyw != "PL" && index % 2 == 0;
  up.Put("kraj", name);
  up.Put("kraj_kod", pl_code ? "PL" : h.obyw);
}

}  // namespace

void WriteUp(const DemoFirm& firm, DemoTable& up) {
  for (size_t i = 0; i < firm.holders.size(); ++i) {
    const DemoHolder& h = firm.holders[i];
    const DemoIdentity& w = h.who;
    up.AppendBlank();
    up.Put("lpp", DemoKey(up, "lpp", h.number));
    up.Put("lpp_p",
           h.employee != 0 ? host::Value(DemoKey(up, "lpp_p", h.employee)) : host::Value());
    up.Put("p9", w.sex);
    up.Put("p10", w.pesel);
    up.Put("nip", StoredNip(w.nip, h.number));
    up.Put("p13", w.surname);
    up.Put("p14", w.family_name);
    up.Put("p15", w.first_name);
    up.Put("p16", w.second_name);
    up.Put("p17", w.father);
    up.Put("p18", w.mother);
    up.Put("p19", DateOrBlank(w.birth));
    up.Put("p20", w.birth_place);
    up.Put("nr_dok_t", w.id_document);
    up.Put("obyw", h.obyw);
    PutForeignIdentity(w, up);
    // What the enova sheets read of a holder: his own address, NIP,
    // document, NFZ branch, tax office and account.
    up.Put("p11", w.nip);
    up.Put("p12", w.id_document);
    PutCountry(h, i, up);
    PutAddress(i + 3, firm.seed * 7907 + static_cast<uint64_t>(h.number),
               {"p21", "p28", "p22", "p25", "p26", "p27", "p30", "p23", "p24", "p31", "p38", "p40"},
               up);
    // A holder who is also an employee names another office than his pp.
    const int office = OfficeOf(i, true);
    up.Put("p32", h.employee != 0 ? (office == 4 ? 1 : 4) : office);
    const DemoAccount account = MakeAccount(firm.seed * 104723 + static_cast<uint64_t>(h.number),
                                            h.employee != 0 ? 0 : AccountKindOf(i + 1));
    up.Put("p35", account.part1);
    up.Put("p36", account.part2);
    up.Put("p37", account.part3);
    PutCdnHolderFields(static_cast<int>(i), up);
  }
}

}  // namespace zyl::app
