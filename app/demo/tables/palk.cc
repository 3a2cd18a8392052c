// Garnishment creditors, numbered from 1.
#include "app/demo/tables/writers.h"

namespace zyl::app {

// The key is the creditor's place in the list, counted from 1. DemoGarnishment's creditor number
// counts the same way, so reordering the list alone would redirect garnishments.
void WritePalk(const DemoFirm& firm, DemoTable& palk) {
  int number = 0;
  for (const DemoCreditor& c : firm.creditors) {
    palk.AppendBlank();
    palk.Put("lpp", DemoKey(palk, "lpp", ++number));
    palk.Put("nazwa", c.nazwa);
    palk.Put("ulica", c.ulica);
    palk.Put("nrd", c.nrd);
    palk.Put("nrm", c.nrm);
    palk.Put("pna", c.pna);
    palk.Put("miasto", c.miasto);
    palk.Put("konto", c.konto);
  }
}

}  // namespace zyl::app
