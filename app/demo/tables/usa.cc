// Tax offices: the firm's register of the offices its people belong to.
#include "app/demo/tables/writers.h"

namespace zyl::app {
namespace {

struct Office {
  int nr;
  const char* kod_us;
  const char* us;
  const char* us_m;
  const char* us_ul;
  const char* us_nrd;
  const char* us_kod;
};
constexpr Office kOffices[] = {
    {1, "1061", "Urząd Skarbowy Łódź-Bałuty", "Łódź", "Wólczańska", "225", "90-001"},
    {2, "1471", "Pierwszy Urząd Skarbowy Warszawa-Śródmieście", "Warszawa", "Lindleya", "14",
     "00-950"},
    {3, "1206", "Urząd Skarbowy Kraków-Krowodrza", "Kraków", "Piastowska", "26", "30-070"},
};

}  // namespace

void WriteUsa(const DemoFirm&, host::Table& usa) {
  for (const Office& o : kOffices) {
    usa.AppendBlank();
    usa.Put("nr", o.nr);
    usa.Put("kod_us", o.kod_us);
    usa.Put("us", o.us);
    usa.Put("us_m", o.us_m);
    usa.Put("us_ul", o.us_ul);
    usa.Put("us_nrd", o.us_nrd);
    usa.Put("us_kod", o.us_kod);
  }
}

}  // namespace zyl::app
