// The enova export as the operator runs it: the whole `zyl` process on a
// demo firm of 500, 5,000 and 20,000 employees (two in five as many
// contract holders, 10 years), beside one `soffice --convert-to xls` batch
// of the same 12 sheet tables and beside the bench baseline (an engine scan
// of every field of the firm plus that batch). Time and peak memory are the
// process's, and the office's (every process zyl starts, summed).
//
// With ZYL_BENCH_BEFORE naming another build's zyl, each iteration runs
// both, in turn, on the same firm (the firm made by this build): "before_"
// counters are that build's, and "x_before" is this build's time over its.
// ZYL_BENCH_PAIRS sets the number of iterations (default 5). BM_DemoProcess
// times `zyl demo` itself, up to the largest firm it makes. For example:
//   ZYL_BENCH_BEFORE=/tmp/main/build/bin/zyl ZYL_BENCH_PAIRS=3
//   build/bin/zyl_bench --benchmark_filter=EnovaExportProcess
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/demo/firm.h"
#include "app/demo/home.h"
#include "export_baseline.h"
#include "paired_ratio.h"

extern char** environ;

namespace zyl {
namespace {

namespace fs = std::filesystem;

// The text of a /proc file; "" when the process is gone.
std::string ProcText(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return "";
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  close(fd);
  return text;
}

// Peak resident memory (VmHWM) of a live process, in MB; 0 when gone.
double PeakMb(pid_t pid) {
  const std::string status = ProcText("/proc/" + std::to_string(pid) + "/status");
  const size_t at = status.find("VmHWM:");
  return at == std::string::npos ? 0 : std::strtod(status.c_str() + at + 6, nullptr) / 1024.0;
}

// The parent of every live process.
std::map<pid_t, pid_t> Parents() {
  std::map<pid_t, pid_t> parents;
  std::error_code error;
  for (const auto& e : fs::directory_iterator("/proc", error)) {
    const std::string name = e.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string text = ProcText((e.path() / "stat").string());
    const size_t close = text.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(text.substr(close + 2));
    char state;
    pid_t parent = 0;
    rest >> state >> parent;
    parents[std::stoi(name)] = parent;
  }
  return parents;
}

struct ProcessRun {
  double seconds = 0;
  double zyl_mb = 0;
  double office_mb = 0;  // the sum of each started process's peak
  bool ok = false;
};

// Runs zyl with args, sampling the memory of it and its descendants.
ProcessRun RunZyl(const std::string& zyl, const std::vector<std::string>& args) {
  std::vector<std::string> all = {zyl};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  ProcessRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, zyl.c_str(), &actions, nullptr, argv.data(), environ) != 0) return run;
  posix_spawn_file_actions_destroy(&actions);
  std::map<pid_t, double> office;
  int status = 0;
  for (int tick = 0;; ++tick) {
    if (waitpid(pid, &status, WNOHANG) == pid) break;
    run.zyl_mb = std::max(run.zyl_mb, PeakMb(pid));
    if (tick % 5 == 0) {  // a scan of /proc costs a few ms
      const std::map<pid_t, pid_t> parents = Parents();
      for (const auto& [child, parent] : parents) {
        for (pid_t p = parent; p > 1;) {
          if (p == pid) {
            office[child] = std::max(office[child], PeakMb(child));
            break;
          }
          auto it = parents.find(p);
          p = it == parents.end() ? 0 : it->second;
        }
      }
      for (auto& [child, peak] : office) peak = std::max(peak, PeakMb(child));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (const auto& [child, peak] : office) run.office_mb += peak;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

std::string ThisZyl() {
  return (fs::read_symlink("/proc/self/exe").parent_path() / "zyl").string();
}

// A demo firm of the given size with its sheet tables, made once per size.
class ProcessFirm {
 public:
  explicit ProcessFirm(int employees) {
    root_ = fs::temp_directory_path() / ("zyl_enova_process_bench_" + std::to_string(employees));
    fs::remove_all(root_);
    home_ = (root_ / "home").string();
    app::DemoOptions options;
    options.employees = employees;
    options.holders = employees * 2 / 5;
    options.years = 10;
    app::WriteDemoHome(home_, options);
    config_ = home_ + "/eksport/enova_konfiguracja.txt";
    // The sheet tables for the batch conversion: a run that finds no office
    // keeps them as their pairs.
    const std::string toml = home_ + "/zyl.toml";
    fs::copy_file(toml, toml + ".orig");
    std::ofstream(toml, std::ios::app) << "\n[tools]\noffice_program = \"/nonexistent/soffice\"\n";
    Export(ThisZyl());
    fs::rename(toml + ".orig", toml);
    tables_ = (root_ / "tables").string();
    CopySheetTables(home_ + "/eksport", tables_);
  }
  ~ProcessFirm() { fs::remove_all(root_); }

  ProcessRun Export(const std::string& zyl) const {
    return RunZyl(zyl, {"--home", home_, "--choose", config_, "--yes", "enova"});
  }

  double ConvertTables() const { return ConvertToXls(tables_, root_); }
  double ScanFirm() const {
    return SecondsOf([&] { ScanEveryField(home_ + "/h/zyl22/firma1"); });
  }

 private:
  fs::path root_;
  std::string home_, config_, tables_;
};

struct Sums {
  double seconds = 0, zyl_mb = 0, office_mb = 0;
  void Add(const ProcessRun& r) {
    seconds += r.seconds;
    zyl_mb = std::max(zyl_mb, r.zyl_mb);
    office_mb = std::max(office_mb, r.office_mb);
  }
  void Report(benchmark::State& state, const std::string& prefix, double n) const {
    state.counters[prefix + "s"] = seconds / n;
    state.counters[prefix + "zyl_peak_MB"] = zyl_mb;
    state.counters[prefix + "office_peak_MB"] = office_mb;
  }
};

void BM_EnovaExportProcess(benchmark::State& state) {
  const ProcessFirm firm(static_cast<int>(state.range(0)));
  const std::string after = ThisZyl();
  const char* before = std::getenv("ZYL_BENCH_BEFORE");
  PairedRatio x_convert_to, x_baseline, x_before, before_x_convert_to, before_x_baseline;
  Sums after_sums, before_sums;
  for (auto _ : state) {
    const double convert = firm.ConvertTables();
    const double baseline = firm.ScanFirm() + firm.ConvertTables();
    if (convert < 0 || baseline < 0) state.SkipWithError("soffice --convert-to failed");
    const ProcessRun run = firm.Export(after);
    if (!run.ok) state.SkipWithError("the export did not complete");
    state.SetIterationTime(run.seconds);
    after_sums.Add(run);
    x_convert_to.Add(run.seconds, convert);
    x_baseline.Add(run.seconds, baseline);
    if (before != nullptr) {
      const ProcessRun old = firm.Export(before);
      if (!old.ok) state.SkipWithError("the export of ZYL_BENCH_BEFORE did not complete");
      before_sums.Add(old);
      before_x_convert_to.Add(old.seconds, convert);
      before_x_baseline.Add(old.seconds, baseline);
      x_before.Add(run.seconds, old.seconds);
    }
  }
  const double n = static_cast<double>(state.iterations());
  after_sums.Report(state, "", n);
  x_convert_to.Report(state, "x_convert_to");
  x_baseline.Report(state, "x_baseline");
  if (before != nullptr) {
    before_sums.Report(state, "before_", n);
    before_x_convert_to.Report(state, "before_x_convert_to");
    before_x_baseline.Report(state, "before_x_baseline");
    x_before.Report(state, "x_before");
  }
}

// `zyl demo` of a firm of the given size (two in five as many holders, 10
// years); with ZYL_BENCH_BEFORE, that build's too, in turn, where it takes
// the size.
void BM_DemoProcess(benchmark::State& state) {
  const int employees = static_cast<int>(state.range(0));
  const fs::path root = fs::temp_directory_path() / "zyl_demo_process_bench";
  const char* before = std::getenv("ZYL_BENCH_BEFORE");
  const std::vector<std::string> args = {
      "demo",      (root / "home").string(),          "--employees", std::to_string(employees),
      "--holders", std::to_string(employees * 2 / 5), "--years",     "10"};
  PairedRatio x_before;
  Sums after_sums, before_sums;
  bool before_runs = before != nullptr;
  for (auto _ : state) {
    fs::remove_all(root);
    const ProcessRun run = RunZyl(ThisZyl(), args);
    if (!run.ok) state.SkipWithError("zyl demo failed");
    state.SetIterationTime(run.seconds);
    after_sums.Add(run);
    if (before_runs) {
      fs::remove_all(root);
      const ProcessRun old = RunZyl(before, args);
      before_runs = old.ok;  // an older build may refuse the size
      if (old.ok) {
        before_sums.Add(old);
        x_before.Add(run.seconds, old.seconds);
      }
    }
  }
  fs::remove_all(root);
  const double n = static_cast<double>(state.iterations());
  after_sums.Report(state, "", n);
  if (before_runs) {
    before_sums.Report(state, "before_", n);
    x_before.Report(state, "x_before");
  }
}

int Pairs() {
  const char* pairs = std::getenv("ZYL_BENCH_PAIRS");
  return pairs != nullptr && std::atoi(pairs) > 0 ? std::atoi(pairs) : 5;
}

const bool kRegistered = [] {
  benchmark::RegisterBenchmark("BM_EnovaExportProcess", BM_EnovaExportProcess)
      ->Arg(500)
      ->Arg(5000)
      ->Arg(20000)
      ->Iterations(Pairs())
      ->Unit(benchmark::kSecond)
      ->UseManualTime();
  benchmark::RegisterBenchmark("BM_DemoProcess", BM_DemoProcess)
      ->Arg(5000)
      ->Arg(20000)
      ->Arg(50000)
      ->Iterations(Pairs())
      ->Unit(benchmark::kSecond)
      ->UseManualTime();
  return true;
}();

}  // namespace
}  // namespace zyl
