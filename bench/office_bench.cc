// The conversion pass beside LibreOffice's own batch conversion of the same
// tables: 12 pairs of 2,000 rows, as an enova run leaves them. Both include
// starting the office. Each iteration is one pair; "ratio" is pass time over
// convert-to time, the median of the pairs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "enova/zapisz_xls.h"
#include "host/lib/txt_file.h"
#include "host/office/office.h"
#include "host/runtime/runtime.h"
#include "host/table/workspace.h"
#include "host/testing/dialogs_scripted.h"
#include "paired_ratio.h"

namespace zyl {
namespace {

namespace fs = std::filesystem;
// Both the number of pairs made and the number of .xls files that each side must leave for an
// iteration to count as good.
constexpr int kPairs = 12;
constexpr int kRows = 2000;

void MakePair(const std::string& folder, int n) {
  // Number 3 gives "03 arkusz żółty". The space and the Polish letters put both conversions to
  // work on such file names.
  const std::string base = folder + "/" + (n < 10 ? "0" : "") + std::to_string(n) + " arkusz żółty";
  // The order here is shared by the Put calls, which number fields from 1, and by types below; a
  // change in one needs the same change in the others.
  const std::vector<host::FieldSpec> fields = {
      {"p1", 'C', 14, 0}, {"p2", 'C', 10, 0},  {"p3", 'C', 30, 0}, {"p4", 'C', 20, 0},
      {"p5", 'D', 8, 0},  {"p6", 'N', 10, 2},  {"p7", 'N', 5, 0},  {"p8", 'C', 5, 0},
      {"p9", 'D', 8, 0},  {"p10", 'C', 40, 0},
  };
  host::Workspace::Create(base + ".dbf", fields);
  {
    // The block ends the workspace, and with it the open table, before the pair's second file is
    // written.
    host::Workspace tables;
    host::Table& t = tables.Open(base + ".dbf", "t", host::OpenMode::kReadWrite);
    for (int r = 1; r <= kRows; ++r) {
      t.AppendBlank();
      t.Put(1, host::Value("PracownikFirmy"));
      t.Put(2, host::Value(std::to_string(r)));
      t.Put(3, host::Value("Gżegżółka-Wąsowicz " + std::to_string(r % 97)));
      t.Put(4, host::Value("Łódź"));
      // Days stop at 28, so every month has them: row 2000 gives 2008-09-13.
      t.Put(5, host::Value(host::Date::FromYmd(2000 + r % 24, r % 12 + 1, r % 28 + 1)));
      // Every third row leaves p6 blank and four in five leave p9 blank, so the conversions meet
      // empty numbers and dates too. Multiples of 1.25 fit two decimals exactly.
      if (r % 3 != 0) t.Put(6, host::Value(r * 1.25));
      t.Put(7, host::Value(static_cast<double>(r % 100)));
      t.Put(8, host::Value(r % 2 ? "True" : "False"));
      if (r % 5 == 0) t.Put(9, host::Value(host::Date::FromYmd(2024, 1, 1)));
      t.Put(10, host::Value("Uwagi do wiersza " + std::to_string(r)));
    }
  }
  auto nag = host::TXT_FILE::Create(base + ".nag", host::CodePage::k852);
  // One entry per field, in field order. The eighth is "L" although the table holds it as five
  // characters of text, "True" or "False". The first line written is "Kolumna:1 Łąka|C14|".
  const char* types[] = {"C14", "C10", "C30", "C20", "D", "N10.2", "N5", "L", "D", "C40"};
  for (int j = 0; j < 10; ++j) {
    nag->writeln("Kolumna:" + std::to_string(j + 1) + " Łąka|" + types[j] + "|");
  }
  nag->close();
}

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

void BM_ConversionPassBesideConvertTo(benchmark::State& state) {
  // The process id keeps the folders of two benchmarks running at once apart.
  const fs::path root =
      fs::temp_directory_path() / ("zyl_office_bench_" + std::to_string(getpid()));
  const std::string source = (root / "source").string();
  fs::create_directories(source);
  for (int n = 1; n <= kPairs; ++n) MakePair(source, n);
  double pass_total = 0;
  double convert_total = 0;
  PairedRatio ratio;
  for (auto _ : state) {
    const std::string out = (root / "out").string();
    const std::string converted = (root / "converted").string();
    // Workbooks left from the previous iteration would be counted below as this one's. The pass
    // works on copies, so every iteration starts from the same source.
    fs::remove_all(out);
    fs::remove_all(converted);
    fs::create_directories(out);
    fs::create_directories(converted);
    for (const auto& entry : fs::directory_iterator(source)) {
      fs::copy_file(entry.path(), fs::path(out) / entry.path().filename());
    }

    host::Runtime runtime(host::Settings(), std::make_unique<host::ScriptedDialogs>());
    host::RuntimeScope scope(runtime);
    // This call names no runtime, so it has to come after the scope that sets the current one.
    host::Qsys(2) = (root / "work").string() + "/";
    auto start = std::chrono::steady_clock::now();
    enova::ZAPISZ_XLS(std::nullopt, out + "/");
    // Ending the office belongs to the timed part, since the soffice command below likewise
    // returns after its office has finished.
    host::EndRunOffice();
    const double pass = Seconds(start);
    pass_total += pass;

    // A profile of its own keeps this soffice from handing the job to an office already running;
    // it is removed after each iteration, so each conversion starts on a new one.
    std::string command = "cd '" + source + "' && soffice --headless --norestore " +
                          "-env:UserInstallation=file://" + (root / "profile").string() +
                          " --convert-to xls --outdir '" + converted + "' *.dbf >/dev/null 2>&1";
    start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) state.SkipWithError("soffice --convert-to failed");
    const double convert = Seconds(start);
    convert_total += convert;
    ratio.Add(pass, convert);
    auto count_xls = [](const std::string& folder) {
      int n = 0;
      for (const auto& e : fs::directory_iterator(folder)) n += e.path().extension() == ".xls";
      return n;
    };
    // An exit status of 0 does not show that each table was converted, so the workbooks of both
    // sides are counted.
    if (count_xls(converted) != kPairs || count_xls(out) != kPairs) {
      state.SkipWithError("not every table became a workbook");
    }
    fs::remove_all(root / "profile");
  }
  fs::remove_all(root);
  // These two counters are means over the iterations while "ratio" is a median, so dividing one by
  // the other need not give it.
  const double n = static_cast<double>(state.iterations());
  state.counters["pass_s"] = pass_total / n;
  state.counters["convert_to_s"] = convert_total / n;
  ratio.Report(state, "ratio");
}
// Real time, because the work is done in other processes, whose CPU time would not show in this
// one's. It spans the whole iteration, copying included; the counters hold the two conversions
// apart.
BENCHMARK(BM_ConversionPassBesideConvertTo)
    ->Iterations(kRatioPairs)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
}  // namespace zyl
