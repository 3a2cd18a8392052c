// The sheet writer against LibreOffice; the workbooks read back by xlrd.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "enova/sheet_frame.h"
#include "enova/zapisz_xls.h"
#include "host/office/office.h"
#include "host/office/office_step.h"
#include "host/runtime/runtime.h"
#include "host/testing/dialogs_scripted.h"
#include "support/dbf_fixture.h"
#include "support/scripted_firm.h"
#include "support/test_files.h"
#include "support/xls_read.h"

namespace zyl::enova {
namespace {

using host::Date;
using host::Value;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

constexpr ColumnSpec kColumns[] = {
    {"Pracownik:Kod", "C10"}, {"Nazwisko", "C20"}, {"Ilość", "N5"},
    {"Kwota", "N10.2"},       {"Termin", "D"},     {"Aktywny", "L"},
};

class ZapiszXlsOfficeTest : public ::testing::Test {
 protected:
  ZapiszXlsOfficeTest() : out_(out_dir_.path() + "/") {}
  ~ZapiszXlsOfficeTest() override { host::EndRunOffice(); }

  test::ScriptedFirm firm_;
  test::TempDir out_dir_;
  std::string out_;
};

TEST_F(ZapiszXlsOfficeTest, StoredPairBecomesTheWorkbookAndGoes) {
  SheetFrame frame(kColumns);
  frame.NewRow();
  frame.Cell(1) = "1";
  frame.Cell(2) = "Żółkiewska-Łęcka";
  frame.Cell(3) = 3.0;
  frame.Cell(4) = 1234.56;
  frame.Cell(5) = Date::FromYmd(2024, 3, 15);
  frame.Cell(6) = "True";
  frame.StoreRow();
  frame.NewRow();  // every empty form: no cell in the sheet
  frame.Cell(1) = "2";
  frame.Cell(3) = 0.0;
  frame.Cell(4) = 0.0000001;
  frame.Cell(5) = Date();
  frame.StoreRow();
  const ColumnArray columns = frame.Finish();

  ZAPISZ_XLS(columns, out_, "03 Urzędy skarbowe");
  // The column file is in the program's OEM code page 852.
  EXPECT_EQ(test::ReadBytes(out_ + "03 Urzędy skarbowe.nag"),
            "Pracownik:Kod|C10|\r\nNazwisko|C20|\r\nIlo\x98\x86|N5|\r\nKwota|N10.2|\r\n"
            "Termin|D|\r\nAktywny|L|\r\n");
  EXPECT_TRUE(std::filesystem::exists(out_ + "03 Urzędy skarbowe.dbf"));
  // A builder that wrote no row: a workbook with the header row only.
  constexpr ColumnSpec kTwo[] = {{"Kod", "C4"}, {"Od", "D"}};
  ZAPISZ_XLS(SheetFrame(kTwo).Finish(), out_, "04 pusty");

  ZAPISZ_XLS(std::nullopt, out_);
  EXPECT_THAT(test::WorkbookCells(out_ + "03 Urzędy skarbowe.xls"),
              ElementsAre("sheet|Migracja",                                          //
                          "1|1|T|Pracownik:Kod|General", "1|2|T|Nazwisko|General",   //
                          "1|3|T|Ilość|0", "1|4|T|Kwota|0.00",                       //
                          "1|5|T|Termin|General", "1|6|T|Aktywny|General",           //
                          "2|1|T|1|@", "2|2|T|Żółkiewska-Łęcka|General",             //
                          "2|3|N|3|0", "2|4|N|1234.56|0.00",                         //
                          "2|5|D|2024-03-15|[$-415]yyyy\\-mm\\-dd", "2|6|T|True|@",  //
                          "3|1|T|2|@"));
  EXPECT_FALSE(std::filesystem::exists(out_ + "03 Urzędy skarbowe.nag"));
  EXPECT_FALSE(std::filesystem::exists(out_ + "03 Urzędy skarbowe.dbf"));
  EXPECT_THAT(test::WorkbookCells(out_ + "04 pusty.xls"),
              ElementsAre("sheet|Migracja", "1|1|T|Kod|General", "1|2|T|Od|General"));
  EXPECT_FALSE(std::filesystem::exists(out_ + "04 pusty.nag"));
  EXPECT_FALSE(std::filesystem::exists(firm_.work() + "xls.dbf"));
  EXPECT_THAT(firm_.dialogs().Texts("3"), IsEmpty());
}

// Every used column is fitted to its contents, the headers written over the
// table's field descriptors among them: the pass does more than a plain
// conversion here, and must keep doing it.
TEST_F(ZapiszXlsOfficeTest, EveryColumnIsFittedToItsHeaderAndValues) {
  constexpr ColumnSpec kFitted[] = {
      {"A", "C4"}, {"Nagłówek znacznie dłuższy niż wartości", "C4"}, {"B", "C60"}};
  SheetFrame frame(kFitted);
  frame.NewRow();
  frame.Cell(1) = "x";
  frame.Cell(2) = "x";
  frame.Cell(3) = "Wartość znacznie dłuższa niż nagłówek kolumny, Żółć";
  frame.StoreRow();
  ZAPISZ_XLS(frame.Finish(), out_, "11 szerokości");
  ZAPISZ_XLS(std::nullopt, out_);

  std::map<int, int> widths;
  for (const std::string& line : test::ReadWorkbook(out_ + "11 szerokości.xls")) {
    int column = 0, width = 0;
    if (std::sscanf(line.c_str(), "width|%d|%d", &column, &width) == 2) widths[column] = width;
  }
  ASSERT_TRUE(widths.count(1) && widths.count(2) && widths.count(3) && widths.count(4));
  EXPECT_GT(widths[2], 3 * widths[1]) << "fitted to its header";
  EXPECT_GT(widths[3], 3 * widths[1]) << "fitted to its value";
  EXPECT_LT(widths[1], widths[4]) << "a narrow column is narrower than an unused one";
}

TEST_F(ZapiszXlsOfficeTest, MissingWorkTableGivesTheNoDataMarker) {
  ZAPISZ_XLS(ColumnArray{{"A", "C1"}}, out_, "06 banki");
  EXPECT_EQ(test::ReadBytes(out_ + "!06 banki.txt"), "Brak danych albo blad!!");
  EXPECT_FALSE(std::filesystem::exists(out_ + "06 banki.nag"));
  EXPECT_FALSE(std::filesystem::exists(out_ + "06 banki.dbf"));
  ZAPISZ_XLS(std::nullopt, out_);
  EXPECT_EQ(test::ReadBytes(out_ + "!06 banki.txt"), "Brak danych albo blad!!");
  EXPECT_FALSE(std::filesystem::exists(out_ + "06 banki.xls"));
}

TEST_F(ZapiszXlsOfficeTest, MissingOfficeShowsTheBoxAndKeepsThePairs) {
  SheetFrame frame(kColumns);
  ZAPISZ_XLS(frame.Finish(), out_, "02 kadry");
  firm_.runtime().settings().tools()["office_program"] = firm_.work() + "brak/soffice";
  ZAPISZ_XLS(std::nullopt, out_);
  EXPECT_THAT(firm_.dialogs().Texts("3"), ElementsAre(host::kNoExcel));
  EXPECT_TRUE(std::filesystem::exists(out_ + "02 kadry.nag"));
  EXPECT_TRUE(std::filesystem::exists(out_ + "02 kadry.dbf"));
  EXPECT_FALSE(std::filesystem::exists(out_ + "02 kadry.xls"));
}

// Kills the run's office group when the pass reaches its second workbook.
class KillingDialogs : public host::ScriptedDialogs {
 public:
  void ProgressStep(std::string_view label) override {
    ScriptedDialogs::ProgressStep(label);
    if (++steps_ == 2 && office_pid > 0) kill(-static_cast<pid_t>(office_pid), SIGKILL);
  }
  long office_pid = 0;

