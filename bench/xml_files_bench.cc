// The three XML files of the enova export ("21 Historia etatu.xml", "23
// Norma czasu pracy.xml", "24 Czas pracy.xml"), written as the export
// writes them, over the demo firm of 5,000
// employees, 2,000 contract holders and ten years (settlement year 2022),
// beside `cat` of the same files into one file of the same folder: the
// floor of writing that many bytes. Reports the ratio
// (interleaved pairs, median with its range), the files' megabytes and seconds, and the peak memory
// of the files' run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/demo/firm.h"
#include "app/demo/home.h"
#include "enova/historia_etatu_xml.h"
#include "enova/working_time_xml.h"
#include "host/lib/files.h"
#include "host/runtime/qsys.h"
#include "host/runtime/runtime.h"
#include "host/runtime/settings.h"
#include "host/testing/dialogs_scripted.h"
#include "paired_ratio.h"
#include "selection/selection.h"

namespace zyl {
namespace {

namespace fs = std::filesystem;

constexpr int kPairs = 5;  // each side runs for seconds

const std::string& DemoHome() {
  static const std::string home = [] {
    const fs::path dir = fs::temp_directory_path() / "zyl_bench" / "xml_files_5000x10";
    if (!fs::exists(dir / "zyl.toml")) {
      fs::remove_all(dir);
      app::DemoOptions options;
      options.employees = 5000;
      options.holders = 2000;
      options.years = 10;
      app::WriteDemoHome(dir.string(), options);
    }
    return dir.string();
  }();
  return home;
}

void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }
double PeakMemoryMb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  }
  return 0;
}

std::string Unmarked(std::string path) {
  const size_t mark = path.rfind("/!");
  if (mark != std::string::npos) path.erase(mark + 1, 1);
  return host::NativePath(path);
}

void BM_XmlFilesBesideCat(benchmark::State& state) {
  host::Runtime runtime(host::Settings::Load(DemoHome()),
                        std::make_unique<host::ScriptedDialogs>());
  host::RuntimeScope scope(runtime);
  runtime.settings().Qsys(host::qsys::kSettlementYear) = "2022";
  const host::ArrayRef persons = selection::USTAL_TABLICE_PRACOWNIKOW();
  const std::string work = host::NativePath(host::WorkFolder());
  std::string files[3];
  double files_s = 0, history_s = 0, peak_mb = 0, megabytes = 0;
  for (auto _ : state) {
    PairedRatio ratio;
    for (int pair = 0; pair < kPairs; ++pair) {
      ResetPeakMemory();
      const double written = SecondsOf([&] {
        history_s +=
            SecondsOf([&] { files[0] = Unmarked(enova::MAKE_ENOVA_HISTORIA_ETATU_XML(*persons)); });
        const enova::WorkingTimeFiles times = enova::WriteWorkingTimeFiles(*persons);
        files[1] = Unmarked(times.norm);
        files[2] = Unmarked(times.worked);
      });
      peak_mb = std::max(peak_mb, PeakMemoryMb());
      files_s += written;
      const std::string command =
          "cat '" + files[0] + "' '" + files[1] + "' '" + files[2] + "' > '" + work + "cat.xml'";
      const double cat = SecondsOf([&] {
        if (std::system(command.c_str()) != 0) state.SkipWithError("cat failed");
      });
      ratio.Add(written, cat);
    }
    ratio.Report(state, "vs_cat");
  }
  megabytes = static_cast<double>(fs::file_size(work + "cat.xml")) / 1e6;
  for (const char* name : {"cat.xml", "etat.xml", "czas_nom.xml", "czas_pracy.xml"}) {
    fs::remove(work + name);
  }
  state.counters["files_mb"] = megabytes;
  state.counters["files_s"] = files_s / kPairs;
  state.counters["history_s"] = history_s / kPairs;
  state.counters["peak_mb"] = peak_mb;
  state.counters["persons"] = static_cast<double>(persons->size());
}
BENCHMARK(BM_XmlFilesBesideCat)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace zyl
