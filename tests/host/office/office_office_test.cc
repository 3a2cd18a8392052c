// The spreadsheet layer against LibreOffice, read back by independent readers.
#include "host/office/office.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host/base/error.h"
#include "host/office/office_step.h"
#include "host/office/office_uno.h"
#include "host/runtime/runtime.h"
#include "host/testing/dialogs_scripted.h"
#include "support/dbf_fixture.h"
#include "support/xls_read.h"

namespace zyl::host {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

// Gives each test a Runtime of its own, made current by the scope. The destructor body runs before
// the members are destroyed, so the office is ended while its runtime is still the current one;
// quit() alone would leave it running.
class OfficeTest : public ::testing::Test {
 protected:
  OfficeTest() : runtime_(Settings(), std::make_unique<ScriptedDialogs>()), scope_(runtime_) {}
  ~OfficeTest() override { EndRunOffice(); }

  Runtime runtime_;
  RuntimeScope scope_;
  test::TempDir dir_;
};

// A negative id addresses a whole process group, and signal 0 only asks whether it can be
// signalled. The id must be a real group leader's: 0 would ask about the caller's own group and
// give true.
bool GroupAlive(long pgid) { return kill(-static_cast<pid_t>(pgid), 0) == 0; }

TEST_F(OfficeTest, NewWorkbookKeepsValuesTypesFormatsAndPolishNames) {
  auto app = Application::Create();
  ASSERT_NE(app, nullptr);
  app->set_displayAlerts(false);
  app->set_visible(false);
  Workbook& book = app->workbooks().add();
  while (book.worksheet_count() < 2) book.AddWorksheet();
  book.worksheets(1).set_name("Zażółć");
  book.worksheets(2).set_name("Drugi");
  book.worksheets(1).Activate();
  Worksheet& sheet = book.ActiveSheet();
  sheet.Cells(1, 1).set_value("Łódź żółw, gęś i długi tekst komórki");
  sheet.Cells(1, 2).set_value(12.5);
  sheet.Cells(1, 3).set_value(Date::FromYmd(2024, 2, 29));
  sheet.Cells(1, 4).set_value("");        // stays empty
  sheet.Cells(1, 5).set_value("'00123");  // text mark: kept as text
  sheet.Cells(2, 1).set_value("0012");    // never parsed as a number
  sheet.Cells(2, 3).set_value(Date());    // the empty date: an empty cell
  struct {
    int column;
    const char* polish;
    Value value;
    const char* shown;  // xlrd's kind|value|format
  } formats[] = {
      {6, "0,00", Value(1234.5), "N|1234.5|[$-415]0.00"},
      {7, "0", Value(42.0), "N|42|[$-415]0"},
      {8, "@", Value("tekst"), "T|tekst|[$-415]@"},
      {9, "rrrr-mm-dd", Value(Date::FromYmd(2023, 1, 31)), "D|2023-01-31|[$-415]yyyy\\-mm\\-dd"},
  };
  // Naming the same cell as both corners makes a range of one cell. The Polish code rrrr-mm-dd,
  // for example, has to come back from the file as yyyy\-mm\-dd behind a locale mark.
  for (const auto& f : formats) {
    sheet.Range(sheet.Cells(3, f.column), sheet.Cells(3, f.column)).set_Numberformat(f.polish);
    sheet.Cells(3, f.column).set_value(f.value);
  }
  sheet.columns(1).autofit();
  book.worksheets(2).Cells(1, 1).set_value("druga");
  EXPECT_EQ(sheet.Cells(1, 2).value().number(), 12.5);

  const std::string path = dir_.File("Skoroszyt łąka.xls");
  book.saveas(path, kXlWorkbookNormal);
  book.close();
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

  std::vector<std::string> lines = test::ReadWorkbook(path);
  // A cell line reads row, column, kind, value, format. It does not name its sheet, so the cells
  // at 1|1 of the two sheets are told apart by their texts. The reader also gives lines not listed
  // here, such as the widths checked below, hence a superset.
  EXPECT_THAT(lines, IsSupersetOf({
                         "sheet|Zażółć",
                         "1|1|T|Łódź żółw, gęś i długi tekst komórki|General",
                         "1|2|N|12.5|General",
                         "1|3|D|2024-02-29|[$-415]yyyy\\-mm\\-dd",
                         // A text that reads as a number is marked as text.
                         "1|5|T|00123|@",
                         "2|1|T|0012|@",
                         "sheet|Drugi",
                         "1|1|T|druga|General",
                     }));
  for (const auto& f : formats) {
    EXPECT_THAT(lines, Contains("3|" + std::to_string(f.column) + "|" + f.shown)) << f.polish;
  }
  for (const std::string& line : lines) {
    // rfind from position 0 can match only at the front of the line, so 0 means that a cell line
    // for row 1, column 4 exists on one of the sheets.
    EXPECT_NE(line.rfind("1|4|", 0), 0u) << "an empty text gave a cell";
    EXPECT_NE(line.rfind("2|3|", 0), 0u) << "an empty date gave a cell";
  }
  // Fitted to its long text, column 1 of the first sheet is wider than the
  // default width that column 2 keeps.
  auto first_width = std::find_if(lines.begin(), lines.end(),
                                  [](const std::string& l) { return l.starts_with("width|1|"); });
  ASSERT_NE(first_width, lines.end());
  // The prefix "width|1|" is 8 characters long, so substr(8) leaves just the number. The search
  // stops at the first match, which is the first sheet's column.
  EXPECT_GT(std::stoi(first_width->substr(8)), 2953);
  EXPECT_THAT(lines, Contains("width|2|2953"));
}

TEST_F(OfficeTest, OpenedWorkbookIsFilledAndSavedInPlaceInItsFormat) {
  const std::string path = dir_.File("szablon.xlsx");
  {
    // This application is gone before the second one opens the path, so what the second part reads
    // can have come only from the saved file.
    auto app = Application::Create();
    ASSERT_NE(app, nullptr);
    Workbook& book = app->workbooks().add();
    Worksheet& sheet = book.worksheets(1);
    sheet.Cells(1, 1).set_value("nagłówek");
    sheet.Cells(2, 2).set_value("zostaje");
    book.saveas(path, kXlOpenXmlWorkbook);
    app->quit();
  }
  auto app = Application::Create();
  ASSERT_NE(app, nullptr);
  Workbook& book = app->workbooks().Open(path);
  Worksheet& sheet = book.worksheets(1);
  EXPECT_EQ(sheet.Cells(1, 1).value().text(), "nagłówek");
  // Cells around the written ones keep what the file holds.
  sheet.Cells(2, 1).set_value(7.0);
  sheet.Cells(2, 3).set_value("nowy");
  book.save();
  app->quit();
  // The list is exact: one cell too many or too few fails. Cell (2, 2) is not touched after the
  // workbook is reopened, so it shows that writing its neighbours on both sides did not clear it.
  EXPECT_THAT(test::WorkbookCells(path),
              ElementsAre("sheet|Sheet1", "1|1|T|nagłówek|General", "2|1|N|7|General",
                          "2|2|T|zostaje|General", "2|3|T|nowy|General"));
}

TEST_F(OfficeTest, DbaseTableOpensWithItsTypesAndPolishTexts) {
  const std::string path = dir_.File("tabela.dbf");
  test::MakeTable(
      path, test::Fields("nazwa C 12; kwota N 10 2; od D; ile N 5"),
      {{"Gżegżółka", 12.34, Date::FromYmd(2022, 5, 1), 3.0}, {Value(), Value(), Value(), Value()}});
  auto app = Application::Create();
  ASSERT_NE(app, nullptr);
  Workbook& book = app->workbooks().Open(path);
  // The block of 3 rows and 4 columns comes back row by row in one vector, so a cell is at (row -
  // 1) * 4 + (column - 1). The date in row 2, column 3 is at 6; indexes 0 to 3 are the header and
  // 8 to 11 the blank record.
  std::vector<Value> row = book.worksheets(1).Read(CellRect{1, 1, 3, 4});
  EXPECT_EQ(row[0].text(), "NAZWA,C,12");
  EXPECT_EQ(row[4].text(), "Gżegżółka");
  EXPECT_DOUBLE_EQ(row[5].number(), 12.34);
  // A date field arrives as a serial number, not as a Date, so the expected date is converted
  // before comparing.
  EXPECT_DOUBLE_EQ(row[6].number(), DateSerial(Date::FromYmd(2022, 5, 1)));
  for (int i = 8; i < 12; ++i) EXPECT_TRUE(row[i].is_nil()) << "blank field " << i;
}

TEST_F(OfficeTest, OneOfficePerRunAndOnlyItsOwnGroupIsEnded) {
  auto first = Application::Create();
  ASSERT_NE(first, nullptr);
  const long pid = GETPROCESSIDFROMWINDOW(first->hwnd());
  ASSERT_GT(pid, 0);
  // A group id equal to the process id marks a group leader. GroupAlive(pid) relies on this at the
  // end of the test, as it takes the process id for the group's.
  EXPECT_EQ(getpgid(static_cast<pid_t>(pid)), pid) << "the office leads a group of its own";
  first->quit();
  // True does not mean that the process has ended: the next Create must give the same process id
  // again.
  EXPECT_TRUE(KILLPROCESS(pid));  // kept for the run's next step
  auto second = Application::Create();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(GETPROCESSIDFROMWINDOW(second->hwnd()), pid);
  second->workbooks().add();
  second->quit();

  // A process this layer did not start is never ended.
  pid_t other = 0;
  char sleep_program[] = "sleep";
  char seconds[] = "30";
  char* argv[] = {sleep_program, seconds, nullptr};
  // The stranger is a sleep of 30 seconds, which ends by itself even if the test stops early. It
  // is killed and waited for below so that no zombie stays behind.
  ASSERT_EQ(posix_spawnp(&other, "sleep", nullptr, nullptr, argv, environ), 0);
  EXPECT_FALSE(KILLPROCESS(other));
  EXPECT_EQ(kill(other, 0), 0);
  kill(other, SIGKILL);
  waitpid(other, nullptr, 0);
  EXPECT_EQ(GETPROCESSIDFROMWINDOW(12345), 0);

  EndRunOffice();
  EXPECT_FALSE(GroupAlive(pid));
}

// The processes of this process's offices: their pipe name carries its id.
std::vector<pid_t> OwnOfficeProcesses() {
  // The closing underscore keeps apart ids where one begins with the other: the pipe name for 123
  // is not found in that of 1234.
  const std::string pipe = "zyl_office_" + std::to_string(getpid()) + "_";
  std::vector<pid_t> found;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(entry.path() / "cmdline", std::ios::binary);
    std::string arg;
    // The arguments in cmdline are separated by NUL bytes, so each getline gives one whole
    // argument. A process that ended after the folder was listed, or a zombie, gives no argument
    // and is not counted.
    while (std::getline(in, arg, '\0')) {
      if (arg.find(pipe) != std::string::npos) {
        found.push_back(static_cast<pid_t>(std::stol(name)));
        break;
      }
    }
  }
  return found;
}

