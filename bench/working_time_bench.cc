// The two working-time files over the demo firm at 5,000 employees and ten
// years (settlement year 2022), beside, in the same run, what they cannot
// do without: the XML writer writing as many day elements alone, and an
// engine scan of every field of the tables the walk reads (pc, pn, pa, pp).
// Reports the ratio (interleaved pairs), the day elements, and the peak
// memory of the files' run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/demo/firm.h"
#include "app/demo/home.h"
#include "enova/working_time_xml.h"
#include "host/lib/catalog.h"
#include "host/lib/files.h"
#include "host/lib/kvo_xml.h"
#include "host/runtime/qsys.h"
#include "host/runtime/runtime.h"
#include "host/runtime/settings.h"
#include "host/testing/dialogs_scripted.h"
#include "paired_ratio.h"
#include "selection/selection.h"

namespace zyl {
namespace {

constexpr int kEmployees = 5000;
constexpr int kPairs = 3;  // each side runs for seconds

// The demo home, generated once and kept across runs.
const std::string& DemoHome() {
  static const std::string home = [] {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "zyl_bench" / "working_time_5000x10";
    if (!std::filesystem::exists(dir / "zyl.toml")) {
      std::filesystem::remove_all(dir);
      app::DemoOptions options;
      options.employees = kEmployees;
      options.holders = 100;
      options.years = 10;
      app::WriteDemoHome(dir.string(), options);
    }
    return dir.string();
  }();
  return home;
}

size_t CountOf(const std::string& path, const std::string& what) {
  std::ifstream in(host::NativePath(path), std::ios::binary);
  size_t n = 0;
  for (std::string line; std::getline(in, line);) n += line.find(what) != std::string::npos;
  return n;
}

// The peak resident memory since the last reset, in MB (Linux: VmHWM).
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }
double PeakMemoryMb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  }
  return 0;
}

// The writer alone: as many day elements, of the files' shape.
void WriteDayElements(const std::string& path, size_t elements) {
  host::KVO_XML xml(path);
  xml.create();
  xml.writeln("<Root>");
  xml.write_tag("<Dni>");
  const host::Date first = host::Date::FromYmd(2022, 1, 1);
  for (size_t i = 0; i < elements; ++i) {
    xml.write_tag("<Dzien>");
    xml.write_value("Pracownik", "0001");
    xml.write_value("Data", first + static_cast<int>(i % 365));
    xml.write_value("OdGodziny", "7:00");
    xml.write_value("Czas", "8:00");
    xml.write_tag("</Dzien>");
  }
  xml.write_tag("</Dni>");
  xml.writeln("</Root>");
  xml.close();
}

// Every field of every record of the walk's tables.
void ScanTables() {
  for (const char* alias : {"pc", "pn", "pa", "pp"}) {
    host::Table& table = host::OpenCatalogTable(alias);
    table.SetOrder("");
    const int fields = table.FieldCount();
    for (table.GoTop(); !table.Eof(); table.Skip()) {
      for (int f = 1; f <= fields; ++f) benchmark::DoNotOptimize(table.Get(f));
    }
    host::ZAMKNIJ(alias);
  }
}

void BM_WorkingTimeFiles(benchmark::State& state) {
  host::Runtime runtime(host::Settings::Load(DemoHome()),
                        std::make_unique<host::ScriptedDialogs>());
  host::RuntimeScope scope(runtime);
  runtime.settings().Qsys(host::qsys::kSettlementYear) = "2022";
  const host::ArrayRef persons = selection::USTAL_TABLICE_PRACOWNIKOW();
  const std::string work = host::WorkFolder();
  size_t elements = 0;
  double peak_mb = 0;
  for (auto _ : state) {
    PairedRatio ratio;
    for (int pair = 0; pair < kPairs; ++pair) {
      ResetPeakMemory();
      std::string norm, worked;
      const double files = SecondsOf([&] {
        const enova::WorkingTimeFiles times = enova::WriteWorkingTimeFiles(*persons);
        norm = times.norm;
        worked = times.worked;
      });
      peak_mb = std::max(peak_mb, PeakMemoryMb());
      if (elements == 0) {
        elements = CountOf(norm, "<DzienPlanu>") + CountOf(worked, "<DzienPracy>");
      }
      const double alone = SecondsOf([&] {
        WriteDayElements(work + "alone.xml", elements);
        ScanTables();
      });
      ratio.Add(files, alone);
    }
    ratio.Report(state, "vs_writer_and_scan");
  }
  host::DEL_FILE(work + "alone.xml");
  host::DEL_FILE(work + "czas_nom.xml");
  host::DEL_FILE(work + "czas_pracy.xml");
  state.counters["day_elements"] = static_cast<double>(elements);
  state.counters["peak_mb"] = peak_mb;
  state.counters["employees"] = static_cast<double>(persons->size());
}
BENCHMARK(BM_WorkingTimeFiles)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace zyl
