#include "enova/eksportuj_enova.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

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

using host::DialogEvent;
using host::ToolOutcome;
using symfonia::test::R2Firm;
using test::ReadBytes;
using test::Snapshot;
using test::WriteBytes;

constexpr const char kBothKinds[] = "DATA=2022.01.15\nUMZ=TAK\nUMP=TAK\n";

// One employee and one contract holder of his own.
void WriteSmallFirm(const R2Firm& f) {
  symfonia::test::WriteFirm(
      f.firm(), {{"pp", {{{"lpp", "000001"}, {"p6", "85010112345"}, {"p7", "Nowak"}}}},
                 {"up", {{{"lpp", "000001"}, {"p10", "90020254321"}, {"p13", "Kowalska"}}}}});
}

constexpr ColumnSpec kOneColumn[] = {{"Kod", "C4"}};

// A sheet with one row, as every real builder leaves its work table.
ColumnArray OneRowSheet() {
  SheetFrame frame(kOneColumn);
  frame.NewRow();
  frame.Cell(1) = host::Value("0001");
  frame.StoreRow();
  return frame.Finish();
}
ColumnArray Kartoteka(const host::Array&) { return OneRowSheet(); }
ColumnArray Sheet(EnovaRun&) { return OneRowSheet(); }
// A builder that found nothing leaves no work table: a marker file.
ColumnArray EmptySheet(EnovaRun&) {
  host::DEL_FILE(host::WorkFolder() + SheetFrame::kTable);
  return {};
}

// The work files the list and XML builders leave, as the real ones do.
std::string WorkFile(const char* name, const char* bytes) {
  WriteBytes(host::WorkFolder() + name, bytes);
  return host::WorkFolder() + name;
}
std::string NoPayouts(const host::Array&, std::string_view) {
  WorkFile("aa.csv", "naglowek\r\n");
  return host::WorkFolder() + "!aa.csv";
}
int ThreeLists(const host::Array&, std::string_view, int) {
  host::LICZNIK(2, "Przetwarzanie...");  // a display of its own inside the driver's
  host::LICZNIK("Plik= 1/0");
  host::LICZNIK("S");
  for (int i = 1; i <= 3; ++i) WorkFile(PayrollWorkName(i).c_str(), "lista\r\n");
  return 3;
}
std::string History(const host::Array&) { return WorkFile("etat.xml", "<Root/>"); }
WorkingTimeFiles Times(const host::Array&) {
  return {WorkFile("czas_nom.xml", "<Root/>"), WorkFile("czas_pracy.xml", "<Root/>")};
}

// The driver's twelve steps after "02 kadry" as the export runs them, with
// builders that each leave one row (the komornik step writes nothing here).
constexpr EnovaSheetStep kSteps[] = {
    {"01 Komornik", EmptySheet, Delivery::kKomornik},
    {nullptr, Sheet, Delivery::kNiepelnosprawnosc},
    {"03 Wszystkie urzedy...", Sheet, Delivery::kUrzedySkarbowe},
    {"07 lista urzedow", Sheet, Delivery::kUrzadPracownika},
    {"05 koszty", Sheet, Delivery::kPodatkiKoszty},
    {"05 ulga", Sheet, Delivery::kPodatkiUlga},
    {"06 banki", Sheet, Delivery::kBanki},
    {"13 wyksztalcenie", Sheet, Delivery::kSzkola},
    {"16 absencja", Sheet, Delivery::kNieobecnosci},
    {"19 Zelcenia", Sheet, Delivery::kUmowy},
    {"09 Badania", EmptySheet, Delivery::kBadania},
    {"10 BHP", Sheet, Delivery::kBhp},
};
constexpr EnovaBuilders kFakes = {Kartoteka, kSteps, NoPayouts, ThreeLists, History, Times};