// This process's office folders (profile and temporary files).
std::vector<std::string> OwnOfficeFolders() {
  const std::string prefix = "zyl-office-" + std::to_string(getpid()) + "-";
  std::vector<std::string> found;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::temp_directory_path())) {
    if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
  }
  return found;
}

TEST_F(OfficeTest, OfficeStartedEarlyIsTheOneTheStepUses) {
  StartExcelEarly();
  const std::vector<pid_t> early = OwnOfficeProcesses();
  ASSERT_FALSE(early.empty()) << "nothing was started";
  // That this call starts nothing shows further down, where just one office folder is found.
  StartExcelEarly();  // started already: nothing more
  long pid = 0;
  std::unique_ptr<Application> app = StartExcel(&pid);
  ASSERT_NE(app, nullptr);
  EXPECT_THAT(early, Contains(static_cast<pid_t>(pid)));
  app->workbooks().add();
  // The application is handed over and app must not be used after this; the process id is a plain
  // number and still serves for the checks.
  EndExcel(std::move(app), pid, 0);
  EXPECT_EQ(OwnOfficeFolders().size(), 1u) << "one office for the run";
  EXPECT_TRUE(GroupAlive(pid)) << "kept for the run's later steps";
  EndRunOffice();
  EXPECT_FALSE(GroupAlive(pid));
  EXPECT_TRUE(OwnOfficeFolders().empty());
}

