// The whole enova export of a generated firm (5,000 or 20,000 employees,
// two in five as many contract holders, 10 years), stage by stage, beside what its input costs
// to read and its workbooks cost to make: an engine scan of every field of
// every table of the firm folder plus one LibreOffice batch conversion of
// the same sheet tables. Each iteration is one pair (the baseline, then the
// export); "x_baseline" is export time over baseline time, the median of the
// pairs with its range; the stage counters are seconds per export.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "app/demo/firm.h"
#include "app/demo/home.h"
#include "enova/eksportuj_enova.h"
#include "export_baseline.h"
#include "host/lib/files.h"
#include "host/office/office.h"
#include "host/runtime/qsys.h"
#include "host/runtime/runtime.h"
#include "host/runtime/settings.h"
#include "host/table/workspace.h"
#include "host/testing/dialogs_scripted.h"
#include "paired_ratio.h"

namespace zyl {
namespace {

namespace fs = std::filesystem;

// Seconds spent in each stage during one export.
struct StageTimes {
  double sheets = 0, civil_list = 0, employment_lists = 0, history = 0, working_time = 0;
  double Builders() const {
    return sheets + civil_list + employment_lists + history + working_time;
  }
};
StageTimes g_stages;

template <typename Fn>
auto Timed(double& into, Fn&& fn) {
  const auto start = std::chrono::steady_clock::now();
  auto result = fn();
  into += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return result;
}

const enova::EnovaBuilders& Real() { return enova::EnovaExportBuilders(); }

template <size_t I>
enova::ColumnArray TimedSheet(enova::EnovaRun& run) {
  return Timed(g_stages.sheets, [&] { return Real().sheets[I].build(run); });
}

template <size_t... I>
std::array<enova::EnovaSheetStep, sizeof...(I)> TimedSheets(std::index_sequence<I...>) {
  return {
      enova::EnovaSheetStep{Real().sheets[I].caption, TimedSheet<I>, Real().sheets[I].sheet}...};
}
constexpr size_t kSheetSteps = 12;
const std::array<enova::EnovaSheetStep, kSheetSteps>& Sheets() {
  static const auto steps = TimedSheets(std::make_index_sequence<kSheetSteps>());
  return steps;
}

enova::EnovaBuilders TimedBuilders() {
  return {
      [](const host::Array& p) {
        return Timed(g_stages.sheets, [&] { return Real().kartoteka(p); });
      },
      Sheets(),
      [](const host::Array& p, std::string_view m) {
        return Timed(g_stages.civil_list, [&] { return Real().umz_csv(p, m); });
      },
      [](const host::Array& p, std::string_view m, int limit) {
        return Timed(g_stages.employment_lists, [&] { return Real().ump_csv(p, m, limit); });
      },
      [](const host::Array& p) {
        return Timed(g_stages.history, [&] { return Real().historia_xml(p); });
      },
      [](const host::Array& p) {
        return Timed(g_stages.working_time, [&] { return Real().working_time_xml(p); });
      },
  };
}

class ExportFirm {
 public:
  explicit ExportFirm(int employees) {
    root_ = fs::temp_directory_path() / "zyl_enova_export_bench";
    fs::remove_all(root_);
    app::DemoOptions options;
    options.employees = employees;
    options.holders = employees * 2 / 5;
    options.years = 10;
    home_ = (root_ / "home").string();
    app::WriteDemoHome(home_, options);
    config_ = home_ + "/eksport/enova_konfiguracja.txt";
    // The sheet tables as the export stores them, for the batch conversion:
    // a run without an office keeps them as their pairs.
    Run("/nonexistent/soffice");
    tables_ = (root_ / "tables").string();
    CopySheetTables(home_ + "/eksport", tables_);
  }
  ~ExportFirm() { fs::remove_all(root_); }

  // One export, with the office program given ("" for the default).
  bool Run(const std::string& office_program = "") {
    host::Settings settings = host::Settings::Load(home_);
    if (!office_program.empty()) settings.tools()["office_program"] = office_program;
    auto dialogs = std::make_unique<host::ScriptedDialogs>();
    dialogs->QueueFile(config_);
    dialogs->Answer("Eksportuj");
    host::Runtime runtime(std::move(settings), std::move(dialogs));
    return host::RunTool(runtime, [] { return enova::RunEnovaExport(TimedBuilders()); }) ==
           host::ToolOutcome::kCompleted;
  }

  void ScanFirm() const { ScanEveryField(home_ + "/h/zyl22/firma1"); }
  bool ConvertTables() const { return ConvertToXls(tables_, root_) >= 0; }

 private:
  fs::path root_;
  std::string home_, config_, tables_;
};

void BM_EnovaExportBesideScanAndConversion(benchmark::State& state) {
  ExportFirm firm(static_cast<int>(state.range(0)));
  PairedRatio x_baseline;
  StageTimes total;
  double conversion = 0;
  for (auto _ : state) {
    const double baseline = SecondsOf([&] {
      firm.ScanFirm();
      if (!firm.ConvertTables()) state.SkipWithError("soffice --convert-to failed");
    });
    g_stages = {};
    bool ok = false;
    const double run = SecondsOf([&] { ok = firm.Run(); });
    if (!ok) state.SkipWithError("the export did not complete");
    state.SetIterationTime(run);
    x_baseline.Add(run, baseline);
    total.sheets += g_stages.sheets;
    total.civil_list += g_stages.civil_list;
    total.employment_lists += g_stages.employment_lists;
    total.history += g_stages.history;
    total.working_time += g_stages.working_time;
    // The rest: the prologue, both conversion passes and the deliveries.
    conversion += run - g_stages.Builders();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["sheets_s"] = total.sheets / n;
  state.counters["conversion_and_rest_s"] = conversion / n;
  state.counters["civil_list_s"] = total.civil_list / n;
  state.counters["employment_lists_s"] = total.employment_lists / n;
  state.counters["history_xml_s"] = total.history / n;
  state.counters["working_time_xml_s"] = total.working_time / n;
  x_baseline.Report(state, "x_baseline");
}
BENCHMARK(BM_EnovaExportBesideScanAndConversion)
    ->Arg(5000)
    ->Arg(20000)
    ->Iterations(5)
    ->Unit(benchmark::kSecond)
    ->UseManualTime();

}  // namespace
}  // namespace zyl
