// Invoice marking on small registers built in the test, read back by
// dbfread.
#include "maintenance/faktury.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "host/lib/dates.h"
#include "host/lib/dialogs_terminal.h"
#include "host/runtime/runtime.h"
#include "host/table/workspace.h"
#include "maintenance_test_util.h"
#include "support/dbf_fixture.h"
#include "support/scripted_firm.h"
#include "support/test_files.h"

namespace zyl::maintenance {
namespace {

namespace fs = std::filesystem;

// Each test writes a small register as a real fak.dbf, runs FAKTURY on it through host::RunTool
// and compares the file's contents and the recorded dialogs with what is expected. Lists of
// Invoice literals feed both sides: Make turns them into records, and Expected turns the same rows
// into the text the dbfread script prints. The month answer has to be queued before the run,
// because the tool asks for it while running. The fixture's tests use scripted dialogs and a fixed
// clock, while the default-month test builds its own runtime with terminal dialogs for each date.
constexpr const char kFields[] = "n N 6; lppk0 C 10; lppk1 C 10; datas D; fix C 2; opis C 12";

// One row is a record and its expected result: fix is the value written beforehand, fix_after the
// value after a run for 202203. A skipped record therefore repeats its fix in fix_after. The
// strings must not be null, since they are dereferenced or made into std::string.
struct Invoice {
  int n;
  const char* lppk0;
  const char* lppk1;
  const char* datas;  // "" empty
  const char* fix;
  bool deleted;
  const char* fix_after;
};

// Each condition alone, against the month 2022-03.
const Invoice kInvoices[] = {
    {1, "", "", "20220315", "", false, "--"},        // qualifies
    {2, "K1", "", "20220315", "", false, ""},        // first link set
    {3, "", "K2", "20220301", "", false, ""},        // second link set
    {4, "", "", "20220401", "", false, ""},          // another month
    {5, "", "", "20210315", "", false, ""},          // the month of another year
    {6, "", "", "20220331", "--", false, "--"},      // an old mark, written again
    {7, "", "", "20220310", "XY", false, "--"},      // another value, overwritten
    {8, "", "", "", "", false, ""},                  // no date of sale
    {9, "", "", "20220320", "", true, ""},           // deleted
    {10, "  ", " ", "20220302", "ab", false, "--"},  // links of blanks are empty
};

// The deleted flag is not a field, so it travels separately through Deleted.
std::vector<std::vector<host::Value>> Rows(const std::vector<Invoice>& invoices) {
  std::vector<std::vector<host::Value>> rows;
  for (const Invoice& i : invoices) {
    // An empty datas becomes an empty Value instead of an empty string, which leaves the date
    // field without a date, as for invoice 8.
    rows.push_back({i.n, i.lppk0, i.lppk1, *i.datas ? host::Value(i.datas) : host::Value(), i.fix,
                    "opis " + std::to_string(i.n)});
  }
  return rows;
}

std::vector<uint32_t> Deleted(const std::vector<Invoice>& invoices) {
  std::vector<uint32_t> deleted;
  for (size_t i = 0; i < invoices.size(); ++i) {
    // Record numbers start at 1 while the index starts at 0, so invoice 9, at index 8, gives 9.
    if (invoices[i].deleted) deleted.push_back(static_cast<uint32_t>(i + 1));
  }
  return deleted;
}

// The fix readings dbfread gives for the records as kFixReader prints them.
std::string Expected(const std::vector<Invoice>& invoices, bool after) {
  // The first line repeats the count because kFixReader prints the header's record count and then
  // the number of records it read, live and deleted together. Ten invoices give "10 10".
  std::string out = std::to_string(invoices.size()) + " " + std::to_string(invoices.size()) + "\n";
  for (const Invoice& i : invoices) {
    // The reader sorts by N, so the list must be in ascending n for the lines to agree. After a
    // run invoice 7 gives "7|--" and the deleted invoice 9 gives "9||deleted".
    out += std::to_string(i.n) + "|" + (after ? i.fix_after : i.fix) +
           (i.deleted ? "|deleted" : "") + "\n";
  }
  return out;
}

class FakturyTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = firm_.root() + "/faktury/";
    fs::create_directories(folder_);
    // The folder setting keeps its trailing slash, because Path appends the file name directly.
    firm_.runtime().settings().Qsys(149) = host::Value(folder_);
    // With today fixed at 15 April 2022 the default month is 202203, whatever the real date.
    firm_.runtime().services().clock = [] { return host::Date::FromYmd(2022, 4, 15); };
  }
  std::string Path() const { return folder_ + "fak.dbf"; }
  void Make(const std::vector<Invoice>& invoices) {
    test::MakeTable(Path(), test::Fields(kFields), Rows(invoices), Deleted(invoices));
  }
  // The before_lock hook receives a record number and lets a test act just before that record is
  // locked. The default is an empty function.
  host::ToolOutcome RunFaktury(const std::function<void(uint32_t)>& before_lock = {}) {
    return host::RunTool(firm_.runtime(), [&] { return FAKTURY(before_lock); });
  }
  std::string Fixes() {
    const ShellRun r = Python(firm_.root() + "/fix.py", kFixReader, Path());
    // ASSERT_EQ cannot be used in a function that returns a value, so a failing script is recorded
    // here and its output is still returned for the comparison.
    EXPECT_EQ(r.status, 0) << r.output;
    return r.output;
  }