// The line limit the driver hands the employment payroll lists.
int g_line_limit = 0;
int RecordLimit(const host::Array& persons, std::string_view rmc_wyp, int line_limit) {
  g_line_limit = line_limit;
  return ThreeLists(persons, rmc_wyp, line_limit);
}
constexpr EnovaBuilders kRecordLimit = {Kartoteka, kSteps, NoPayouts, RecordLimit, History, Times};

class EnovaDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteSmallFirm(f_);
    // Nothing can start an office: the conversion passes find none.
    f_.runtime().settings().tools()["office_program"] = f_.root() + "/brak/soffice";
  }
  ToolOutcome Run(const std::string& config, std::optional<const char*> answer = "Eksportuj",
                  const EnovaBuilders& builders = kFakes) {
    f_.dialogs().QueueFile(f_.WriteConfig(config, kEnovaConfigFile));
    if (answer) f_.dialogs().Answer(*answer);
    return host::RunTool(f_.runtime(), [&] { return RunEnovaExport(builders); });
  }
  // Files that are not the export's: they stay whatever happens.
  void WriteBystanders() {
    WriteBytes(f_.out() + "notatki.dbf", "tabela");
    WriteBytes(f_.out() + "x.nag", "Kod|C4|\r\n");
    WriteBytes(f_.out() + "x.dbf", "para");
    WriteBytes(f_.out() + "wyniki.xlsx", "skoroszyt");
    WriteBytes(f_.work() + "inne.csv", "praca");
  }

  R2Firm f_;
};

// Without an office the export still delivers its CSV and XML files, keeps
// the sheets as pairs, and ends with an error rather than its success
// message; the operator's own files stay, older lists of the export go.
TEST_F(EnovaDriverTest, WithoutAnOfficeTheFilesAreDeliveredAndTheRunIsAnError) {
  WriteBystanders();
  WriteBytes(f_.out() + PayrollListName(4), "starsza lista");
  WriteBytes(f_.out() + kCivilList, "starsza lista");

  EXPECT_EQ(Run(kBothKinds), ToolOutcome::kError);

  for (const std::string& name :
       {std::string("!") + kCivilList, PayrollListName(1), PayrollListName(2), PayrollListName(3),
        std::string(kHistoryXml), std::string(kNormXml), std::string(kTimeXml),
        std::string("02 kadry.nag"), std::string("02 kadry.dbf"),
        std::string("10 Szkolenia BHP.dbf"), std::string("!09 Badania.txt")}) {
    EXPECT_TRUE(host::FileExists(f_.out() + name)) << name;
  }
  EXPECT_EQ(ReadBytes(f_.out() + "!" + kCivilList), "naglowek\r\n");
  for (const std::string& name : {PayrollListName(4), std::string(kCivilList)}) {
    EXPECT_FALSE(host::FileExists(f_.out() + name)) << name;
  }
  EXPECT_EQ(ReadBytes(f_.out() + "x.dbf"), "para");
  EXPECT_EQ(ReadBytes(f_.out() + "wyniki.xlsx"), "skoroszyt");
  EXPECT_EQ(ReadBytes(f_.out() + "notatki.dbf"), "tabela");
  EXPECT_EQ(ReadBytes(f_.work() + "inne.csv"), "praca");
  for (const char* work : {"aa.csv", "aa_001.csv", "etat.xml", "czas_nom.xml", "xls.dbf"}) {
    EXPECT_FALSE(host::FileExists(f_.work() + work)) << work;
  }

  const std::vector<std::string> errors = f_.dialogs().Texts("3");
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("Nie utworzono skoroszytów"), std::string::npos) << errors.back();
  EXPECT_TRUE(f_.dialogs().Texts("2").empty());  // no success message
  EXPECT_FALSE(f_.dialogs().progress_open());
  EXPECT_EQ(f_.dialogs().open_waits(), 0);
}

