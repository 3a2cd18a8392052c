// The sheet conversion that runs beside the lists and XML files: its own
// error is the one shown, and an end request stops it at its next pair, as
// the plain pass stops at its next pair.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "enova/eksportuj_enova.h"
#include "enova/enova_files.h"
#include "host/base/error.h"
#include "host/lib/files.h"
#include "host/office/office_backend.h"
#include "host/runtime/runtime.h"
#include "host/testing/dialogs_scripted.h"
#include "host/testing/office_recording.h"
#include "support/office_fixture.h"
#include "symfonia/r2_firm.h"

namespace zyl::enova {
namespace {

using host::ToolOutcome;
using symfonia::test::R2Firm;
using test::WriteBytes;

// Forwards to a recording office, but the office "dies" at its first store:
// that store and every later call fail, as over a broken bridge. Slow, it
// stores each workbook after 200 ms instead, counting them.
class DyingOffice : public host::OfficeBackend {
 public:
  // Takes ownership of the inner office. With slow left false the first store kills the office;
  // with slow true no store does, so one class serves both tests.
  DyingOffice(std::unique_ptr<host::OfficeBackend> inner, bool slow = false)
      : in_(std::move(inner)), slow_(slow) {}
  // Static because the runtime's factory creates the office and the test has no handle on the
  // instance. Atomic because the conversion runs beside the code that reads it. It outlives a
  // single test, so a test that counts must reset it first.
  static inline std::atomic<int> stores{0};
  long ProcessId() const override { return in_->ProcessId(); }
  // Once dead, the office reports so without asking the inner one, which is still running.
  bool Alive() override { return !dead_ && in_->Alive(); }
  // Passed on even when dead, so that the inner office can still be ended.
  void Shutdown() override { in_->Shutdown(); }
  int NewDocument() override {
    Check();
    return in_->NewDocument();
  }
  int OpenDocument(const std::string& p, const host::OpenSpec& s) override {
    Check();
    return in_->OpenDocument(p, s);
  }
  void CloseDocument(int d) override {
    // Has a text of its own instead of using Check, so a failed close can be told from a failed
    // save in the error shown.
    if (dead_)
      throw host::HostError("Arkusz kalkulacyjny: nie można zamknąć skoroszytu (disposed)");
    in_->CloseDocument(d);
  }
  void StoreTo(int d, const std::string& p, host::WorkbookFormat f) override {
    // The count goes up after the inner store returns, so it holds finished saves only; one that
    // is still sleeping is not in it.
    if (slow_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      in_->StoreTo(d, p, f);
      ++stores;
      return;
    }
    // Set before the throw, so that the cleanup after the failed save already meets a dead office.
    dead_ = true;
    throw host::HostError("Arkusz kalkulacyjny: nie można zapisać pliku " + p + " (disposed)");
  }
  int SheetCount(int d) override {
    Check();
    return in_->SheetCount(d);
  }
  void AppendSheet(int d, const std::string& n) override {
    Check();
    in_->AppendSheet(d, n);
  }
  std::string SheetName(int d, int s) override {
    Check();
    return in_->SheetName(d, s);
  }
  void RenameSheet(int d, int s, const std::string& n) override {
    Check();
    in_->RenameSheet(d, s, n);
  }
  void ActivateSheet(int d, int s) override {
    Check();
    in_->ActivateSheet(d, s);
  }
  int ActiveSheet(int d) override {
    Check();
    return in_->ActiveSheet(d);
  }
  void WriteBlock(int d, int s, const host::CellRect& r,
                  const std::vector<host::Value>& c) override {
    Check();
    in_->WriteBlock(d, s, r, c);
  }
  std::vector<host::Value> ReadBlock(int d, int s, const host::CellRect& r) override {
    Check();
    return in_->ReadBlock(d, s, r);
  }
  host::ShownCell Shown(int d, int s, int r, int c) override {
    Check();
    return in_->Shown(d, s, r, c);
  }
  host::CellRect UsedArea(int d, int s) override {
    Check();
    return in_->UsedArea(d, s);
  }
  void SetNumberFormat(int d, int s, const std::vector<host::CellRect>& r,
                       const std::string& c) override {
    Check();
    in_->SetNumberFormat(d, s, r, c);
  }
  void FitColumns(int d, int s, int a, int b) override {
    Check();
    in_->FitColumns(d, s, a, b);
  }