  test::ScriptedFirm firm_;
  std::string folder_;
};

TEST_F(FakturyTest, MarksTheUnlinkedInvoicesOfTheMonthAndNothingElse) {
  const std::vector<Invoice> invoices(std::begin(kInvoices), std::end(kInvoices));
  Make(invoices);
  const std::string before = test::ReadBytes(Path());
  firm_.dialogs().QueueMonth("202203");
  EXPECT_EQ(RunFaktury(), host::ToolOutcome::kCompleted);
  EXPECT_EQ(Fixes(), Expected(invoices, true));

  // Every byte outside the fix fields of the marked records is as it was,
  // the header's last-update date aside.
  const std::string after = test::ReadBytes(Path());
  ASSERT_EQ(after.size(), before.size());
  // The DBF header stores its own length at bytes 8 and 9 and the record length at bytes 10 and
  // 11, low byte first. The casts keep bytes above 127 from turning negative.
  const size_t header =
      static_cast<unsigned char>(before[8]) | static_cast<unsigned char>(before[9]) << 8;
  const size_t record =
      static_cast<unsigned char>(before[10]) | static_cast<unsigned char>(before[11]) << 8;
  // One byte for the deletion flag, then n, lppk0, lppk1 and datas, put fix at offset 35 of each
  // record. With fix and opis added, a record is 49 bytes long.
  const size_t fix_offset = 1 + 6 + 10 + 10 + 8;
  std::string expected = before;
  // Bytes 1 to 3 hold the last-update date, which is taken from the result so that the day of the
  // run does not matter.
  expected.replace(1, 3, after.substr(1, 3));
  for (size_t i = 0; i < invoices.size(); ++i) {
    if (std::string(invoices[i].fix_after) == "--") {
      // Record i starts at header + i * record. Invoice 6, at index 5, has its mark at header + 5
      // * 49 + 35 = header + 280.
      expected.replace(header + i * record + fix_offset, 2, "--");
    }
  }
  EXPECT_EQ(after, expected);

  const auto boxes = firm_.dialogs().Boxes("2");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "Teraz wykonaj indeksowanie Faktur, oraz;skopuj plik ks_dok.dbf do katalogu STR");
  EXPECT_EQ(boxes[0].width, 200);
  const auto months = firm_.dialogs().Of(host::DialogEvent::Type::kMonthRequest);
  ASSERT_EQ(months.size(), 1u);
  // The text holds the default month followed by the first and last month offered.
  EXPECT_EQ(months[0].text, "202203|202201|202212");
  const auto progress = firm_.dialogs().Of(host::DialogEvent::Type::kProgressStart);
  ASSERT_EQ(progress.size(), 1u);
  EXPECT_EQ(progress[0].text, "Naprawiam...");
  // The progress total is the number of records in the table, so the deleted and unqualified ones
  // count too.
  EXPECT_EQ(progress[0].number, static_cast<int>(invoices.size()));
  EXPECT_FALSE(firm_.dialogs().progress_open());
}

