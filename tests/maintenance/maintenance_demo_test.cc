// Every maintenance tool through zyl on the demo home, its output read back
// by an independent reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "maintenance_test_util.h"
#include "support/dbf_fixture.h"
#include "support/test_files.h"

namespace zyl::maintenance {
namespace {

namespace fs = std::filesystem;

// Runs the maintenance tools as the real zyl command on a demo home and checks the files they
// leave. SetUp creates a new home for each test, so a tool that rewrites data cannot affect the
// next test. A test runs its tool first, through Tool or Shell, and then reads the result with a
// small Python script or compares bytes directly. Exit status is checked along the way, with the
// command's output shown on failure.
class MaintenanceDemoTest : public testing::Test {
 protected:
  void SetUp() override {
    home_ = dir_.File("H");
    // A fatal failure in SetUp makes googletest skip the test body, so no tool runs on a home that
    // was not built.
    ASSERT_EQ(Zyl("demo " + home_).status, 0);
  }
  ShellRun Tool(const std::string& args) { return Zyl("--home " + home_ + " " + args); }
  ShellRun Py(const std::string& script, const std::string& args) {
    return Python(dir_.File("check.py"), script, args);
  }

  test::TempDir dir_;
  std::string home_;
};

TEST_F(MaintenanceDemoTest, FakturyMarksTheDemoInvoicesOfMarch) {
  const ShellRun r = Tool("--month 202203 faktury");
  ASSERT_EQ(r.status, 0) << r.output;
  // In Python == binds tighter than or, so a record passes when it is marked exactly if it is an
  // unlinked March invoice, or when it is marked but lies outside March. The second case allows
  // marks that the demo data already had. A linked March invoice with a mark fails.
  const ShellRun check = Py(R"(
import sys, dbfread
t = dbfread.DBF(sys.argv[1], encoding='cp852')
for r in t:
    march = r['DATAS'] is not None and r['DATAS'].strftime('%Y%m') == '202203'
    unlinked = not r['LPPK0'].strip() and not r['LPPK1'].strip()
    assert (r['FIX'] == '--') == (march and unlinked) or (r['FIX'] == '--' and not march), r
print(sum(1 for r in t if r['FIX'] == '--'), len(t.deleted))
)",
                            home_ + "/h/zyl22/faktury/fak.dbf");
  EXPECT_EQ(check.status, 0) << check.output;
  // This output would mean that no live invoice is marked and one record is deleted.
  EXPECT_NE(check.output, "0 1\n") << check.output;
}

TEST_F(MaintenanceDemoTest, SrodkiListsTheFirstFirmsSalesAndTheMissingFirm) {
  const ShellRun r = Tool("--yes srodki");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("Nie sprawdzono firm (brak dostępu do danych): 1"), std::string::npos)
      << r.output;
  // Opening with newline='' keeps the CRLF pairs for the split. The file ends with one, so the
  // last element is empty and lines[-2] is the last real line.
  const ShellRun check = Py(R"(
import sys
lines = open(sys.argv[1], encoding='cp1250', newline='').read().split('\r\n')
print(len([l for l in lines if '- Lp=' in l]), lines[1].strip())
print(lines[-2])
)",
                            home_ + "/h/zyl22/tmp/firmy_st.txt");
  EXPECT_EQ(check.status, 0) << check.output;
  EXPECT_EQ(check.output,
            "3 1  Przedsiębiorstwo Handlowe \"Łąka\" Sp. z o.o.\n"
            "    3  Zakład Usługowy Ćma   (BRAK dostepu do danych)\n");
  // The same tool ends with status 1 when its question is answered with a refusal.
  EXPECT_EQ(Zyl("--home " + home_ + " --answer Rezygnuję srodki").status, 1);
}

TEST_F(MaintenanceDemoTest, PaDokWalksTheDemoFirmAndLeavesItAsItWas) {
  const auto before = test::Snapshot(home_ + "/h/zyl22/firma1");
  const ShellRun r = Tool("pa_dok");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(test::Snapshot(home_ + "/h/zyl22/firma1"), before);
}

TEST_F(MaintenanceDemoTest, PodzielSplitsTheDemoListIntoPartsPythonReads) {
  // The command goes through Shell because the list is named by a relative path and needs eksport
  // as the working directory.
  const ShellRun r = Shell(
      "cd " + home_ + "/eksport && env -u ZYL_HOME -u ZYL_LIBRARY " ZYL_BIN_DIR "/zyl --home " +
      home_ + " podziel lista_do_podzialu.csv - lista 5");
  ASSERT_EQ(r.status, 0) << r.output;
  const ShellRun check = Py(R"(
import csv, sys
for name in ['lista000.csv', 'lista_002.csv', 'lista_003.csv']:
    with open(sys.argv[1] + '/' + name, encoding='cp1250', newline='') as f:
        rows = list(csv.reader(f, delimiter=';'))
    print(name, len(rows), rows[0][1], rows[1][0] if len(rows) > 1 else '')
)",
                            home_ + "/eksport");
  EXPECT_EQ(check.status, 0) << check.output;
  // Each part repeats the heading row, so 6 rows are the heading and 5 entries. The 12 entries
  // split into 5, 5 and 2, which leaves 3 rows in the last part.
  EXPECT_EQ(check.output,
            "lista000.csv 6 Imię Żółkiewska\n"
            "lista_002.csv 6 Imię Szymańska\n"
            "lista_003.csv 3 Imię Wójcik\n");
}

TEST_F(MaintenanceDemoTest, FunkcjeReportsTheDemoSourcesUnusedFunctions) {
  const ShellRun r = Tool("funkcje");
  ASSERT_EQ(r.status, 0) << r.output;
  // The whole report is compared, so the order, the CRLF line ends and the repeated
  // raport_dzienny() all count.
  EXPECT_EQ(test::ReadBytes(home_ + "/d/Funkcje/Raport.txt"),
            "Raport: (ilosc zbadanych funkcji=12)\r\n"
            "nieuzywana()\r\n"
            "zakomentowana()\r\n"
            "raport_dzienny()\r\n"
            "raport_dzienny()\r\n"
            "licz_place()\r\n");
  EXPECT_TRUE(fs::exists(home_ + "/d/Funkcje/Place.PRG"));
}

}  // namespace
}  // namespace zyl::maintenance