 private:
  // Runs first in the forwarding calls, so that a dead office never reaches the inner one through
  // them.
  void Check() {
    if (dead_) throw host::HostError("Arkusz kalkulacyjny: serwer nie odpowiada (disposed)");
  }
  std::unique_ptr<host::OfficeBackend> in_;
  std::atomic<bool> dead_{false};
  bool slow_ = false;
};

void WriteSmallFirm(const R2Firm& f) {
  symfonia::test::WriteFirm(
      f.firm(), {{"pp", {{{"lpp", "000001"}, {"p6", "85010112345"}, {"p7", "Nowak"}}}},
                 {"up", {{{"lpp", "000001"}, {"p10", "90020254321"}, {"p13", "Kowalska"}}}}});
}
constexpr ColumnSpec kOneColumn[] = {{"Kod", "C4"}};
// The smallest sheet the export can deliver. NewRow opens the row, Cell counts from 1, and
// StoreRow must come before Finish for the row to be part of the result.
ColumnArray OneRowSheet() {
  SheetFrame frame(kOneColumn);
  frame.NewRow();
  frame.Cell(1) = host::Value("0001");
  frame.StoreRow();
  return frame.Finish();
}
ColumnArray Kartoteka(const host::Array&) { return OneRowSheet(); }
ColumnArray Sheet(EnovaRun&) { return OneRowSheet(); }
// Writes the file and returns its full path, the form in which the builders below hand over their
// results.
std::string WorkFile(const char* name, const char* bytes) {
  WriteBytes(host::WorkFolder() + name, bytes);
  return host::WorkFolder() + name;
}
// The returned name carries a ! that the written file, aa.csv, does not have.
std::string NoPayouts(const host::Array&, std::string_view) {
  WorkFile("aa.csv", "naglowek\r\n");
  return host::WorkFolder() + "!aa.csv";
}
// The returned 1 matches the single file written under PayrollWorkName(1).
int OneList(const host::Array&, std::string_view, int) {
  WorkFile(PayrollWorkName(1).c_str(), "lista\r\n");
  return 1;
}
std::string History(const host::Array&) { return WorkFile("etat.xml", "<Root/>"); }
WorkingTimeFiles Times(const host::Array&) {
  return {WorkFile("czas_nom.xml", "<Root/>"), WorkFile("czas_pracy.xml", "<Root/>")};
}
constexpr EnovaSheetStep kSteps[] = {{"03 Wszystkie urzedy...", Sheet, Delivery::kUrzedySkarbowe}};
constexpr EnovaBuilders kFakes = {Kartoteka, kSteps, NoPayouts, OneList, History, Times};

TEST(BackgroundConversionTest, TheOfficesDeathAtASaveIsTheErrorShown) {
  R2Firm f;
  WriteSmallFirm(f);
  test::RecordingOffice office;
  // The factory is copied out before it is replaced, and the lambda holds that copy. Reading it
  // from the services inside the lambda would make the lambda call itself without end.
  const host::OfficeFactory recording = f.runtime().services().office;
  f.runtime().services().office = [recording] {
    return std::make_unique<DyingOffice>(recording());
  };
  // The file choice and the answer are queued before the run, since the tool asks for them while
  // RunTool is executing.
  f.dialogs().QueueFile(f.WriteConfig("DATA=2022.01.15\nUMZ=TAK\nUMP=TAK\n", kEnovaConfigFile));
  f.dialogs().Answer("Eksportuj");
  EXPECT_EQ(host::RunTool(f.runtime(), [&] { return RunEnovaExport(kFakes); }),
            ToolOutcome::kError);
  const std::vector<std::string> errors = f.dialogs().Texts("3");
  // ASSERT, because errors[0] is read next and an empty list has no such element. Exactly one text
  // also means that the failed close was not shown as a second error.
  ASSERT_EQ(errors.size(), 1u);
  // The cause is the failed save, not the close that followed it.
  EXPECT_NE(errors[0].find("nie można zapisać pliku"), std::string::npos) << errors[0];
}

// The operator's end request (a SIGTERM: the tool's next safe point throws)
// comes while the lists are written and the pass has most pairs to go.
std::atomic<int> g_stores_at_interrupt{-1};
std::string InterruptedPayouts(const host::Array&, std::string_view) {
  // The count is taken before the throw, so it marks the moment of the request. Its start value of
  // -1 makes the limit in the test 0 if this builder is never reached, and then a single save is
  // enough to fail.
  g_stores_at_interrupt = DyingOffice::stores.load();
  throw host::ToolInterrupted();
}
// Nine steps at 200 ms a save leave the pass with work to do when the interrupt comes; with one or
// two it could be finished already and the test would show nothing.
constexpr EnovaSheetStep kManySteps[] = {
    {"03 Wszystkie urzedy...", Sheet, Delivery::kUrzedySkarbowe},
    {"07 lista urzedow", Sheet, Delivery::kUrzadPracownika},
    {"05 koszty", Sheet, Delivery::kPodatkiKoszty},
    {"05 ulga", Sheet, Delivery::kPodatkiUlga},
    {"06 banki", Sheet, Delivery::kBanki},
    {"13 wyksztalcenie", Sheet, Delivery::kSzkola},
    {"16 absencja", Sheet, Delivery::kNieobecnosci},
    {"19 Zelcenia", Sheet, Delivery::kUmowy},
    {"10 BHP", Sheet, Delivery::kBhp},
};
constexpr EnovaBuilders kInterrupted = {Kartoteka, kManySteps, InterruptedPayouts,
                                        OneList,   History,    Times};

// One save may be under way at the request, hence the + 1: with 2 counted then, a final 3 passes
// and 4 fails.
TEST(BackgroundConversionTest, AnEndRequestStopsThePassAtItsNextPair) {
  R2Firm f;
  WriteSmallFirm(f);
  test::RecordingOffice office;
  const host::OfficeFactory recording = f.runtime().services().office;
  f.runtime().services().office = [recording] {
    return std::make_unique<DyingOffice>(recording(), true);
  };
  DyingOffice::stores = 0;
  f.dialogs().QueueFile(f.WriteConfig("DATA=2022.01.15\nUMZ=TAK\nUMP=TAK\n", kEnovaConfigFile));
  f.dialogs().Answer("Eksportuj");
  EXPECT_EQ(host::RunTool(f.runtime(), [&] { return RunEnovaExport(kInterrupted); }),
            ToolOutcome::kEndedEarly);
  // At most the pair being saved when the request came is finished.
  EXPECT_LE(DyingOffice::stores.load(), g_stores_at_interrupt.load() + 1);
}

}  // namespace
}  // namespace zyl::enova