TEST_F(FakturyTest, AnInvoiceLinkedBeforeItsLockIsGrantedStaysUnmarked) {
  Make({{1, "", "", "20220315", "", false, "--"}, {2, "", "", "20220316", "", false, ""}});
  // Another opening of the register links invoice 2 between the reading of
  // its conditions and its lock.
  const auto link_invoice_2 = [&](uint32_t recno) {
    // Only record 2 is touched, which leaves invoice 1 as the control that still gets its mark.
    if (recno != 2) return;
    // A workspace of its own makes this a second opening of the file, and it is destroyed when the
    // lambda returns, before the tool goes on.
    host::Workspace other;
    host::Table& t = other.Open(Path(), "inna", host::OpenMode::kReadWrite);
    t.Goto(2);
    t.Put("lppk1", "K9");
  };
  firm_.dialogs().QueueMonth("202203");
  EXPECT_EQ(RunFaktury(link_invoice_2), host::ToolOutcome::kCompleted);
  EXPECT_EQ(Fixes(), "2 2\n1|--\n2|\n");
}

TEST_F(FakturyTest, ACancelChangesNothingAndGivesTheStatusBarItsTextBack) {
  Make({{1, "", "", "20220315", "", false, ""}});
  const std::string before = test::ReadBytes(Path());
  host::BELKA("Kadry i płace");
  // No month is queued, and the scripted dialogs then answer the request as a cancel.
  EXPECT_EQ(RunFaktury(), host::ToolOutcome::kEndedEarly);
  EXPECT_EQ(test::ReadBytes(Path()), before);
  const auto statuses = firm_.dialogs().Of(host::DialogEvent::Type::kStatus);
  // The three texts are the one set by BELKA above, the tool's prompt and the first one put back.
  ASSERT_EQ(statuses.size(), 3u);
  EXPECT_EQ(statuses[1].text, "wybierz miesiąc sprzedaży");
  EXPECT_EQ(firm_.dialogs().status(), "Kadry i płace");
  for (const auto& e : firm_.dialogs().events()) {
    EXPECT_NE(e.type, host::DialogEvent::Type::kAlarm);
    EXPECT_NE(e.type, host::DialogEvent::Type::kProgressStart);
  }
}

TEST_F(FakturyTest, AMissingRegisterIsAnErrorNamingIt) {
  // Make is not called, so the folder exists but holds no fak.dbf.
  firm_.dialogs().QueueMonth("202203");
  EXPECT_EQ(RunFaktury(), host::ToolOutcome::kError);
  const auto errors = firm_.dialogs().Texts("3");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("fak.dbf"), std::string::npos) << errors[0];
  EXPECT_TRUE(firm_.dialogs().Texts("2").empty());
}

// The default month is the month before today's; --yes takes it only when
// the picker offers it.
TEST(FakturyDefaultMonthTest, YesTakesTheDefaultOnlyInsideTheOfferedMonths) {
  static const struct {
    host::Date today;
    const char* fix_after;
    host::ToolOutcome outcome;
  } cases[] = {
      {host::Date::FromYmd(2022, 4, 15), "--", host::ToolOutcome::kCompleted},  // 202203
      {host::Date::FromYmd(2022, 1, 10), "", host::ToolOutcome::kEndedEarly},   // 202112
      {host::Date::FromYmd(2023, 2, 1), "", host::ToolOutcome::kEndedEarly},    // 202301
      {host::Date::FromYmd(2027, 1, 1), "", host::ToolOutcome::kEndedEarly},    // 202612
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.today.HostText());
    test::TempDir dir;
    const std::string folder = dir.path() + "/";
    // The three dates fall in the default months of the first three cases, so marking a month that
    // is not offered would show in the file. The fourth case, 202612, has no record and rests on
    // the outcome alone.
    test::MakeTable(folder + "fak.dbf", test::Fields(kFields),
                    Rows({{1, "", "", "20220301", "", false, ""},
                          {2, "", "", "20211201", "", false, ""},
                          {3, "", "", "20230101", "", false, ""}}));
    host::TerminalOptions options;
    options.yes = true;
    // The input is empty, so the month can only come from the yes option.
    std::istringstream in;
    std::ostringstream out;
    host::Settings settings;
    settings.Qsys(149) = host::Value(folder);
    host::Services services;
    services.clock = [&] { return c.today; };
    host::Runtime runtime(std::move(settings),
                          std::make_unique<host::TerminalDialogs>(options, in, out, false, false),
                          std::move(services));
    EXPECT_EQ(host::RunTool(runtime, [] { return FAKTURY(); }), c.outcome) << out.str();
    const ShellRun r = Python(dir.File("fix.py"), kFixReader, folder + "fak.dbf");
    EXPECT_EQ(r.output, std::string("3 3\n1|") + c.fix_after + "\n2|\n3|\n");
  }
}

}  // namespace
}  // namespace zyl::maintenance
