#include "maintenance/faktury.h"

#include <string>
#include <string_view>
#include <utility>

#include "host/lib/catalog.h"
#include "host/lib/dates.h"
#include "host/lib/texts.h"
#include "host/runtime/dialogs.h"
#include "host/runtime/qsys.h"
#include "host/table/table.h"

namespace zyl::maintenance {
namespace {

constexpr const char kFirstMonth[] = "202201";
constexpr const char kLastMonth[] = "202212";
constexpr const char kMark[] = "--";
constexpr const char kAdvice[] =
    "Teraz wykonaj indeksowanie Faktur, oraz;skopuj plik ks_dok.dbf do katalogu STR";

// The conditions read on the stored bytes: a D field holds YYYYMMDD, so its
// first six bytes are the month code (blanks for an empty date).
struct Conditions {
  int lppk0, lppk1, datas;
  bool Met(const host::Table& fak, std::string_view month) const {
    return host::IsBlank(fak.Raw(lppk0)) && host::IsBlank(fak.Raw(lppk1)) &&
           fak.Raw(datas).substr(0, 6) == month;
  }
};

// The status bar gets its earlier text back however the picker ends.
class StatusText {
 public:
  explicit StatusText(std::string_view text) : kept_(host::BELKA(text)) {}
  ~StatusText() {
    try {
      host::BELKA(kept_);
    } catch (...) {
      // Already ending (an interruption): the status bar is the least of it.
    }
  }

 private:
  std::string kept_;
};

}  // namespace

bool FAKTURY(const std::function<void(uint32_t)>& before_lock) {
  const std::string proposed = host::PLUS_RMC(host::D_TORMC(host::Today()), -1);
  std::string month;
  {
    StatusText status("wybierz miesiąc sprzedaży");
    month = host::WEZ_MC(proposed, kFirstMonth, kLastMonth);
  }
  if (month.empty()) return false;

  // The one table these tools write. OTWORZ rather than S_OTWORZ: a register
  // that cannot be opened is reported with its fault, not passed over.
  host::Table& fak = host::OTWORZ(host::InvoiceFolder(), "fak.dbf", "fak", "", true);
  const Conditions conditions{fak.RequireField("lppk0"), fak.RequireField("lppk1"),
                              fak.RequireField("datas")};
  const int fix = fak.RequireField("fix");
  long skipped = 0;
  host::LICZNIK(static_cast<int>(fak.RecCount()), "Naprawiam...");
  // A second Ctrl-C ends the tool at a progress step, between records, when
  // no record is locked.
  for (fak.GoTop(); !fak.Eof(); fak.Skip()) {
    host::LICZNIK();
    if (!conditions.Met(fak, month)) continue;
    if (before_lock) before_lock(fak.RecNo());
    if (!fak.Lock()) {
      ++skipped;
      continue;
    }
    // Another session may have linked the invoice before the lock was
    // granted: the record as it now stands decides.
    if (conditions.Met(fak, month)) fak.Put(fix, kMark);
    host::UNBLOCK();
  }
  host::ZAMKNIJ("fak");
  host::LICZNIK("S");
  std::string text = kAdvice;
  if (skipped > 0) {
    text += ";Pominięto faktury zablokowane przez innych użytkowników: " + std::to_string(skipped) +
            " - uruchom narzędzie ponownie";
  }
  host::ALARM("2", "I", text, 200);
  return skipped == 0;
}

}  // namespace zyl::maintenance
