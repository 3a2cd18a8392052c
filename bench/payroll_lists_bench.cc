// The enova payroll lists over a generated 5,000-employee, 10-year demo
// firm, each beside an engine scan of every field of the tables it reads,
// in interleaved pairs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/demo/firm.h"
#include "app/demo/home.h"
#include "enova/ump_csv.h"
#include "enova/umz_csv.h"
#include "host/lib/files.h"
#include "host/runtime/runtime.h"
#include "host/table/workspace.h"
#include "host/testing/dialogs_scripted.h"
#include "paired_ratio.h"
#include "selection/selection.h"

namespace zyl {
namespace {

constexpr int kEmployees = 5000;
constexpr int kYears = 10;

class DemoHome {
 public:
  DemoHome() {
    dir_ = (std::filesystem::temp_directory_path() / "zyl_payroll_lists_bench").string();
    std::filesystem::remove_all(dir_);
    app::DemoOptions options;
    options.employees = kEmployees;
    options.years = kYears;
    app::WriteDemoHome(dir_, options);
  }
  ~DemoHome() { std::filesystem::remove_all(dir_); }
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
};

const DemoHome& Home() {
  static DemoHome home;
  return home;
}

// Reads every field of every record of the firm folder's tables named.
size_t ScanTables(const std::string& folder, const std::vector<std::string>& files) {
  size_t cells = 0;
  host::Workspace ws;
  for (const std::string& file : files) {
    host::Table& t = ws.Open(folder + file, "scan", host::OpenMode::kReadOnly);
    const int fields = t.FieldCount();
    for (t.GoTop(); !t.Eof(); t.Skip()) {
      for (int f = 1; f <= fields; ++f) {
        benchmark::DoNotOptimize(t.Get(f));
        ++cells;
      }
    }
    ws.Close("scan");
  }
  return cells;
}

// Runs fn (one list) and the scan of the files in turn; the time shown is
// the list's, "vs_scan" its time over the scan's (the goal: 3 at most).
// archives: the archive component tables ("p_f" + YY + ".dbf") are read too.
template <typename Fn>
void PairWithScan(benchmark::State& state, const std::vector<std::string>& files, bool archives,
                  Fn list) {
  host::Runtime runtime(host::Settings::Load(Home().dir()),
                        std::make_unique<host::ScriptedDialogs>());
  host::RuntimeScope scope(runtime);
  const std::string folder = runtime.settings().NativePath(host::Qsys(1).TextOr());
  std::vector<std::string> read = files;
  if (archives) {
    for (const std::string& name : host::ListFiles(folder, "p_f??.dbf")) read.push_back(name);
  }
  const host::ArrayRef persons = selection::USTAL_TABLICE_PRACOWNIKOW("190001", 1);
  PairedRatio vs_scan;
  for (auto _ : state) {
    const double scan = SecondsOf([&] { ScanTables(folder, read); });
    const double lists = SecondsOf([&] { list(*persons); });
    state.SetIterationTime(lists);
    vs_scan.Add(lists, scan);
  }
  state.counters["persons"] = static_cast<double>(persons->size());
  vs_scan.Report(state, "vs_scan");
}

void BM_EmploymentPayrollLists(benchmark::State& state) {
  int files = 0;
  PairWithScan(state,
               {"p_h.dbf", "p_pa.dbf", "p_n.dbf", "p_p.dbf", "p_f.dbf", "p_fs.dbf", "p_fs1.dbf",
                "p_zal.dbf", "p_skld.dbf", "p_sklm.dbf"},
               true, [&](const host::Array& persons) {
                 files = enova::MAKE_ENOVA_UMP_CSV(persons, "", 400000);
               });
  state.counters["files"] = files;
}
BENCHMARK(BM_EmploymentPayrollLists)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kRatioPairs);

void BM_CivilContractPayrollList(benchmark::State& state) {
  PairWithScan(state, {"p_uw.dbf", "p_um.dbf"}, false, [](const host::Array& persons) {
    benchmark::DoNotOptimize(enova::MAKE_ENOVA_UMZ_CSV(persons, ""));
  });
}
BENCHMARK(BM_CivilContractPayrollList)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kRatioPairs);

}  // namespace
}  // namespace zyl