 private:
  int steps_ = 0;
};

// Offices started while it lives keep their profiles in folder; every
// office is ended when it goes, whatever the test did.
class OfficeTemporaryFolder {
 public:
  explicit OfficeTemporaryFolder(const std::string& folder) {
    if (const char* old = getenv("TMPDIR")) old_ = old;
    setenv("TMPDIR", folder.c_str(), 1);
  }
  ~OfficeTemporaryFolder() {
    host::EndRunOffice();
    if (old_) {
      setenv("TMPDIR", old_->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }

 private:
  std::optional<std::string> old_;
};

// Two stored pairs in out and the run's office started, its process group
// handed to dialogs, which kill it at the pass's second workbook.
void StoreTwoPairsAndStartTheOffice(host::Runtime& runtime, const test::TempDir& work,
                                    const std::string& out, KillingDialogs* dialogs) {
  host::RuntimeScope scope(runtime);
  host::Qsys(2) = work.path() + "/";
  for (const char* name : {"02 kadry", "03 Urzędy"}) {
    SheetFrame frame(kColumns);
    frame.NewRow();
    frame.Cell(1) = "1";
    frame.StoreRow();
    ZAPISZ_XLS(frame.Finish(), out, name);
  }
  auto app = host::Application::Create();
  ASSERT_NE(app, nullptr);
  dialogs->office_pid = host::GETPROCESSIDFROMWINDOW(app->hwnd());
  ASSERT_GT(dialogs->office_pid, 0);
}

TEST(ZapiszXlsOfficeLossTest, OfficeKilledMidPassReachesTheOperatorAndLeavesNothing) {
  test::TempDir work;
  test::TempDir out_dir;
  test::TempDir offices;
  OfficeTemporaryFolder office_tmp(offices.path());
  const std::string out = out_dir.path() + "/";
  auto owned = std::make_unique<KillingDialogs>();
  KillingDialogs* dialogs = owned.get();
  host::Runtime runtime(host::Settings(), std::move(owned));
  ASSERT_NO_FATAL_FAILURE(StoreTwoPairsAndStartTheOffice(runtime, work, out, dialogs));

  const host::ToolOutcome outcome =
      host::RunTool(runtime, [&] { return ZAPISZ_XLS(std::nullopt, out), true; });
  EXPECT_EQ(outcome, host::ToolOutcome::kError);
  EXPECT_THAT(dialogs->Texts("3"), ElementsAre(StartsWith("Arkusz kalkulacyjny")));
  EXPECT_TRUE(std::filesystem::exists(out + "02 kadry.xls"));
  EXPECT_FALSE(std::filesystem::exists(out + "02 kadry.nag"));
  EXPECT_TRUE(std::filesystem::exists(out + "03 Urzędy.nag"));
  EXPECT_TRUE(std::filesystem::exists(out + "03 Urzędy.dbf"));
  EXPECT_FALSE(std::filesystem::exists(out + "03 Urzędy.xls"));
  EXPECT_FALSE(std::filesystem::exists(out + "03 Urzędy.xls.tmp"));
  EXPECT_NE(kill(-static_cast<pid_t>(dialogs->office_pid), 0), 0) << "the office group is gone";
  EXPECT_TRUE(std::filesystem::is_empty(offices.path())) << "its profile is removed";

  // The next run starts an office of its own and converts what is left.
  EXPECT_EQ(host::RunTool(runtime, [&] { return ZAPISZ_XLS(std::nullopt, out), true; }),
            host::ToolOutcome::kCompleted);
  EXPECT_TRUE(std::filesystem::exists(out + "03 Urzędy.xls"));
  EXPECT_FALSE(std::filesystem::exists(out + "03 Urzędy.nag"));
  EXPECT_EQ(dialogs->Texts("3").size(), 1u);
  EXPECT_TRUE(std::filesystem::is_empty(offices.path()));
}

// The office killed just before the pass asks it for the next workbook,
// round after round: the request meets a closed socket at a different
// moment each time (a broken pipe in some of them). Every round must end
// as the tool's error with its box, never as the death of the process.
TEST(ZapiszXlsOfficeLossTest, OfficeKilledBeforeEachNextRequestNeverEndsTheProcess) {
  constexpr int kRounds = 12;
  test::TempDir offices;
  OfficeTemporaryFolder office_tmp(offices.path());
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    test::TempDir work;
    test::TempDir out_dir;
    const std::string out = out_dir.path() + "/";
    auto owned = std::make_unique<KillingDialogs>();
    KillingDialogs* dialogs = owned.get();
    host::Runtime runtime(host::Settings(), std::move(owned));
    ASSERT_NO_FATAL_FAILURE(StoreTwoPairsAndStartTheOffice(runtime, work, out, dialogs));
    EXPECT_EQ(host::RunTool(runtime, [&] { return ZAPISZ_XLS(std::nullopt, out), true; }),
              host::ToolOutcome::kError);
    EXPECT_THAT(dialogs->Texts("3"), ElementsAre(StartsWith("Arkusz kalkulacyjny")));
    EXPECT_TRUE(std::filesystem::exists(out + "03 Urzędy.nag"));
    EXPECT_FALSE(std::filesystem::exists(out + "03 Urzędy.xls"));
    EXPECT_NE(kill(-static_cast<pid_t>(dialogs->office_pid), 0), 0) << "the office group is gone";
  }
  EXPECT_TRUE(std::filesystem::is_empty(offices.path()));
}

}  // namespace
}  // namespace zyl::enova