std::string FullDisk(const host::Array&) {
  throw host::HostError("Nie można zapisać pliku etat.xml: brak miejsca na dysku");
}
int TooLarge(const host::Array&, std::string_view, int) {
  WorkFile(PayrollWorkName(1).c_str(), "lista\r\n");
  throw std::system_error(EFBIG, std::generic_category(), "aa_001.csv");
}
ColumnArray BrokenSheet(EnovaRun&) { throw host::HostError("Uszkodzona tabela p_alk.dbf"); }

// An error after "Eksportuj" leaves the earlier export deleted and the new
// one partial: the error box keeps the error's own text, says the set is
// incomplete and names exactly the files that were delivered.
TEST_F(EnovaDriverTest, AnErrorMidwayNamesWhatWasDeliveredAndThatTheSetIsIncomplete) {
  EnovaBuilders xml_fails = kFakes;
  xml_fails.historia_xml = FullDisk;
  EnovaBuilders lists_fail = kFakes;
  lists_fail.ump_csv = TooLarge;
  EnovaSheetStep sheets[std::size(kSteps)];
  std::copy(std::begin(kSteps), std::end(kSteps), sheets);
  sheets[0].build = BrokenSheet;
  EnovaBuilders sheet_fails = kFakes;
  sheet_fails.sheets = sheets;
  const std::string civil = std::string("!") + kCivilList;
  struct Case {
    const char* name;
    const EnovaBuilders* builders;
    const char* error;
    std::vector<std::string> delivered;
    std::vector<std::string> missing;
  } cases[] = {
      {"history XML on a full disk",
       &xml_fails,
       "brak miejsca na dysku",
       {"!09 Badania.txt", civil, PayrollListName(1), PayrollListName(3)},
       {kHistoryXml, kNormXml, kTimeXml, "02 kadry.xls"}},
      {"payroll list too large",
       &lists_fail,
       "Błąd wykonania: aa_001.csv",
       {"!09 Badania.txt", civil},
       {PayrollListName(1), kHistoryXml}},
      {"first sheet step",
       &sheet_fails,
       "Uszkodzona tabela p_alk.dbf",
       {"Nie zapisano żadnego pliku eksportu."},
       {"!09 Badania.txt", civil}},
  };
  for (const Case& c : cases) {
    R2Firm f;
    WriteSmallFirm(f);
    f.runtime().settings().tools()["office_program"] = f.root() + "/brak/soffice";
    f.dialogs().QueueFile(f.WriteConfig(kBothKinds, kEnovaConfigFile));
    f.dialogs().Answer("Eksportuj");
    const EnovaBuilders& builders = *c.builders;
    EXPECT_EQ(host::RunTool(f.runtime(), [&] { return RunEnovaExport(builders); }),
              ToolOutcome::kError)
        << c.name;
    const std::vector<std::string> errors = f.dialogs().Texts("3");
    ASSERT_FALSE(errors.empty()) << c.name;  // the office's own box may come first
    const std::string& box = errors.back();
    EXPECT_NE(box.find(c.error), std::string::npos) << c.name << ": " << box;
    EXPECT_NE(box.find("jest niekompletny"), std::string::npos) << c.name << ": " << box;
    for (const std::string& name : c.delivered) {
      EXPECT_NE(box.find(name), std::string::npos) << c.name << ": " << name << " in " << box;
    }
    for (const std::string& name : c.missing) {
      EXPECT_EQ(box.find(name), std::string::npos) << c.name << ": " << name << " in " << box;
    }
    EXPECT_TRUE(f.dialogs().Texts("2").empty()) << c.name;
    EXPECT_FALSE(f.dialogs().progress_open()) << c.name;
    EXPECT_EQ(f.dialogs().open_waits(), 0) << c.name;
  }
}

// A sheet whose stored table the conversion cannot read.
ColumnArray DamagedSheet(EnovaRun&) {
  WriteBytes(host::WorkFolder() + SheetFrame::kTable, "to nie jest tabela");
  return {SheetColumn{"Kod", "C4"}};
}

