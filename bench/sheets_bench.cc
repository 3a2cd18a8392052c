// The enova sheet builders over a generated demo firm of 5,000 employees
// and 10 years, each beside an engine scan of every field of the tables it
// reads. Each iteration is one pair: the scan, then the builder; the time
// shown is the builder's, and "x_scan" is builder time over scan time (the
// median of the pairs, with its range).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/demo/firm.h"
#include "app/demo/home.h"
#include "enova/absencja.h"
#include "enova/badania.h"
#include "enova/banki.h"
#include "enova/emeryt.h"
#include "enova/kartoteka.h"
#include "enova/okresy_zatr.h"
#include "enova/podatki_koszty.h"
#include "enova/podatki_ulga.h"
#include "enova/szkola.h"
#include "enova/umowy_zlecenie.h"
#include "enova/usy.h"
#include "enova/usy_pracownika.h"
#include "host/lib/catalog.h"
#include "host/runtime/runtime.h"
#include "host/runtime/settings.h"
#include "host/testing/dialogs_scripted.h"
#include "paired_ratio.h"
#include "selection/selection.h"

namespace zyl {
namespace {

// The demo home, its runtime and the person list of the whole firm (no
// cut-off month, so every person is exported), made once.
class SheetFirm {
 public:
  SheetFirm() {
    home_ = (std::filesystem::temp_directory_path() / "zyl_sheets_bench").string();
    std::filesystem::remove_all(home_);
    app::DemoOptions options;
    options.employees = 5000;
    options.years = 10;
    app::WriteDemoHome(home_, options);
    runtime_ = std::make_unique<host::Runtime>(host::Settings::Load(home_),
                                               std::make_unique<host::ScriptedDialogs>());
    scope_ = std::make_unique<host::RuntimeScope>(*runtime_);
    persons_ = selection::USTAL_TABLICE_PRACOWNIKOW();
  }
  ~SheetFirm() {
    scope_.reset();
    runtime_.reset();
    std::filesystem::remove_all(home_);
  }
  const host::Array& persons() const { return *persons_; }

 private:
  std::string home_;
  std::unique_ptr<host::Runtime> runtime_;
  std::unique_ptr<host::RuntimeScope> scope_;
  host::ArrayRef persons_;
};

SheetFirm& Firm() {
  static SheetFirm firm;
  return firm;
}

// Every field of every record of the catalogue tables, through the engine.
void ScanTables(const std::vector<const char*>& aliases) {
  size_t bytes = 0;
  double sum = 0;
  for (const char* alias : aliases) {
    host::Table& t = host::OpenCatalogTable(alias);
    t.SetOrder("");
    const int fields = t.FieldCount();
    for (t.GoTop(); !t.Eof(); t.Skip()) {
      for (int i = 1; i <= fields; ++i) {
        const host::Value v = t.Get(i);
        if (v.is_text()) bytes += v.text().size();
        if (v.is_number()) sum += v.number();
        if (v.is_date()) sum += v.date().day_number();
      }
    }
    host::ZAMKNIJ(alias);
  }
  benchmark::DoNotOptimize(bytes);
  benchmark::DoNotOptimize(sum);
}

struct Builder {
  const char* name;
  enova::ColumnArray (*build)(const host::Array&);
  std::vector<const char*> reads;
};

const std::vector<Builder>& Builders() {
  static const std::vector<Builder> builders = {
      {"kartoteka", enova::MAKE_ENOVA_KARTOTEKA, {"pp", "up"}},
      {"emeryt", enova::MAKE_ENOVA_EMERYT, {"um", "psnp", "pem", "pp", "up"}},
      {"usy", enova::MAKE_ENOVA_USY, {"pp", "up", "usa"}},
      {"usy_pracownika", enova::MAKE_ENOVA_USY_PRACOWNIKA, {"usa", "pp", "up"}},
      {"podatki_koszty", enova::MAKE_ENOVA_PODATKI_KOSZTY, {"pa"}},
      {"podatki_ulga", enova::MAKE_ENOVA_PODATKI_ULGA, {"pa"}},
      {"banki", enova::MAKE_ENOVA_BANKI, {"pp", "up"}},
      {"szkola", enova::MAKE_ENOVA_SZKOLA, {"pp"}},
      {"absencja",
       [](const host::Array& p) { return enova::MAKE_ENOVA_ABSENCJA(p, "202201"); },
       {"pn", "uz"}},
      {"umowy_zlecenie", enova::MAKE_ENOVA_UMOWY_ZLECENIE, {"um"}},
      {"badania_lekarskie", enova::MAKE_ENOVA_BADANIA_LEKARSKIE, {"pp"}},
      {"bhp", enova::MAKE_ENOVA_BHP, {"pp"}},
      {"okresy_zatr", enova::MAKE_ENOVA_OKRESY_ZATR, {"puk"}},
  };
  return builders;
}

void BM_SheetBesideScan(benchmark::State& state, const Builder* builder) {
  const SheetFirm& firm = Firm();
  PairedRatio x_scan;
  for (auto _ : state) {
    const double scan = SecondsOf([&] { ScanTables(builder->reads); });
    const double build =
        SecondsOf([&] { benchmark::DoNotOptimize(builder->build(firm.persons())); });
    state.SetIterationTime(build);
    x_scan.Add(build, scan);
  }
  state.counters["persons"] = static_cast<double>(firm.persons().size());
  x_scan.Report(state, "x_scan");
}

const bool kRegistered = [] {
  for (const Builder& b : Builders()) {
    benchmark::RegisterBenchmark((std::string("BM_Sheet/") + b.name).c_str(), BM_SheetBesideScan,
                                 &b)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(kRatioPairs);
  }
  return true;
}();

}  // namespace
}  // namespace zyl
