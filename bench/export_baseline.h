// What an enova export's input costs to read and its workbooks cost to
// make, for the export benches' baselines: an engine scan of every field of
// a firm's tables, and one LibreOffice batch conversion of its sheet tables.
#ifndef ZYL_BENCH_EXPORT_BASELINE_H_
#define ZYL_BENCH_EXPORT_BASELINE_H_

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/table/workspace.h"
#include "paired_ratio.h"

namespace zyl {

// Every field of every record of every table of folder.
inline void ScanEveryField(const std::string& folder) {
  host::Workspace tables;
  double sum = 0;
  size_t bytes = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    if (e.path().extension() != ".dbf") continue;
    host::Table& t = tables.Open(e.path().string(), "scan", host::OpenMode::kReadOnly);
    const int fields = t.FieldCount();
    for (t.GoTop(); !t.Eof(); t.Skip()) {
      for (int i = 1; i <= fields; ++i) {
        const host::Value v = t.Get(i);
        if (v.is_text()) bytes += v.text().size();
        if (v.is_number()) sum += v.number();
      }
    }
    tables.Close("scan");
  }
  benchmark::DoNotOptimize(sum);
  benchmark::DoNotOptimize(bytes);
}

// The sheet tables an export left in its output folder (a run without an
// office keeps them as their pairs), copied into tables.
inline void CopySheetTables(const std::string& output_folder, const std::string& tables) {
  std::filesystem::create_directories(tables);
  for (const auto& e : std::filesystem::directory_iterator(output_folder)) {
    if (e.path().extension() == ".dbf")
      std::filesystem::copy_file(e.path(), std::filesystem::path(tables) / e.path().filename());
  }
}

// One `soffice --convert-to xls` batch of the tables into work/converted,
// on a fresh profile in work; the seconds of the conversion alone, or -1
// when it failed.
inline double ConvertToXls(const std::string& tables, const std::filesystem::path& work) {
  const std::string out = (work / "converted").string();
  std::filesystem::remove_all(out);
  std::filesystem::create_directories(out);
  const std::string command = "cd '" + tables + "' && soffice --headless --norestore " +
                              "-env:UserInstallation=file://" + (work / "profile").string() +
                              " --convert-to xls --outdir '" + out + "' *.dbf >/dev/null 2>&1";
  bool ok = false;
  const double seconds = SecondsOf([&] { ok = std::system(command.c_str()) == 0; });
  std::filesystem::remove_all(work / "profile");
  return ok ? seconds : -1;
}

}  // namespace zyl

#endif  // ZYL_BENCH_EXPORT_BASELINE_H_