// A run that ends before its spreadsheet step, however it ends, leaves no
// office and no office folder; nothing is shown of the office.
TEST_F(OfficeTest, RunEndedBeforeItsStepEndsTheOfficeStartedEarly) {
  struct Case {
    const char* what;
    std::function<bool()> end;
    ToolOutcome outcome;
  };
  const Case cases[] = {
      {"nothing to write", [] { return false; }, ToolOutcome::kEndedEarly},
      {"cancelled", []() -> bool { throw ToolInterrupted(); }, ToolOutcome::kEndedEarly},
      {"an error", []() -> bool { throw HostError("zepsuta tabela"); }, ToolOutcome::kError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The Runtime takes ownership of the dialogs; the plain pointer is kept to read the boxes
    // afterwards and is valid while run lives, to the end of this turn of the loop.
    auto* dialogs = new ScriptedDialogs;
    Runtime run(Settings{}, std::unique_ptr<Dialogs>(dialogs));
    pid_t office = 0;
    // RunTool turns the way the step ends into an outcome: returning false and ToolInterrupted
    // both give kEndedEarly, HostError gives kError. The lambda must return bool, so ASSERT macros
    // cannot be used in it; office stays 0 if nothing started and is checked after the run.
    const ToolOutcome outcome = RunTool(run, [&] {
      StartExcelEarly();
      const std::vector<pid_t> started = OwnOfficeProcesses();
      if (!started.empty()) office = started.front();
      // Part of the way up, as when the tool's own work is short.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      return c.end();
    });
    EXPECT_EQ(outcome, c.outcome);
    ASSERT_GT(office, 0) << "nothing was started";
    EXPECT_TRUE(OwnOfficeProcesses().empty()) << "the office outlived the run";
    EXPECT_TRUE(OwnOfficeFolders().empty());
    for (const auto& box : dialogs->Boxes("3")) {
      EXPECT_EQ(box.text.find("Excel"), std::string::npos) << box.text;
    }
  }
}

TEST_F(OfficeTest, OfficeThatCannotStartGivesNoApplication) {
  // Not there at all; there but ending at once without ever answering.
  for (const std::string& program : {dir_.File("nie-ma/soffice"), std::string("false")}) {
    // The fixture's runtime is new and has no office yet, so Create has to start this program and
    // cannot hand out one already running.
    runtime_.settings().tools()["office_program"] = program;
    EXPECT_EQ(Application::Create(), nullptr) << program;
  }
}

TEST_F(OfficeTest, OfficeThatNeverAnswersIsGivenUpAndEnded) {
  const std::string program = dir_.File("soffice-mute");
  const std::string pid_file = dir_.File("pid");
  {
    // The inner scope closes the script before it is run; until then its text may still be in the
    // buffer, and Linux refuses to execute a file open for writing.
    std::ofstream script(program);
    // The shell writes its own id, then exec puts sleep in its place under the same id, so the pid
    // file names the process that keeps running without answering.
    script << "#!/bin/sh\necho $$ > '" << pid_file << "'\nexec sleep 600\n";
  }
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  EXPECT_EQ(StartLibreOffice(program, 1500), nullptr);
  std::ifstream in(pid_file);
  long pid = 0;
  // Without an id from the file the check below would ask about group 0, the test's own, which is
  // alive.
  ASSERT_TRUE(in >> pid);
  EXPECT_FALSE(GroupAlive(pid)) << "the mute office is not left running";
}

}  // namespace
}  // namespace zyl::host
