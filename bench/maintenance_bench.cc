// The maintenance tools beside plain work on the same files, each ratio
// from interleaved pairs ("x_..." = the tool's time over the reference's;
// the goals: FAKTURY and PREPARE_PA_DOK at most 3x, PODZIEL_PLIK at most 2x
// a copy of its input and 2x coreutils split, CHECK_FUNKCJE at most 5x a
// plain read and at most 2.5x from a tree to the tree doubled). Counts that
// are no time: FAKTURY's bytes to a terminal, PODZIEL_PLIK's peak memory.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/lib/catalog.h"
#include "host/lib/dialogs_terminal.h"
#include "host/lib/files.h"
#include "host/runtime/runtime.h"
#include "host/table/workspace.h"
#include "maintenance/check_funkcje.h"
#include "maintenance/faktury.h"
#include "maintenance/podziel_plik.h"
#include "maintenance/prepare_pa_dok.h"
#include "paired_ratio.h"

namespace zyl {
namespace {

namespace fs = std::filesystem;

// The returned path ends in a slash because callers append bare file names to it, as in dir +
// "fak.dbf". The folder is made when missing but not emptied, so files of an earlier run stay
// until they are overwritten.
std::string BenchDir(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / "zyl_bench" / name;
  fs::create_directories(dir);
  return dir.string() + "/";
}

// Every byte of each file through read(2), summed.
void PlainRead(const std::vector<std::string>& paths) {
  // Static, so the 1 MiB buffer is allocated and zeroed at the first call and not within every
  // timed read.
  static std::vector<unsigned char> buf(1 << 20);
  uint64_t sum = 0;
  for (const std::string& path : paths) {
    const int fd = open(path.c_str(), O_RDONLY);
    ssize_t n;
    while ((n = read(fd, buf.data(), buf.size())) > 0) {
      // Adding up each byte makes the reference touch the data as well as fetch it; handing the
      // sum to DoNotOptimize below keeps the compiler from dropping the loop.
      for (ssize_t i = 0; i < n; ++i) sum += buf[i];
    }
    close(fd);
  }
  benchmark::DoNotOptimize(sum);
}

// A table of n records written as bytes: record(i, fields) fills record i
// (from 1) by field name.
using RecordFill = void (*)(uint32_t i, std::map<std::string, std::string>* fields);
// The engine creates an empty table, which supplies a valid header; the records are then added to
// those bytes in memory and the file is rewritten in one go, without an engine append per record.
// The whole table is held in memory. Fill must use the field names exactly as specs spell them: a
// name that matches no field is ignored, and a field that gets no value stays blank.
void WriteTable(const std::string& path, const std::vector<host::FieldSpec>& specs, uint32_t n,
                RecordFill fill) {
  host::Workspace::Create(path, specs);
  std::string bytes;
  {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    char buf[65536];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, got);
    std::fclose(f);
  }
  // Records start right after the header, so the mark that closes the empty file comes off here
  // and goes back on after the last record.
  bytes.pop_back();  // the end mark
  // A record begins with one byte for the deletion flag, hence the 1 here and the first field's
  // offset of 1 below. Two fields of widths 6 and 8 give a record of 15 bytes.
  size_t length = 1;
  for (const host::FieldSpec& s : specs) length += static_cast<size_t>(s.width);
  bytes.reserve(bytes.size() + length * n + 1);
  std::map<std::string, std::string> fields;
  for (uint32_t i = 1; i <= n; ++i) {
    fields.clear();
    fill(i, &fields);
    // Filling with spaces sets two things at once: the flag byte of a record that is not deleted,
    // and the blank value of every field that fill leaves out.
    std::string record(length, ' ');
    size_t at = 1;
    for (const host::FieldSpec& s : specs) {
      auto it = fields.find(s.name);
      if (it != fields.end()) {
        const std::string& v = it->second;
        // Numbers right-aligned, texts and dates left-aligned.
        const size_t w = static_cast<size_t>(s.width);
        if (s.kind == 'N') {
          // With w = 10 and v = "1" the digit lands at offset at + 9. A value longer than the
          // field is cut to its first w characters in both branches, so it can't run into the next
          // field or change the record's length.
          record.replace(at + w - std::min(w, v.size()), std::min(w, v.size()), v, 0, w);
        } else {
          record.replace(at, std::min(w, v.size()), v, 0, w);
        }
      }
      at += static_cast<size_t>(s.width);
    }
    bytes += record;
  }
  bytes.push_back('\x1a');
  // Bytes 4 to 7 of a DBF header hold the record count, low byte first, and the empty table left
  // zero there. For n = 1,000,000 (0x000F4240) they become 40 42 0F 00. Without this a reader
  // would go by the old count.
  for (int k = 0; k < 4; ++k) bytes[4 + k] = static_cast<char>(n >> (8 * k));
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// A runtime whose dialogs write to a string, answering months in advance;
// on_terminal draws the progress as on an operator's terminal.
struct QuietRuntime {
  // MakeDialogs runs while runtime is being initialized and passes in and out on, so both streams
  // must already exist by then.
  explicit QuietRuntime(std::deque<std::string> months = {}, bool on_terminal = false)
      : runtime(host::Settings(), MakeDialogs(std::move(months), on_terminal)), scope(runtime) {}
  std::unique_ptr<host::Dialogs> MakeDialogs(std::deque<std::string> months, bool on_terminal) {
    host::TerminalOptions options;
    options.months = std::move(months);
    return std::make_unique<host::TerminalDialogs>(std::move(options), in, out, false, on_terminal);
  }
  // The order of these four members matters, as C++ builds them in order of declaration: the
  // streams before the runtime whose dialogs use them, and the scope last. They are destroyed in
  // reverse, so the scope ends while its runtime is still alive.
  std::istringstream in;
  std::ostringstream out;
  host::Runtime runtime;
  host::RuntimeScope scope;
};

// ---- FAKTURY over 1,000,000 invoices, one in twelve qualifying.

constexpr uint32_t kInvoices = 1'000'000;

// The static local makes the table once per process, on the first call; BM_Faktury calls this
// ahead of its loop, so the cost stays out of the timings.
const std::string& InvoiceFolder() {
  static const std::string folder = [] {
    const std::string dir = BenchDir("faktury");
    WriteTable(dir + "fak.dbf", host::FieldSpecs(*host::FindCatalogTable("fak")), kInvoices,
               [](uint32_t i, std::map<std::string, std::string>* f) {
                 // Twelve records in a row cover every kind. Kinds 0 to 2 are dated March 2022,
                 // and of these just kind 0 has neither lppk0 nor lppk1: record 12 is blank in
                 // both, record 13 has "FV13" and record 14 "KP14".
                 const int kind = static_cast<int>(i % 12);
                 if (kind == 1) (*f)["lppk0"] = "FV" + std::to_string(i);
                 if (kind == 2) (*f)["lppk1"] = "KP" + std::to_string(i);
                 // Kinds 3-11: the other months of the year.
                 char datas[16];
                 // Kind 3 becomes month 04 and kind 11 month 12, so March is left to kinds 0 to 2.
                 std::snprintf(datas, sizeof datas, "2022%02d15", kind >= 3 ? kind + 1 : 3);
                 (*f)["datas"] = datas;
               });
    return dir;
  }();
  return folder;
}

void BM_Faktury(benchmark::State& state) {
  const std::string& folder = InvoiceFolder();
  // One runtime serves all the iterations, so its queue needs an answer for each of them; there is
  // one to spare.
  std::deque<std::string> months(static_cast<size_t>(kRatioPairs) + 1, "202203");
  QuietRuntime quiet(months);
  quiet.runtime.settings().Qsys(149) = folder;
  PairedRatio x_scan;
  for (auto _ : state) {
    // The workspace lives inside the lambda, so opening and closing the table count as part of the
    // scan.
    const double scan = SecondsOf([&] {
      host::Workspace ws;
      host::Table& t = ws.Open(folder + "fak.dbf", "fak", host::OpenMode::kReadOnly);
      size_t n = 0;
      for (t.GoTop(); !t.Eof(); t.Skip()) {
        n += t.Text("lppk0").size() + t.Text("lppk1").size() + t.Text("fix").size();
        // Using a bit of the day number makes the loop decode the date field too, where the three
        // texts are measured by size.
        n += static_cast<size_t>(t.DateOf("datas").day_number() & 1);
      }
      benchmark::DoNotOptimize(n);
    });
    bool done = false;
    const double tool = SecondsOf([&] {
      done = host::RunTool(quiet.runtime, [] { return maintenance::FAKTURY(); }) ==
             host::ToolOutcome::kCompleted;
    });
    if (!done) state.SkipWithError("FAKTURY did not run to its end");
    // The reported time is the tool's alone; the scan shows up through the x_scan ratio.
    state.SetIterationTime(tool);
    x_scan.Add(tool, scan);
  }
  x_scan.Report(state, "x_scan");
}
BENCHMARK(BM_Faktury)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRatioPairs);

// What FAKTURY writes to an operator's terminal over 300,000 invoices: the
// progress display is the only thing that grows with the register.
void BM_FakturyTerminalBytes(benchmark::State& state) {
  const std::string dir = BenchDir("faktury_terminal");
  // The static flag is there for its initializer, which writes the table once per process however
  // often the function is entered. Every twelfth record falls in March 2022, the month answered
  // below: 25,000 of the 300,000.
  static const bool made = [&] {
    WriteTable(dir + "fak.dbf", host::FieldSpecs(*host::FindCatalogTable("fak")), 300'000,
               [](uint32_t i, std::map<std::string, std::string>* f) {
                 (*f)["datas"] = i % 12 ? "20220215" : "20220315";
               });
    return true;
  }();
  benchmark::DoNotOptimize(made);
  size_t bytes = 0;
  for (auto _ : state) {
    // A new runtime for each iteration gives an empty output string and an unused month answer, so
    // the size taken below is that of a single run.
    QuietRuntime terminal({"202203"}, true);
    terminal.runtime.settings().Qsys(149) = dir;
    const double tool =
        SecondsOf([&] { host::RunTool(terminal.runtime, [] { return maintenance::FAKTURY(); }); });
    state.SetIterationTime(tool);
    bytes = terminal.out.str().size();
  }
  state.counters["terminal_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FakturyTerminalBytes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// ---- PREPARE_PA_DOK over 1,000,000 history records of 100,000 employees.

constexpr uint32_t kEmployees = 100'000;
// Records per employee. The state number also sets the month of the record's date, so a value
// above 12 would ask for a month 13.
constexpr uint32_t kStates = 10;

// Leading zeros make text order agree with number order, which the "lpp_p+sort" key relies on: 42
// gives "000042". From 1,000,000 on the result would be seven characters long.
std::string Number6(uint32_t n) {
  char text[16];
  std::snprintf(text, sizeof text, "%06u", n);
  return text;
}

const std::string& HistoryFolder() {
  static const std::string folder = [] {
    const std::string dir = BenchDir("pa_dok");
    WriteTable(dir + "p_p.dbf", host::FieldSpecs(*host::FindCatalogTable("pp")), kEmployees,
               [](uint32_t i, std::map<std::string, std::string>* f) { (*f)["lpp"] = Number6(i); });
    // The record's own number is taken modulo 1,000,000 to stay within six digits: the last record
    // gets "000000", which no other record has.
    WriteTable(dir + "p_pa.dbf", host::FieldSpecs(*host::FindCatalogTable("pa")),
               kEmployees * kStates, [](uint32_t i, std::map<std::string, std::string>* f) {
                 // Interleaved employees, so the file is not in "ppp" order.
                 const uint32_t employee = (i - 1) % kEmployees + 1;
                 // Record 1 is employee 1 in state 0 and record 100,001 is the same employee in
                 // state 1, so one person's records lie 100,000 apart.
                 const int state = static_cast<int>((i - 1) / kEmployees);
                 // Both year and month move with the state: 2012-01-01, 2013-02-01, and so on to
                 // 2021-10-01 for state 9.
                 const host::Date update = host::Date::FromYmd(2012 + state, 1 + state, 1);
                 (*f)["lpp"] = Number6(i % 1000000);
                 (*f)["lpp_p"] = Number6(employee);
                 (*f)["sort"] = host::PaSortKey(update, 1);
                 (*f)["p42"] = update.Dtos();
                 (*f)["p5"] = update.Dtos();
                 // The newest record of each employee keeps p6 blank. The others get a date 300
                 // days after their own, for state 0 2012-10-27, which is before the next state's
                 // 2013-02-01, so the periods don't overlap.
                 if (state < static_cast<int>(kStates) - 1) (*f)["p6"] = (update + 300).Dtos();
                 (*f)["p18"] = "1";
                 (*f)["p19"] = state % 2 ? "2" : "1";
               });
    return dir;
  }();
  return folder;
}

void BM_PreparePaDok(benchmark::State& state) {
  const std::string& folder = HistoryFolder();
  QuietRuntime quiet;
  quiet.runtime.settings().Qsys(1) = folder;
  PairedRatio x_read;
  PairedRatio x_orders;
  for (auto _ : state) {
    const double read = SecondsOf([&] { PlainRead({folder + "p_pa.dbf"}); });
    // What any opening of the history costs: the engine builds both orders.
    const double orders = SecondsOf([&] {
      // A new workspace per iteration, with the orders registered before Open, keeps anything held
      // in memory from carrying over from the previous measurement.
      host::Workspace ws;
      ws.RegisterOrders(folder + "p_pa.dbf", {{"lpp", "lpp"}, {"ppp", "lpp_p+sort"}});
      benchmark::DoNotOptimize(ws.Open(folder + "p_pa.dbf", "pa", host::OpenMode::kReadOnly));
    });
    host::ToolOutcome outcome = host::ToolOutcome::kError;
    const double tool = SecondsOf([&] {
      // The tool's own result is not used; the lambda returns true to give RunTool a value, and
      // success is judged by the outcome.
      outcome = host::RunTool(quiet.runtime, [] {
        maintenance::PREPARE_PA_DOK();
        return true;
      });
    });
    if (outcome != host::ToolOutcome::kCompleted) state.SkipWithError("PREPARE_PA_DOK failed");
    state.SetIterationTime(tool);
    x_read.Add(tool, read);
    x_orders.Add(tool, orders);
  }
  x_read.Report(state, "x_read");
  x_orders.Report(state, "x_orders");
}
BENCHMARK(BM_PreparePaDok)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRatioPairs);

// ---- PODZIEL_PLIK of 1,000,000 lines by 100,000.

const std::string& SplitInput() {
  static const std::string path = [] {
    const std::string dir = BenchDir("podziel");
    // With this heading the file has 1,000,001 lines, so parts of 1,000 lines come to 1,000 full
    // ones and one with a single line. The amounts run from 3000.50 to 3996.50.
    std::string bytes = "Nazwisko;Imie;Kwota\r\n";
    for (int i = 1; i <= 1'000'000; ++i) {
      bytes += "Nowak" + std::to_string(i) + ";Jan;" + std::to_string(3000 + i % 997) + ".50\r\n";
    }
    std::FILE* f = std::fopen((dir + "lista.csv").c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return dir + "lista.csv";
  }();
  return path;
}

void SplitByTool(QuietRuntime& quiet, const std::string& input, const std::string& base,
                 int lines) {
  // There is no benchmark state here to report a failure to, so an incomplete split ends the whole
  // process and no ratio is formed from it.
  const host::ToolOutcome outcome = host::RunTool(
      quiet.runtime, [&] { return maintenance::PODZIEL_PLIK(input, host::Value(), base, lines); });
  if (outcome != host::ToolOutcome::kCompleted) std::abort();
}

void BM_PodzielPlik(benchmark::State& state) {
  const std::string& input = SplitInput();
  const std::string out = BenchDir("podziel_out");
  QuietRuntime quiet;
  PairedRatio x_copy;
  for (auto _ : state) {
    const double copy = SecondsOf([&] { host::FCOPY(input, out + "kopia.csv"); });
    const double tool = SecondsOf([&] { SplitByTool(quiet, input, out + "czesc", 100000); });
    state.SetIterationTime(tool);
    x_copy.Add(tool, copy);
  }
  x_copy.Report(state, "x_copy");
}
BENCHMARK(BM_PodzielPlik)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRatioPairs);

// Runs a program to its end; its status, and its peak memory in *peak_kb.
int Spawn(const std::vector<std::string>& args, long* peak_kb = nullptr) {
  std::vector<char*> argv;
  // argv points into the strings of args, which must stay alive and unchanged until the spawn
  // below.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn does not search PATH, so the first argument has to be a path to the program, and
  // args must not be empty. The result -1 stands for both a program that could not start and one
  // ended by a signal.
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  struct rusage usage {};
  // wait4 gives the usage of this one child, where getrusage for children would mix in the largest
  // child waited for earlier. On Linux ru_maxrss is in kilobytes.
  wait4(pid, &status, 0, &usage);
  if (peak_kb != nullptr) *peak_kb = usage.ru_maxrss;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The same input into parts of 1,000 lines (1,001 files), beside
// coreutils split -l of it.
void BM_PodzielPlikVsSplit(benchmark::State& state) {
  const std::string& input = SplitInput();
  const std::string out = BenchDir("podziel_1000");
  const std::string split_out = BenchDir("split_1000");
  QuietRuntime quiet;
  PairedRatio x_split;
  for (auto _ : state) {
    const double split = SecondsOf([&] {
      // The time of split includes starting its process, while the tool runs inside this one.
      if (Spawn({"/usr/bin/split", "-l", "1000", input, split_out + "x"}) != 0) {
        state.SkipWithError("split failed");
      }
    });
    const double tool = SecondsOf([&] { SplitByTool(quiet, input, out + "czesc", 1000); });
    state.SetIterationTime(tool);
    x_split.Add(tool, split);
  }
  x_split.Report(state, "x_split");
}
BENCHMARK(BM_PodzielPlikVsSplit)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kRatioPairs);

// The zyl command beside this benchmark.
std::string ZylCommand() {
  // The link gives the absolute path of the running benchmark, so the current directory doesn't
  // matter, and the result suits Spawn, which needs a path.
  return (fs::read_symlink("/proc/self/exe").parent_path() / "zyl").string();
}

// Peak memory of `zyl podziel` over 1,000,000 lines of 139 bytes, and over
// one line of 300 MB; "input_mb" is the input's size.
void BM_PodzielPlikPeakMemory(benchmark::State& state) {
  const bool long_line = state.range(0) == 1;
  const std::string dir = BenchDir(long_line ? "podziel_long" : "podziel_mem");
  const std::string input = dir + "lista.csv";
  // The input outlives the process and is used again by later runs, so a change to the text
  // written below takes effect after the old file is deleted.
  if (!fs::exists(input)) {
    std::FILE* f = std::fopen(input.c_str(), "wb");
    std::fputs("Nazwisko;Imie;Kwota\r\n", f);
    if (long_line) {
      const std::string block(1 << 20, 'x');
      // 300 blocks of 1 MiB without a line break form one line; the short "koniec" line after it
      // gives the splitter something to read past the long one.
      for (int i = 0; i < 300; ++i) std::fwrite(block.data(), 1, block.size(), f);
      std::fputs("\r\nkoniec\r\n", f);
    } else {
      const std::string pad(100, 'a');
      for (int i = 1; i <= 1'000'000; ++i) {
        std::fprintf(f, "Nowak%07d;Jan;%s;%08d.50\r\n", i, pad.c_str(), 3000 + i % 997);
      }
    }
    std::fclose(f);
  }
  // A home of its own with a minimal zyl.toml keeps the command apart from the settings of any
  // other home.
  const std::string home = BenchDir("podziel_home");
  std::FILE* toml = std::fopen((home + "zyl.toml").c_str(), "wb");
  std::fputs("[host]\n", toml);
  std::fclose(toml);
  long peak_kb = 0;
  for (auto _ : state) {
    const double tool = SecondsOf([&] {
      // Run as a separate process because peak memory is a high-water mark of a process: measured
      // in this one, it would include the tables built by other benchmarks.
      if (Spawn({ZylCommand(), "--home", home, "podziel", input, "-", dir + "czesc", "100000"},
                &peak_kb) != 0) {
        state.SkipWithError("zyl podziel failed");
      }
    });
    state.SetIterationTime(tool);
  }
  state.counters["peak_mb"] = static_cast<double>(peak_kb) / 1024;
  state.counters["input_mb"] = static_cast<double>(fs::file_size(input)) / (1 << 20);
}
BENCHMARK(BM_PodzielPlikPeakMemory)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

// ---- CHECK_FUNKCJE over 400 files of 500 lines with 20 definitions each,
// and over the same tree doubled.

constexpr int kFiles = 400;
constexpr int kLinesPerFile = 500;
// Must divide kLinesPerFile evenly. 500 / 20 puts a definition on every 25th line, from 0 to 475;
// with 30 the step would be 16, giving 32 definitions per file, and their numbers would run into
// the next file's.
constexpr int kDefinitionsPerFile = 20;

// A source tree of `copies` times the files; copy c's names differ from
// copy 0's, so the doubled tree holds twice the definitions.
const std::string& SourceTree(int copies) {
  // An empty path means that this size has not been built in this process. References to map
  // values survive later insertions, so the returned one stays valid when another size is added.
  static std::map<int, std::string> trees;
  auto& folder = trees[copies];
  if (!folder.empty()) return folder;
  folder = BenchDir("funkcje_src_" + std::to_string(copies));
  // The fixed seed gives the same calls on every run. The generator wraps modulo 2^64, and its
  // upper bits are used below because the low bits of such a sequence repeat with short periods.
  uint64_t state = 12345;
  auto next = [&] { return state = state * 6364136223846793005ULL + 1442695040888963407ULL; };
  const int total = kFiles * kDefinitionsPerFile * copies;
  for (int file = 0; file < kFiles * copies; ++file) {
    std::string bytes;
    for (int line = 0; line < kLinesPerFile; ++line) {
      if (line % (kLinesPerFile / kDefinitionsPerFile) == 0) {
        const int k = file * kDefinitionsPerFile + line / (kLinesPerFile / kDefinitionsPerFile);
        bytes += "function Oblicz_Skladnik_" + std::to_string(k) + "(a, b)\r\n";
      } else if (line % 7 == 0) {
        bytes += "   // komentarz do wiersza " + std::to_string(line) + "\r\n";
      } else {
        // Calls reach three quarters of the names.
        const int k = static_cast<int>((next() >> 33) % static_cast<uint64_t>(total * 3 / 4));
        // For one copy total is 8,000, so calls go to numbers 0 to 5,999 and the last 2,000
        // functions are defined without a call; doubled, it is 12,000 of 16,000.
        bytes += "   local x" + std::to_string(line) + " := Oblicz_Skladnik_" + std::to_string(k) +
                 "(x, 1) + suma_pozycji\r\n";
      }
    }
    std::FILE* f = std::fopen((folder + "zrodlo" + std::to_string(file) + ".prg").c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  return folder;
}

double RunCheckFunkcje(QuietRuntime& quiet, int copies) {
  auto& tools = quiet.runtime.settings().tools();
  // Both settings are written on every call because one runtime serves both tree sizes. SourceTree
  // may have to build its files, which happens here, before the clock starts.
  tools["funkcje_zrodla"] = SourceTree(copies);
  tools["funkcje_raport"] = BenchDir("funkcje_raport_" + std::to_string(copies));
  return SecondsOf([&] {
    host::RunTool(quiet.runtime, [] {
      maintenance::CHECK_FUNKCJE();
      return true;
    });
  });
}

std::vector<std::string> FilesOf(const std::string& folder) {
  std::vector<std::string> paths;
  for (const auto& e : fs::directory_iterator(folder)) paths.push_back(e.path().string());
  return paths;
}

void BM_CheckFunkcje(benchmark::State& state) {
  const std::vector<std::string> files = FilesOf(SourceTree(1));
  // Called for its effect: the doubled tree is on disk before the loop, so the first iteration
  // does not write it between the runs being compared.
  SourceTree(2);
  QuietRuntime quiet;
  const std::string scratch = BenchDir("funkcje_kopia");
  PairedRatio x_read;
  PairedRatio x_copy;
  PairedRatio x_doubled;
  for (auto _ : state) {
    const double read = SecondsOf([&] { PlainRead(files); });
    // The copy the tool makes first, alone: on a slow file system it is
    // most of the run.
    const double copy =
        SecondsOf([&] { host::COPY_KAT(SourceTree(1), scratch, "*.prg", nullptr, false); });
    const double single = RunCheckFunkcje(quiet, 1);
    const double doubled = RunCheckFunkcje(quiet, 2);
    state.SetIterationTime(single);
    x_read.Add(single, read);
    x_copy.Add(single, copy);
    // This ratio compares the tool with itself: about 2 means time grows in line with the tree,
    // about 4 that it grows with its square.
    x_doubled.Add(doubled, single);
  }
  x_read.Report(state, "x_read");
  x_copy.Report(state, "x_copy");
  x_doubled.Report(state, "x_doubled");
}
BENCHMARK(BM_CheckFunkcje)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRatioPairs);

}  // namespace
}  // namespace zyl
