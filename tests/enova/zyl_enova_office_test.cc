// The enova export as the operator runs it: the zyl command over a fresh demo
// home, every delivered file read back by an independent reader.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "enova/enova_files.h"
#include "support/dbf_fixture.h"
#include "support/test_files.h"

namespace zyl::enova {
namespace {

namespace fs = std::filesystem;

int Shell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Zyl(const std::string& args) {
  return std::string(ZYL_BIN_DIR) + "/zyl " + args + " </dev/null >/dev/null 2>&1";
}

// Reads every delivered file of the output folder: workbooks with xlrd, the
// lists with the csv module (cp1250, ";"; 65 fields on every line of the
// civil-contract list, one count of fields on every line of each employment
// list, 75 at least), the XML files with xmllint.
constexpr const char kReader[] = R"(
import csv, glob, os, subprocess, sys, xlrd
out = sys.argv[1]
def fail(why):
    print(why); sys.exit(1)
books = sorted(glob.glob(os.path.join(out, "*.xls")))
if len(books) != 13: fail("workbooks: %d" % len(books))
for b in books:
    xlrd.open_workbook(b)
for leftover in glob.glob(os.path.join(out, "*.nag")) + glob.glob(os.path.join(out, "*.dbf")):
    fail("left over: " + leftover)
def rows(path):
    with open(path, encoding="cp1250", newline="") as f:
        return list(csv.reader(f, delimiter=";"))
civil = glob.glob(os.path.join(out, "20 Listy p*.csv"))
if len(civil) != 1 or os.path.basename(civil[0]).startswith("!"): fail("civil list: %s" % civil)
if any(len(r) != 65 for r in rows(civil[0])): fail("civil list fields")
lists = sorted(glob.glob(os.path.join(out, "22 Listy p*etaty_*.csv")))
if len(lists) < 2: fail("employment lists: %d" % len(lists))
for l in lists:
    widths = {len(r) for r in rows(l)}
    if len(widths) != 1 or min(widths) < 75: fail("%s fields %s" % (l, widths))
for x in ["21 Historia etatu.xml", "23 Norma czasu pracy.xml", "24 Czas pracy.xml"]:
    if subprocess.call(["xmllint", "--noout", os.path.join(out, x)]) != 0: fail(x)
)";

class ZylEnovaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = dir_.path() + "/home";
    // Enough employees that the demo configuration's limit of 1000 lines
    // splits the employment lists.
    ASSERT_EQ(Shell(Zyl("demo " + home_ + " --employees 120")), 0);
    out_ = home_ + "/eksport/";
    config_ = out_ + "enova_konfiguracja.txt";
  }
  int Run(const std::string& options = "") {
    return Shell(
        Zyl("--home " + home_ + " --choose '" + config_ + "' --yes " + options + " enova"));
  }
  // Every table of every firm folder, byte for byte.
  std::map<std::string, std::string> FirmTables() {
    std::map<std::string, std::string> tables;
    for (const auto& [name, bytes] : test::Snapshot(home_)) {
      if (name.ends_with(".dbf") && name.find("firma") != std::string::npos) tables[name] = bytes;
    }
    return tables;
  }
  std::map<std::string, std::string> TextFiles() {
    std::map<std::string, std::string> files;
    for (const auto& [name, bytes] : test::Snapshot(out_)) {
      if (name.ends_with(".csv") || name.ends_with(".xml")) files[name] = bytes;
    }
    return files;
  }

  test::TempDir dir_;
  std::string home_, out_, config_;
};

TEST_F(ZylEnovaTest, DemoFirmExportsEveryFileWholeAndTheSameTwice) {
  const auto tables = FirmTables();
  const std::string config = test::ReadBytes(config_);
  ASSERT_EQ(Run(), 0);

  test::WriteBytes(dir_.File("reader.py"), kReader);
  EXPECT_EQ(Shell("/usr/bin/python3 " + dir_.File("reader.py") + " '" + out_ + "'"), 0);
  EXPECT_EQ(test::ReadBytes(config_), config);
  EXPECT_EQ(FirmTables(), tables);
  std::string work;
  for (const auto& [name, bytes] : test::Snapshot(home_)) {
    for (const char* w :
         {"aa.csv", "aa_001.csv", "etat.xml", "czas_nom.xml", "czas_pracy.xml", "xls.dbf"}) {
      if (fs::path(name).filename() == w) work += name + " ";
    }
  }
  EXPECT_EQ(work, "");

  const auto first = TextFiles();
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(TextFiles(), first);
}

// The office missing: the lists and XML files are delivered, the sheets stay
// as their pairs, and the run is an error.
TEST_F(ZylEnovaTest, WithoutAnOfficeTheRunEndsWithTwoAndKeepsThePairs) {
  const std::string settings = home_ + "/zyl.toml";
  test::WriteBytes(settings, test::ReadBytes(settings) + "\n");
  std::string text = test::ReadBytes(settings);
  const size_t tools = text.find("[tools]");
  const std::string line = "office_program = \"" + dir_.path() + "/brak/soffice\"\n";
  if (tools == std::string::npos) {
    text += "\n[tools]\n" + line;
  } else {
    text.insert(text.find('\n', tools) + 1, line);
  }
  test::WriteBytes(settings, text);
  EXPECT_EQ(Run(), 2);
  EXPECT_TRUE(fs::exists(out_ + "02 kadry.nag"));
  EXPECT_TRUE(fs::exists(out_ + "02 kadry.dbf"));
  EXPECT_TRUE(fs::exists(out_ + kHistoryXml));
  EXPECT_TRUE(fs::exists(out_ + PayrollListName(1)));
  EXPECT_FALSE(fs::exists(out_ + "02 kadry.xls"));
}

}  // namespace
}  // namespace zyl::enova
