// The DUNO export's two phases. Matching: 2,000 persons against a firm of
// 100,000 employees and 50,000 contract holders, on the recording office
// (the matching alone), beside a plain engine read of both registers; each
// iteration one pair, "ratio" the median. Payroll rows: 200 persons over 16
// months (3,200 rows) into a template on LibreOffice, beside one save of the
// finished workbook, a plain read of p_h.dbf, and the same rows written
// without the periodic saves (the share those saves take).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>

#include "duno/payroll_row.h"
#include "duno/payroll_rows.h"
#include "duno/person_matching.h"
#include "host/lib/catalog.h"
#include "host/lib/dates.h"
#include "host/lib/kvo_xls.h"
#include "host/office/office.h"
#include "host/runtime/runtime.h"
#include "host/table/workspace.h"
#include "host/testing/dialogs_scripted.h"
#include "host/testing/office_recording.h"
#include "paired_ratio.h"
#include "selection/kvo_prc.h"

namespace zyl {
namespace {

namespace fs = std::filesystem;

// Pads to six digits, 42 becoming 000042, so the order of the text is the order of the numbers.
// The largest key used here, 100000, just fills the width.
std::string Key(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%06d", n);
  return buf;
}
// Different n give different eleven-digit numbers, 1 becoming 50000000001, so two tables share a
// person exactly where they use the same n.
std::string Pesel(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%011ld", 50000000000L + n);
  return buf;
}

// Creates the catalogue's table for alias and lets fill add the records. The alias must be in the
// catalogue, as the lookup is dereferenced unchecked, and folder must end in a slash because the
// file name is simply appended. The workspace is local, so the table reference must not be kept
// after fill.
template <typename Fill>
void Write(const std::string& folder, const char* alias, Fill fill) {
  const host::CatalogTable& entry = *host::FindCatalogTable(alias);
  const std::string path = folder + entry.file;
  host::Workspace::Create(path, host::FieldSpecs(entry));
  host::Workspace ws;
  host::Table& t = ws.Open(path, "gen", host::OpenMode::kReadWrite);
  fill(t);
}

// A temporary folder emptied on creation and removed on destruction. The benchmarks hold it as a
// static, so it lasts until the process exits.
struct Folder {
  explicit Folder(const char* name) : path((fs::temp_directory_path() / name).string() + "/") {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~Folder() { fs::remove_all(path); }
  std::string path;
};

// A minimal BIFF8 workbook, which the spreadsheet class checks before it
// hands the file to the office: written once by the office itself.
std::string XlsFile(const std::string& path) {
  // Works through the current runtime, so the caller needs a scope in place and an office that
  // writes real files.
  auto app = host::Application::Create();
  host::Workbook& book = app->workbooks().add();
  book.saveas(path);
  book.close();
  return path;
}

// The host's display steps cost it next to nothing; the test dialogs would
// record 150,000 step events.
class QuietDialogs : public host::ScriptedDialogs {
 public:
  void ProgressStep(std::string_view) override {}
};

// The benchmark library may call this function more than once; the static folder and flag let the
// 150,000 records be written a single time.
void BM_DunoMatching(benchmark::State& state) {
  static Folder folder("zyl_duno_bench_matching");
  static bool made = false;
  if (!made) {
    Write(folder.path, "pp", [](host::Table& t) {
      for (int i = 1; i <= 100000; ++i) {
        t.AppendBlank();
        t.Put("lpp", Key(i));
        t.Put("p6", Pesel(i));
        t.Put("p12", host::Date::FromYmd(1980, 1, 1) + i % 9000);
      }
    });
    Write(folder.path, "up", [](host::Table& t) {
      for (int j = 1; j <= 50000; ++j) {
        t.AppendBlank();
        t.Put("lpp", Key(j));
        // An odd j takes the number of employee 2j, so j = 3 is also employee 6; an even j gets
        // one above the employees' range, such as 200004. Half of the holders are thus employees
        // as well.
        t.Put("p10", Pesel(j % 2 ? 2 * j : 200000 + j));
        t.Put("p19", host::Date::FromYmd(1985, 1, 1) + j % 9000);
      }
    });
    made = true;
  }
  host::Runtime runtime(host::Settings(), std::make_unique<QuietDialogs>());
  runtime.settings().Qsys(1) = folder.path;
  host::RuntimeScope scope(runtime);
  auto recording = std::make_shared<host::Recording>();
  runtime.services().office = host::RecordingFactory(recording);
  const std::string osoby = folder.path + "osoby.xls";
  {
    // The recording office stores a dump, so a real file stands beside it.
    runtime.services().office = nullptr;
    XlsFile(osoby);
    // The real office must end before the recording factory is put back, so that the matching does
    // not go on with the one already running.
    host::EndRunOffice();
    runtime.services().office = host::RecordingFactory(recording);
  }
  // Kept in memory because the recording office writes its dump over the file; the loop restores
  // these bytes before each matching, outside the measured time.
  const std::string xls_bytes = [&] {
    std::ifstream in(osoby, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  host::RecordedDocument doc;
  doc.sheets.push_back({"Osoby", {}, {}, {}});
  for (int i = 0; i < 2000; ++i) {
    // Cells are addressed by row and column, so the persons fill rows 3 to 2002, one row each.
    doc.sheets[0].cells[{i + 3, 2}] = host::Value(i + 1);
    doc.sheets[0].cells[{i + 3, 4}] = host::Value("Nowak");
    doc.sheets[0].cells[{i + 3, 5}] = host::Value("Anna");
    // Steps of 53 spread the persons over the register. Up to i = 1886 the number is an employee's
    // (99959); the last 113 persons, from 100012 on, have one that is in neither table.
    doc.sheets[0].cells[{i + 3, 7}] = host::Value(Pesel(i * 53 + 1));
  }
  // The recording office serves this content for the path, while the bytes on disk satisfy the
  // check made before the file is opened.
  recording->files[osoby] = doc;
  PairedRatio ratio;
  for (auto _ : state) {
    { std::ofstream(osoby, std::ios::binary) << xls_bytes; }
    const double match = SecondsOf([&] {
      host::KVO_XLS xls;
      duno::Matching matching;
      duno::MatchPersons(xls, osoby, &matching);
      benchmark::DoNotOptimize(matching);
    });
    // The baseline scans one field of each register once, with the field's position looked up
    // before the loop rather than per record.
    const double plain = SecondsOf([&] {
      for (auto [file, alias, field] :
           {std::tuple{"p_p.dbf", "pp", "p6"}, std::tuple{"p_up.dbf", "up", "p10"}}) {
        host::Table& t = host::OTWORZ(folder.path, file, alias);
        const int pos = t.RequireField(field);
        size_t n = 0;
        for (t.GoTop(); !t.Eof(); t.Skip()) n += t.Text(pos).size();
        benchmark::DoNotOptimize(n);
        host::ZAMKNIJ(alias);
      }
    });
    ratio.Add(match, plain);
  }
  ratio.Report(state, "ratio");
}
BENCHMARK(BM_DunoMatching)->Iterations(kRatioPairs)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DunoPayrollRows(benchmark::State& state) {
  static Folder folder("zyl_duno_bench_payroll");
  constexpr int kPersons = 200;
  constexpr int kMonths = 16;
  Write(folder.path, "pp", [](host::Table& t) {
    for (int i = 1; i <= kPersons; ++i) {
      t.AppendBlank();
      t.Put("lpp", Key(i));
    }
  });
  Write(folder.path, "pa", [](host::Table& t) {
    for (int i = 1; i <= kPersons; ++i) {
      t.AppendBlank();
      t.Put("lpp_p", Key(i));
      t.Put("sort", host::PaSortKey(host::Date::FromYmd(2021, 1, 1), 1));
      // Spreads the dates over the third of September to December 2021: i = 3 gives month 12, i =
      // 4 month 9.
      t.Put("p5", host::Date::FromYmd(2021, 9 + i % 4, 3));
    }
  });
  Write(folder.path, "ph", [](host::Table& t) {
    for (int i = 1; i <= kPersons; ++i) {
      for (int m = 0; m < kMonths; ++m) {
        char zmc[8];
        // Counts months from September 2021: m = 0 gives 202109, m = 4 carries into 202201, and m
        // = 15 ends at 202212.
        std::snprintf(zmc, sizeof zmc, "%04d%02d", 2021 + (8 + m) / 12, (8 + m) % 12 + 1);
        t.AppendBlank();
        t.Put("lpp_p", Key(i));
        t.Put("zmc", zmc);
        t.Put("dataw", host::FIRST_DAY(zmc) + 9);
        // The months rotate through three cases: is_26l set, an amount of 800 in br_26, and
        // neither. Of a person's 16 months they take 6, 5 and 5.
        t.Put("is_26l", m % 3 == 0 ? "T" : " ");
        t.Put("br_26", m % 3 == 1 ? 800.0 : 0.0);
        for (const char* f : {"p8", "p22", "p23", "p24", "p27", "p28", "p70", "p73"}) {
          t.Put(f, 100.0 + i + m);
        }
      }
    }
  });
  host::Runtime runtime(host::Settings(), std::make_unique<host::ScriptedDialogs>());
  runtime.settings().Qsys(1) = folder.path;
  host::RuntimeScope scope(runtime);
  const std::string dane = folder.path + "dane.xlsx";
  // The matching result is built by hand, so the phase is timed without the matching before it.
  duno::Matching matching;
  for (int i = 1; i <= kPersons; ++i) {
    selection::Person p = selection::Person::New();
    p.set("nr", i);
    p.set("pesel", Key(i));
    p.set("lpp_p", Key(i));
    p.set("ok", true);
    p.set("do_kiedy", host::Date::FromYmd(2022, 3, 1));
    matching.persons.push_back(host::Value(p.record()));
  }
  matching.matched_employee_records = kPersons;
  // Writes dane anew before each of the two writers, so neither meets the other's rows. The label
  // sits in row 14, directly above row 15 where the flat writer starts.
  auto make_template = [&] {
    auto app = host::Application::Create();
    host::Workbook& book = app->workbooks().add();
    book.worksheets(1).Cells(14, 1).set_value("Identyfikator");
    book.saveas(dane);
  };
  double rows = 0, flat = 0, save = 0, read = 0;
  for (auto _ : state) {
    make_template();
    rows += SecondsOf([&] { duno::WritePayrollRows(matching, dane); });
    // The same rows through the same row writer, saved once at the end:
    // what the phase costs without its periodic saves.
    make_template();
    flat += SecondsOf([&] {
      host::KVO_XLS xls;
      xls.open(dane);
      // Opened with the ppz order, unlike the plain read further down, which names none.
      host::Table& ph = host::OTWORZ(folder.path, "p_h.dbf", "ph", "ppz");
      const duno::PayrollFields fields(ph);
      int row = 15;
      for (ph.GoTop(); !ph.Eof(); ph.Skip()) {
        // The date has to stay equal to the do_kiedy of the persons above, or the two writers
        // would not be given the same input.
        duno::PersonCells cells{ph.Text("lpp_p"), 1, host::Date::FromYmd(2022, 3, 1)};
        duno::WritePayrollRow(xls, row++, cells, host::FIRST_DAY(ph.Text("zmc")), fields);
      }
      host::ZAMKNIJ("ph");
      xls.save();
    });
    // Opens and saves the workbook the flat writer has just filled, so it must run before the next
    // make_template replaces it. The opening is part of the time.
    save += SecondsOf([&] {
      host::KVO_XLS xls;
      xls.open(dane);
      xls.save();
    });
    read += SecondsOf([&] {
      host::Table& t = host::OTWORZ(folder.path, "p_h.dbf", "ph");
      double sum = 0;
      for (t.GoTop(); !t.Eof(); t.Skip()) sum += t.Number("p8");
      benchmark::DoNotOptimize(sum);
      host::ZAMKNIJ("ph");
    });
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["phase_s"] = rows / n;
  state.counters["without_periodic_saves_s"] = flat / n;
  state.counters["one_save_s"] = save / n;
  state.counters["ph_read_s"] = read / n;
  // The ratios divide totals over the same iterations, so n is not needed. For the share, 10 s
  // with the periodic saves and 8 s without give (10 - 8) / 10 = 0.2.
  state.counters["phase_per_save"] = rows / save;
  state.counters["phase_per_ph_read"] = rows / read;
  state.counters["periodic_save_share"] = (rows - flat) / rows;
  host::EndRunOffice();
}
BENCHMARK(BM_DunoPayrollRows)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zyl
