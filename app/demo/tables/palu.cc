// Garnishments.
#include "app/demo/tables/writers.h"

namespace zyl::app {

// One record per garnishment, in list order. DemoKey formats the creditor number here as it does
// for WritePalk's lpp, so lpp_alk can name that creditor.
void WritePalu(const DemoFirm& firm, DemoTable& palu) {
  for (const DemoGarnishment& g : firm.garnishments) {
    palu.AppendBlank();
    palu.Put("lpp_p", DemoKey(palu, "lpp_p", g.employee));
    palu.Put("lpp_alk", DemoKey(palu, "lpp_alk", g.creditor));
    palu.Put("data", g.data);
    palu.Put("tytul", g.tytul);
    palu.Put("typ", g.typ);
    palu.Put("kwota", g.kwota);
    palu.Put("suma", g.suma);
  }
}

}  // namespace zyl::app
