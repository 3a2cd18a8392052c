// Bookkeeping documents: the chosen firm's hold fixed-asset sales beside
// each near miss of the listing's condition; the second firm's hold
// documents and no sale.
#include <cstdio>
#include <string>

#include "app/demo/rng.h"
#include "app/demo/tables/writers.h"

namespace zyl::app {
namespace {

struct Document {
  const char* tk;
  double kwota2;
  host::Date datak;
  std::string nr_dok;
};

const Document kSalesAndNearMisses[] = {
    {"P", 12500.00, host::Date::FromYmd(2022, 2, 14), "SP/2022/02/001"},  // a sale
    {"P", 100.00, host::Date::FromYmd(2022, 3, 1), "SP/2022/03/001"},     // exactly 100
    {"P", 100.01, host::Date::FromYmd(2022, 3, 2), "SP/2022/03/002"},     // a sale
    {"P", 800.00, host::Date::FromYmd(2022, 4, 30), "SP/2022/04/007"},    // the last day
    {"P", 800.00, host::Date::FromYmd(2022, 5, 1), "SP/2022/05/001"},     // a day later
    {"p", 900.00, host::Date::FromYmd(2022, 1, 20), "SP/2022/01/004"},    // lower-case kind
};

const Document kNoSale[] = {
    {"K", 1500.00, host::Date::FromYmd(2022, 1, 31), "KP/2022/01/012"},
    {"P", 55.20, host::Date::FromYmd(2022, 2, 28), "SP/2022/02/003"},
    {"P", 4100.00, host::Date::FromYmd(2022, 6, 30), "SP/2022/06/001"},
};

void Append(DemoTable& kdok, int lp, const Document& d) {
  kdok.AppendBlank();
  kdok.Put("tk", d.tk);
  kdok.Put("kwota2", d.kwota2);
  kdok.Put("datak", DateOrBlank(d.datak));
  kdok.Put("lp", lp);
  kdok.Put("nr_dok", d.nr_dok);
}

}  // namespace

void WriteKdok(const DemoFirm& firm, DemoTable& kdok) {
  // Costs of the sale's month before each sale or near miss.
  DemoRng rng(firm.seed * 1000003 + 'k' * 65536 + 'd' * 256 + 'k');
  int lp = 0;
  for (const Document& d : kSalesAndNearMisses) {
    const int month = d.datak.month();
    for (int n = rng.Between(1, 3); n > 0; --n) {
      char number[32];
      std::snprintf(number, sizeof number, "FZ/2022/%02d/%03d", month, lp + 1);
      Append(kdok, ++lp,
             {"K", 10.0 * rng.Between(5, 900), host::Date::FromYmd(2022, month, rng.Between(1, 28)),
              number});
    }
    Append(kdok, ++lp, d);
  }
}

void WriteKdokWithoutSale(const DemoFirm&, DemoTable& kdok) {
  int lp = 0;
  for (const Document& d : kNoSale) Append(kdok, ++lp, d);
}

}  // namespace zyl::app