// The conversion runs beside the lists and XML files. An error of either
// ends the run as an error with the set named incomplete, and only once the
// pass is over: the pairs it converted are workbooks, the others stay pairs.
TEST(EnovaDriverConversionTest, AnErrorBesideTheConversionWaitsForItAndNamesWhatIsThere) {
  EnovaSheetStep damaged_steps[std::size(kSteps)];
  std::copy(std::begin(kSteps), std::end(kSteps), damaged_steps);
  for (EnovaSheetStep& step : damaged_steps) {
    if (step.sheet == Delivery::kNiepelnosprawnosc) step.build = DamagedSheet;
  }
  EnovaBuilders damaged = kFakes;
  damaged.sheets = damaged_steps;
  EnovaBuilders lists_fail = kFakes;
  lists_fail.ump_csv = TooLarge;
  struct Case {
    const char* name;
    const EnovaBuilders* builders;
    const char* error;
    std::vector<std::string> workbooks;
    std::vector<std::string> pairs;
  } cases[] = {
      {"a damaged pair",
       &damaged,
       "04 niepelnosprawnosc.dbf",
       {"02 kadry.xls", "03 Urzędy skarbowe.xls"},
       {"04 niepelnosprawnosc", "10 Szkolenia BHP"}},
      {"the lists beside the pass",
       &lists_fail,
       "Błąd wykonania: aa_001.csv",
       {"02 kadry.xls", "04 niepelnosprawnosc.xls", "10 Szkolenia BHP.xls"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    R2Firm f;
    WriteSmallFirm(f);
    test::RecordingOffice office;
    f.dialogs().QueueFile(f.WriteConfig(kBothKinds, kEnovaConfigFile));
    f.dialogs().Answer("Eksportuj");
    const EnovaBuilders& builders = *c.builders;
    EXPECT_EQ(host::RunTool(f.runtime(), [&] { return RunEnovaExport(builders); }),
              ToolOutcome::kError);
    const std::vector<std::string> errors = f.dialogs().Texts("3");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("jest niekompletny"), std::string::npos) << errors[0];
    for (const std::string& book : c.workbooks) {
      EXPECT_TRUE(host::FileExists(f.out() + book)) << book;
      EXPECT_NE(errors[0].find(book), std::string::npos) << book << " in " << errors[0];
    }
    for (const std::string& pair : c.pairs) {
      EXPECT_TRUE(host::FileExists(f.out() + pair + ".nag")) << pair;
      EXPECT_TRUE(host::FileExists(f.out() + pair + ".dbf")) << pair;
      EXPECT_FALSE(host::FileExists(f.out() + pair + ".xls")) << pair;
    }
    EXPECT_TRUE(f.dialogs().Texts("2").empty());
    EXPECT_FALSE(f.dialogs().progress_open());
  }
}

// A civil contract whose description is longer than a table field holds.
ColumnArray LongDescriptionSheet(EnovaRun&) {
  constexpr ColumnSpec kColumns[] = {
      {"Pracownik:Class", "C14"}, {"Pracownik", "C4"}, {"Opis", "C200"}};
  SheetFrame frame(kColumns, "19 Umowy cywilnoprawne");
  for (const char* nr : {"0001", "0002"}) {
    frame.NewRow();
    frame.Cell(1) = "PracownikFirmy";
    frame.Cell(2) = nr;
    frame.Cell(3) = nr[3] == '2' ? std::string(362, 'o') : std::string("krótki opis");
    frame.StoreRow();
  }
  return frame.Finish();
}

// A value cut at 254 characters no longer ends the export after the earlier
// one was deleted: every file is delivered and one notice names the cut.
// Forwards to a recording office, but the office "dies" at its first store:
// that store and every later call fail, as over a broken bridge. Slow, it
// stores each workbook after 200 ms instead, counting them.
class DyingOffice : public host::OfficeBackend {
 public:
  DyingOffice(std::unique_ptr<host::OfficeBackend> inner, bool slow = false)
      : in_(std::move(inner)), slow_(slow) {}
  static inline std::atomic<int> stores{0};
  long ProcessId() const override { return in_->ProcessId(); }
  bool Alive() override { return !dead_ && in_->Alive(); }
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
    if (dead_)
      throw host::HostError("Arkusz kalkulacyjny: nie można zamknąć skoroszytu (disposed)");
    in_->CloseDocument(d);
  }
  void StoreTo(int d, const std::string& p, host::WorkbookFormat f) override {
    if (slow_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      in_->StoreTo(d, p, f);
      ++stores;
      return;
    }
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
  void Check() {
    if (dead_) throw host::HostError("Arkusz kalkulacyjny: serwer nie odpowiada (disposed)");
  }
  std::unique_ptr<host::OfficeBackend> in_;
  std::atomic<bool> dead_{false};
  bool slow_ = false;
};

TEST(BackgroundConversionTest, TheOfficesDeathAtASaveIsTheErrorShown) {
  R2Firm f;
  WriteSmallFirm(f);
  test::RecordingOffice office;
  const host::OfficeFactory recording = f.runtime().services().office;
  f.runtime().services().office = [recording] {
    return std::make_unique<DyingOffice>(recording());
  };
  f.dialogs().QueueFile(f.WriteConfig("DATA=2022.01.15\nUMZ=TAK\nUMP=TAK\n", kEnovaConfigFile));
  f.dialogs().Answer("Eksportuj");
  EXPECT_EQ(host::RunTool(f.runtime(), [&] { return RunEnovaExport(kFakes); }),
            ToolOutcome::kError);
  const std::vector<std::string> errors = f.dialogs().Texts("3");
  ASSERT_EQ(errors.size(), 1u);
  // The cause is the failed save, not the close that followed it.
  EXPECT_NE(errors[0].find("nie można zapisać pliku"), std::string::npos) << errors[0];
}

// The operator's end request (a SIGTERM: the tool's next safe point throws)
// comes while the lists are written and the pass has most pairs to go.
std::atomic<int> g_stores_at_interrupt{-1};
std::string InterruptedPayouts(const host::Array&, std::string_view) {
  g_stores_at_interrupt = DyingOffice::stores.load();
  throw host::ToolInterrupted();
}
constexpr EnovaBuilders kInterrupted = {Kartoteka,  kSteps,  InterruptedPayouts,
                                        ThreeLists, History, Times};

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

TEST(EnovaDriverCutTest, LongValueIsCutAndTheExportGoesOnWithOneNotice) {
  R2Firm f;
  WriteSmallFirm(f);
  test::RecordingOffice office;
  EnovaSheetStep steps[std::size(kSteps)];
  std::copy(std::begin(kSteps), std::end(kSteps), steps);
  for (EnovaSheetStep& step : steps) {
    if (step.sheet == Delivery::kUmowy) {
      step.build = LongDescriptionSheet;
    }
  }
  const EnovaBuilders builders = {Kartoteka, steps, NoPayouts, ThreeLists, History, Times};
  f.dialogs().QueueFile(f.WriteConfig(kBothKinds, kEnovaConfigFile));
  f.dialogs().Answer("Eksportuj");

  EXPECT_EQ(host::RunTool(f.runtime(), [&] { return RunEnovaExport(builders); }),
            ToolOutcome::kCompleted);

  EXPECT_EQ(f.dialogs().Texts("2"),
            (std::vector<std::string>{
                "Wartości dłuższe niż 254 znaki obcięto do 254 znaków:;arkusz \"19 Umowy "
                "cywilnoprawne\", kolumna 3 \"Opis\": osoby nr 0002",
                kEnovaDoneNotice}));
  for (const std::string& name :
       {std::string("19 Umowy cywilnoprawne.xls"), PayrollListName(3), std::string(kTimeXml)}) {
    EXPECT_TRUE(host::FileExists(f.out() + name)) << name;
  }
}

// The driver's sixteen captions in order, with the list builder's own
// display nested between two of them.
// ILOSC_WIERSZY: below 1000 the default; a limit beyond the int's range is
// the largest one (one list file), not a negative one (a file per person).
TEST_F(EnovaDriverTest, TheLineLimitOfTheConfigurationSaturates) {
  static const struct {
    const char* value;
    int limit;
  } cases[] = {
      {"999", 400000},
      {"1000", 1000},
      {"brak", 400000},
      {"-5", 400000},
      {"2147483648", 2147483647},
      {"12345678901234567890123", 2147483647},
  };
  for (const auto& c : cases) {
    g_line_limit = 0;
    Run(std::string(kBothKinds) + "ILOSC_WIERSZY=" + c.value + "\n", "Eksportuj", kRecordLimit);
    EXPECT_EQ(g_line_limit, c.limit) << c.value;
  }
}

TEST_F(EnovaDriverTest, ProgressCaptionsInOrderWithNestedDisplays) {
  Run(kBothKinds);
  std::vector<std::string> shown;
  int depth = 0;
  for (const DialogEvent& e : f_.dialogs().events()) {
    if (e.type == DialogEvent::Type::kProgressStart) ++depth;
    if (e.type == DialogEvent::Type::kProgressClose) --depth;
    if (e.type == DialogEvent::Type::kProgressStep && depth == 1) shown.push_back(e.text);
    if (e.type == DialogEvent::Type::kProgressStep && depth == 2) shown.push_back("  " + e.text);
  }
  EXPECT_EQ(shown,
            (std::vector<std::string>{
                "01 Komornik", "03 Wszystkie urzedy...", "07 lista urzedow", "05 koszty", "05 ulga",
                "06 banki", "13 wyksztalcenie", "16 absencja", "19 Zelcenia", "09 Badania",
                "10 BHP", "20 Wyplaty do zlecen", "22 Wyplaty z umowy o prace", "  Plik= 1/0",
                "21 Historia Etatu", "23 Norma czasu pracy", "24 Czas pracy"}));
  EXPECT_EQ(depth, 0);
}

// Early ends leave both folders as they were: nothing is deleted before the
// operator's "Eksportuj", and a month key that is no month stops the run
// before anything is deleted or written.
TEST_F(EnovaDriverTest, EarlyEndsAndBadMonthsLeaveEveryFolderAsItWas) {
  struct Case {
    const char* name;
    const char* config;
    std::optional<const char*> answer;
    ToolOutcome outcome;
  } cases[] = {
      {"declined", kBothKinds, "Rezygnuje", ToolOutcome::kEndedEarly},
      {"question closed", kBothKinds, std::nullopt, ToolOutcome::kEndedEarly},
      {"nobody left", "UMZ=NIE\nUMP=NIE\n", std::nullopt, ToolOutcome::kEndedEarly},
      {"RMC_WYP one-digit month", "RMC_WYP=2022-6\n", "Eksportuj", ToolOutcome::kError},
      {"RMC_ABS month 13", "RMC_ABS=202213\n", "Eksportuj", ToolOutcome::kError},
  };
  for (const Case& c : cases) {
    R2Firm f;
    WriteSmallFirm(f);
    WriteBytes(f.out() + "02 kadry.xls", "starszy skoroszyt");
    WriteBytes(f.out() + kEnovaConfigFile, c.config);
    WriteBytes(f.work() + "aa_001.csv", "stara lista");
    const auto before = Snapshot(f.root());
    f.dialogs().QueueFile(f.out() + kEnovaConfigFile);
    if (c.answer) f.dialogs().Answer(*c.answer);
    EXPECT_EQ(host::RunTool(f.runtime(), [] { return RunEnovaExport(kFakes); }), c.outcome)
        << c.name;
    EXPECT_EQ(Snapshot(f.root()), before) << c.name;
  }
}

}  // namespace
}  // namespace zyl::enova
