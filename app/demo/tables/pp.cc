// Employee register.
#include "app/demo/rng.h"
#include "app/demo/tables/cdn_fields.h"
#include "app/demo/tables/registers.h"
#include "app/demo/tables/writers.h"

namespace zyl::app {

void WritePp(const DemoFirm& firm, host::Table& pp) {
  DemoRng rng(firm.seed * 1000003 + 'p' * 256 + 'p');
  int index = 0;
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
    PutCdnEmployeeFields(rng, index++, pp);
  }
}

}  // namespace zyl::app
