// The CDN 2021 export of a generated firm (zyl demo DIR --employees N
// --holders 2N/5, at least 16, --years 3; N = 25, 50 and 100: how the
// export grows), step by step, beside a plain read of its input
// tables through the engine and one "soffice --headless --convert-to xls"
// of the finished workbook, in the same run. Iterations alternate export,
// read and conversion; each iteration is one pair. Reported: the export and
// each step in seconds, the saves (count, seconds, share of the export,
// milliseconds per save), the office's start, its cell blocks and number
// formats sent alone and those sent together (sheet_writes_s) in seconds,
// and "ratio", the export outside the saves over (read + conversion), the
// median of the pairs (goal: at most 3).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/demo/home.h"
#include "cdn/cdn_driver.h"
#include "duno/eksport_duno.h"
#include "host/lib/catalog.h"
#include "host/office/office.h"
#include "host/office/office_backend.h"
#include "host/office/office_uno.h"
#include "host/runtime/runtime.h"
#include "host/runtime/settings.h"
#include "host/table/workspace.h"
#include "host/testing/dialogs_scripted.h"
#include "paired_ratio.h"

namespace zyl {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Reads the steady clock, so a change of the system time during a run cannot bend a measurement.
double Since(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

// The office as it is, its saves timed.
class TimedSaves : public host::OfficeBackend {
 public:
  // Takes over the office but merely borrows saves and seconds, which are locals of the benchmark
  // and must outlive this object.
  TimedSaves(std::unique_ptr<host::OfficeBackend> office, int* saves, double* seconds)
      : office_(std::move(office)), saves_(saves), seconds_(seconds) {}
  // Covers an office that ends without Shutdown. The hook reads the totals below, which still
  // exist while the destructor body runs.
  ~TimedSaves() override {
    if (on_end) on_end();
  }
  long ProcessId() const override { return office_->ProcessId(); }
  bool Alive() override { return office_->Alive(); }
  // The hook is cleared after it has run, so the destructor does not run it again. Otherwise the
  // hook of the export benchmark would add the same write, format and sheet seconds twice.
  void Shutdown() override {
    if (on_end) on_end();
    on_end = nullptr;
    office_->Shutdown();
  }
  int NewDocument() override { return office_->NewDocument(); }
  // Keeps the document number, which the save benchmark needs to store the same document without
  // going through the workbook layer.
  int OpenDocument(const std::string& path, const host::OpenSpec& spec) override {
    last_opened = office_->OpenDocument(path, spec);
    return last_opened;
  }
  void CloseDocument(int doc) override { office_->CloseDocument(doc); }
  // Adds to the caller's counters instead of its own, so they can be read and reset while the
  // office lives. A store that throws is neither timed nor counted.
  void StoreTo(int doc, const std::string& path, host::WorkbookFormat format) override {
    const auto start = Clock::now();
    office_->StoreTo(doc, path, format);
    *seconds_ += Since(start);
    ++*saves_;
  }
  int SheetCount(int doc) override { return office_->SheetCount(doc); }
  void AppendSheet(int doc, const std::string& name) override { office_->AppendSheet(doc, name); }
  std::string SheetName(int doc, int sheet) override { return office_->SheetName(doc, sheet); }
  void RenameSheet(int doc, int sheet, const std::string& name) override {
    office_->RenameSheet(doc, sheet, name);
  }
  void ActivateSheet(int doc, int sheet) override { office_->ActivateSheet(doc, sheet); }
  int ActiveSheet(int doc) override { return office_->ActiveSheet(doc); }
  host::ShownCell Shown(int doc, int sheet, int row, int column) override {
    return office_->Shown(doc, sheet, row, column);
  }
  // Block writes, number formats and combined sheet writes go to three separate totals. They grow
  // over the life of this office and are collected by on_end.
  void WriteBlock(int doc, int sheet, const host::CellRect& rect,
                  const std::vector<host::Value>& cells) override {
    const auto start = Clock::now();
    office_->WriteBlock(doc, sheet, rect, cells);
    write_seconds += Since(start);
  }
  std::vector<host::Value> ReadBlock(int doc, int sheet, const host::CellRect& rect) override {
    return office_->ReadBlock(doc, sheet, rect);
  }
  host::CellRect UsedArea(int doc, int sheet) override { return office_->UsedArea(doc, sheet); }
  void SetNumberFormat(int doc, int sheet, const std::vector<host::CellRect>& rects,
                       const std::string& code) override {
    const auto start = Clock::now();
    office_->SetNumberFormat(doc, sheet, rects, code);
    format_seconds += Since(start);
  }
  void FitColumns(int doc, int sheet, int first, int last) override {
    office_->FitColumns(doc, sheet, first, last);
  }
  void WriteSheet(int doc, int sheet, const std::vector<host::FormatRun>& formats,
                  const std::vector<host::CellBlock>& blocks) override {
    const auto start = Clock::now();
    office_->WriteSheet(doc, sheet, formats, blocks);
    sheet_seconds += Since(start);
  }

  // The office itself, for a store that bypasses the layer.
  host::OfficeBackend& office() { return *office_; }
  // Overwritten by the next OpenDocument, so it has to be read right after the open it belongs to.
  int last_opened = 0;
  std::function<void()> on_end;  // at the office's end, once
  double write_seconds = 0;      // the office's cell blocks
  double format_seconds = 0;     // the office's number formats
  double sheet_seconds = 0;      // formats and cell blocks sent together

 private:
  std::unique_ptr<host::OfficeBackend> office_;
  int* saves_;
  double* seconds_;
};

// Each restart of the progress display is the start of a step.
class StepClock : public host::ScriptedDialogs {
 public:
  // Mark must come first: it charges the time so far to the old title using the old start. On the
  // first call there is no title yet and Mark adds nothing.
  void ProgressStart(int total, std::string_view title) override {
    Mark();
    current_ = std::string(title);
    start_ = Clock::now();
    ScriptedDialogs::ProgressStart(total, title);
  }
  // Closes the running step. A title that comes back adds to its earlier time, and a second Mark
  // in a row adds nothing because the title was cleared. The last step has no following
  // ProgressStart, so the caller has to call Mark after the run.
  void Mark() {
    if (!current_.empty()) seconds[current_] += Since(start_);
    current_.clear();
  }
  // Keyed by title, so the steps come out in the order of their names and not in the order they
  // ran.
  std::map<std::string, double> seconds;

 private:
  std::string current_;
  Clock::time_point start_;
};

// Every field of every record of the export's input tables.
double PlainRead(const std::string& firm) {
  // Half of the baseline. The time covers opening and closing the tables as well as reading them.
  const auto start = Clock::now();
  host::Workspace tables;
  double sink = 0;
  for (const char* file :
       {"p_p.dbf", "p_up.dbf", "p_h.dbf", "p_pa.dbf", "p_um.dbf", "p_n.dbf", "p_us.dbf"}) {
    // The alias is the same for the seven tables, which is why the Close at the end of the loop
    // body has to come before the next Open.
    host::Table& t = tables.Open(firm + "/" + file, "t", host::OpenMode::kReadOnly);
    for (t.GoTop(); !t.Eof(); t.Skip()) {
      // Field numbers start at 1, so FieldCount itself is included.
      for (int f = 1; f <= t.FieldCount(); ++f) {
        const host::Value v = t.Get(f);
        // Numbers and text lengths feed the sum. Values of other kinds are fetched too, which is
        // the cost wanted here, but add nothing to it.
        if (v.is_number()) sink += v.number();
        if (v.is_text()) sink += static_cast<double>(v.text().size());
      }
    }
    tables.Close("t");
  }
  // Makes the sum count as used, so the compiler cannot drop the work that leads to it.
  benchmark::DoNotOptimize(sink);
  return Since(start);
}

// Writing the demo home happens before the state loop and is therefore outside the measured time.
// Each Arg calls this function anew with its own firm size and a fresh home.
void BM_CdnExportBesideReadAndConversion(benchmark::State& state) {
  // The process id keeps two benchmark runs on one machine out of each other's folder, and the
  // removal below clears what an earlier process with the same id may have left.
  const fs::path root = fs::temp_directory_path() / ("zyl_cdn_bench_" + std::to_string(getpid()));
  fs::remove_all(root);
  const std::string home = (root / "home").string();
  app::DemoOptions options;
  options.employees = static_cast<int>(state.range(0));
  // For 25 employees 25 * 2 / 5 gives 10, which is raised to 16; 50 gives 20 and 100 gives 40.
  options.holders = std::max(16, options.employees * 2 / 5);
  options.years = 3;
  app::WriteDemoHome(home, options);
  const std::string firm = home + "/h/zyl22/firma1";
  int saves = 0;
  double save_seconds = 0;
  double start_seconds = 0, write_seconds = 0, format_seconds = 0, sheet_seconds = 0;
  // Wraps a started office in TimedSaves. The lambda holds the counters by reference, so the
  // office must end before this function returns; EndRunOffice in the loop sees to that.
  const host::OfficeFactory timed_saves = [&] {
    const auto start = Clock::now();
    std::unique_ptr<host::OfficeBackend> office = host::StartLibreOffice("soffice");
    start_seconds += Since(start);
    // Passes a failed start on as a null office. The return type is spelled out because the
    // returns of a lambda must agree on one type.
    if (!office) return std::unique_ptr<host::OfficeBackend>();
    auto timed = std::make_unique<TimedSaves>(std::move(office), &saves, &save_seconds);
    // The raw pointer stays good because the hook is a member of the object it points to. These
    // sums run on over the iterations and are divided by their number at the end.
    timed->on_end = [&, t = timed.get()] {
      write_seconds += t->write_seconds;
      format_seconds += t->format_seconds;
      sheet_seconds += t->sheet_seconds;
    };
    return std::unique_ptr<host::OfficeBackend>(std::move(timed));
  };

  PairedRatio ratio;
  double export_total = 0, read_total = 0, convert_total = 0, saves_total = 0;
  int save_count = 0;
  std::map<std::string, double> steps;
  for (auto _ : state) {
    auto dialogs = std::make_unique<StepClock>();
    // Taken before the dialogs are moved into the runtime, and used while that runtime is still in
    // scope.
    StepClock* clock = dialogs.get();
    host::Services services;
    services.office = timed_saves;
    host::Runtime runtime(host::Settings::Load(home), std::move(dialogs), std::move(services));
    // These two restart with each iteration, since the pair below needs the save time of this
    // export alone. The start, write, format and sheet sums are not reset.
    saves = 0;
    save_seconds = 0;
    const auto start = Clock::now();
    const host::ToolOutcome outcome =
        host::RunTool(runtime, [] { return cdn::EKSPORTUJ_CDN_2021(); });
    // Ends the last step before the office is shut down, so the shutdown counts in the export time
    // but not in that step.
    clock->Mark();
    host::EndRunOffice();
    const double exported = Since(start);
    // SkipWithError marks the run as failed and ends the state loop, but the rest of this body
    // still executes.
    if (outcome != host::ToolOutcome::kCompleted) state.SkipWithError("the export did not finish");
    for (const auto& [name, s] : clock->seconds) steps[name] += s;
    export_total += exported;
    saves_total += save_seconds;
    // The count of the latest export, not a sum, so it is reported below without a division.
    save_count = saves;

    const double read = PlainRead(firm);
    read_total += read;

    std::string workbook;
    for (const auto& e : fs::directory_iterator(home + "/h/zyl22/tmp")) {
      if (e.path().extension() == ".xls") workbook = e.path().string();
    }
    // Emptied before the conversion, so soffice does not find an earlier result there.
    const std::string out = (root / "converted").string();
    fs::remove_all(out);
    // A profile folder of its own makes this a separate soffice process; with a shared profile the
    // call could be handed to an instance already running. The profile is removed after the
    // conversion, so later iterations also pay for creating it.
    const std::string command = "soffice --headless --norestore -env:UserInstallation=file://" +
                                (root / "profile").string() + " --convert-to xls --outdir '" + out +
                                "' '" + workbook + "' >/dev/null 2>&1";
    // The time includes the start and end of the soffice process, not just the conversion.
    const auto convert_start = Clock::now();
    if (std::system(command.c_str()) != 0) state.SkipWithError("soffice --convert-to failed");
    const double convert = Since(convert_start);
    convert_total += convert;
    fs::remove_all(root / "profile");
    // An export of 10 s with 4 s of saves, beside a read of 1 s and a conversion of 1 s, gives 6 /
    // 2 = 3, just within the goal.
    ratio.Add(exported - save_seconds, read + convert);
  }
  fs::remove_all(root);
  const double n = static_cast<double>(state.iterations());
  state.counters["export_s"] = export_total / n;
  state.counters["saves"] = save_count;
  state.counters["saves_s"] = saves_total / n;
  // A quotient of two totals over the same iterations, so their number cancels out.
  state.counters["saves_share"] = saves_total / export_total;
  state.counters["office_start_s"] = start_seconds / n;
  state.counters["cell_blocks_s"] = write_seconds / n;
  state.counters["formats_s"] = format_seconds / n;
  state.counters["sheet_writes_s"] = sheet_seconds / n;
  // With 12 s of saves over 3 iterations and 8 saves per export, 12 / 3 / 8 is 0.5 s, reported as
  // 500 ms. The test avoids a division by zero when nothing was saved.
  state.counters["save_ms"] = save_count > 0 ? 1000 * saves_total / n / save_count : 0;
  state.counters["read_s"] = read_total / n;
  state.counters["convert_to_s"] = convert_total / n;
  // The step averages go to the error stream, which keeps them apart from the benchmark's table on
  // standard output.
  for (const auto& [name, s] : steps) {
    std::fprintf(stderr, "cdn step %-32s %8.3f s\n", name.c_str(), s / n);
  }
  ratio.Report(state, "ratio");
}
// Real time is used because much of the work happens in the office's own process, which the CPU
// time of this one does not show.
BENCHMARK(BM_CdnExportBesideReadAndConversion)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Iterations(3)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// One periodic save of a finished workbook (the layer's save: its folder
// sweep, a temporary name, the office's store, the rename) beside a plain
// store of the same document by the office, in turn; "ratio" the median of
// the pairs (goal: at most 1.2). The CDN workbook of a firm of 50
// employees, and DUNO's dane.xlsx after its export on the same demo home.
void BM_WorkbookSaveBesidePlainStore(benchmark::State& state) {
  const fs::path root = fs::temp_directory_path() / ("zyl_save_bench_" + std::to_string(getpid()));
  fs::remove_all(root);
  const std::string home = (root / "home").string();
  app::DemoOptions options;
  options.employees = 50;
  options.holders = 20;
  options.years = 3;
  app::WriteDemoHome(home, options);
  int saves = 0;
  double save_seconds = 0;
  // Not an owner: the factory hands the object on and leaves its address here, so that the loop
  // can reach the office beneath the layer. Each new start replaces it.
  TimedSaves* office = nullptr;
  host::Services services;
  services.office = [&] {
    std::unique_ptr<host::OfficeBackend> started = host::StartLibreOffice("soffice");
    if (!started) return std::unique_ptr<host::OfficeBackend>();
    auto timed = std::make_unique<TimedSaves>(std::move(started), &saves, &save_seconds);
    office = timed.get();
    return std::unique_ptr<host::OfficeBackend>(std::move(timed));
  };
  std::string cdn_book;
  {
    // The services are passed without a move because the second runtime below needs the same
    // factory.
    host::Runtime runtime(host::Settings::Load(home), std::make_unique<host::ScriptedDialogs>(),
                          services);
    // The CDN export runs first, and when it does not complete the DUNO export is not started. The
    // DUNO lambda turns its end code into a logical, so an end other than kCompleted is reported
    // as false.
    if (host::RunTool(runtime, [] { return cdn::EKSPORTUJ_CDN_2021(); }) !=
            host::ToolOutcome::kCompleted ||
        host::RunTool(runtime, [] { return duno::EKSPORT_DUNO() == duno::DunoEnd::kCompleted; }) !=
            host::ToolOutcome::kCompleted) {
      state.SkipWithError("the exports did not finish");
    }
    // Ends the exporting office while its runtime still exists; the saves are then measured on one
    // started afterwards.
    host::EndRunOffice();
  }
  for (const auto& e : fs::directory_iterator(home + "/h/zyl22/tmp")) {
    if (e.path().extension() == ".xls") cdn_book = e.path().string();
  }
  // The position carries meaning: k == 0 is the CDN book in the xls format and k == 1 the DUNO
  // book in xlsx, here, in names and in the format choice below.
  const std::string books[] = {cdn_book, home + "/a/3/dane.xlsx"};
  const char* names[] = {"cdn", "duno"};
  host::Runtime runtime(host::Settings::Load(home), std::make_unique<host::ScriptedDialogs>(),
                        services);
  // The loop calls the host's functions directly instead of through RunTool, so the runtime has to
  // be made current for them here.
  host::RuntimeScope scope(runtime);
  std::vector<PairedRatio> ratios(2);
  std::vector<double> layer(2, 0), plain(2, 0);
  for (auto _ : state) {
    for (int k = 0; k < 2; ++k) {
      auto app = host::Application::Create();
      if (!app || office == nullptr) {
        state.SkipWithError("no office");
        // Leaves just the loop over the two books; the error set above ends the state loop.
        break;
      }
      host::Workbook& book = app->workbooks().Open(books[k]);
      const int doc = office->last_opened;
      // Must match the book's own format, or the two sides would time different export filters.
      const host::WorkbookFormat format =
          k == 0 ? host::WorkbookFormat::kXls : host::WorkbookFormat::kXlsx;
      const std::string scratch =
          (root / (std::string("plain.") + (k == 0 ? "xls" : "xlsx"))).string();
      // Save and store alternate on the same open document, so a slow spell of the machine tends
      // to hit both sides of a pair.
      for (int pair = 0; pair < kRatioPairs; ++pair) {
        const double ours = SecondsOf([&] { book.save(); });
        // Goes to the wrapped office directly, past both the layer and TimedSaves, and writes to a
        // scratch file so that the book itself is untouched.
        const double store = SecondsOf([&] { office->office().StoreTo(doc, scratch, format); });
        layer[k] += ours;
        plain[k] += store;
        ratios[k].Add(ours, store);
      }
      book.close();
    }
  }
  host::EndRunOffice();
  fs::remove_all(root);
  // Per book, the number of pairs: the iterations times kRatioPairs.
  const double n = static_cast<double>(state.iterations()) * kRatioPairs;
  for (int k = 0; k < 2; ++k) {
    state.counters[std::string(names[k]) + "_save_ms"] = 1000 * layer[k] / n;
    state.counters[std::string(names[k]) + "_store_ms"] = 1000 * plain[k] / n;
    ratios[k].Report(state, std::string(names[k]) + "_ratio");
  }
}
// One iteration is enough because the repetition is in the pairs inside it.
BENCHMARK(BM_WorkbookSaveBesidePlainStore)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace zyl
