// Contract-holder register.
#include "app/demo/rng.h"
#include "app/demo/tables/cdn_fields.h"
#include "app/demo/tables/registers.h"
#include "app/demo/tables/writers.h"

namespace zyl::app {

void WriteUp(const DemoFirm& firm, host::Table& up) {
  DemoRng rng(firm.seed * 1000003 + 'u' * 256 + 'p');
  int index = 0;
  for (const DemoHolder& h : firm.holders) {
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
    PutCdnHolderFields(rng, index++, up);
  }
}

}  // namespace zyl::app
