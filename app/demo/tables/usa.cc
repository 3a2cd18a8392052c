// Tax offices: those the persons name (OfficeOf), one numbered 0, one whose
// code is 0000; kMissingOffice is left out on purpose.
#include "app/demo/tables/sheet_cases.h"
#include "app/demo/tables/writers.h"

namespace zyl::app {
namespace {

struct Office {
  // The members bear the names of the table fields they fill. The office number is a number, but
  // the codes are text, which keeps the leading zeros of "0000".
  int nr;
  const char* kod_us;
  const char* us;
  const char* us_m;
  const char* us_ul;
  const char* us_nrd;
  const char* us_kod;
};
// Office 4 has no postal code, so the blank field occurs as well.
constexpr Office kOffices[] = {
    {0, "9999", "Urząd Skarbowy (nieużywany)", "Warszawa", "Wspólna", "1", "00-001"},
    {1, "1008", "Urząd Skarbowy Łódź-Bałuty", "Łódź", "Limanowskiego", "17", "91-001"},
    {2, "1435", "Urząd Skarbowy Warszawa-Śródmieście", "Warszawa", "Lindleya", "14", "00-950"},
    {3, "2206", "Pierwszy Urząd Skarbowy w Gdańsku", "Gdańsk", "Wały Jagiellońskie", "36",
     "80-853"},
    {4, "2472", "Urząd Skarbowy w Żorach", "Żory", "Męczenników Oświęcimskich", "2", ""},
    {5, "0000", "Urząd Skarbowy bez kodu", "Kraków", "Wrocławska", "20", "30-901"},
};
// The 5 is the highest number in the list above, written by hand: a new office needs it raised,
// and must not take the number kMissingOffice.
static_assert(kMissingOffice > 5);

}  // namespace

// The firm is not used, so each firm gets the same offices.
void WriteUsa(const DemoFirm&, DemoTable& usa) {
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
