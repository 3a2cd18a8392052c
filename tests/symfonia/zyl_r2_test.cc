// The export as the operator runs it: the zyl command over a demo home, the
// file read back by an independent CSV reader.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "support/dbf_fixture.h"
#include "symfonia/r2_firm.h"

namespace zyl::symfonia {
namespace {

// Runs a shell command line; its exit status, -1 when it did not exit.
int Shell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Zyl(const std::string& args) {
  return std::string(ZYL_BIN_DIR) + "/zyl " + args + " </dev/null >/dev/null 2>&1";
}

// Every line of the file has 24 fields for Python's csv module, in cp1250.
constexpr const char kReader[] = R"(
import csv, sys
with open(sys.argv[1], encoding="cp1250", newline="") as f:
    rows = list(csv.reader(f, delimiter=";"))
bad = [i for i, r in enumerate(rows) if len(r) != 24]
sys.exit(1 if bad or len(rows) < 2 or rows[0][0] != "Identyfikator" else 0)
)";

class ZylR2Test : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = dir_.path() + "/home";
    ASSERT_EQ(Shell(Zyl("demo " + home_)), 0);
    config_ = home_ + "/eksport/R2_konfiguracja.txt";
    ASSERT_TRUE(std::filesystem::exists(config_));
  }

  std::string Run(const std::string& options, const std::string& tool) {
    return Zyl("--home " + home_ + " " + options + " " + tool);
  }

  zyl::test::TempDir dir_;
  std::string home_;
  std::string config_;
};

TEST_F(ZylR2Test, WritesAFileThatPythonsCsvReads) {
  for (const char* tool : {"MOXEL1", "r2"}) {
    const std::string csv = home_ + "/eksport/R2_dane_personalne.csv";
    std::filesystem::remove(csv);
    if (Shell(Run("--choose " + config_ + " --yes", tool)) != 0) {
      ADD_FAILURE() << tool << " did not run to its end";
      continue;
    }
    test::WriteBytes(dir_.File("reader.py"), kReader);
    EXPECT_EQ(Shell("python3 " + dir_.File("reader.py") + " " + csv), 0) << tool;
  }
}

// Every early end of the export: exit status 1 and the home as it was.
TEST_F(ZylR2Test, EarlyEndsExitWithOneAndChangeNothing) {
  const std::string nobody = home_ + "/eksport/nikt/R2_konfiguracja.txt";
  std::filesystem::create_directories(home_ + "/eksport/nikt");
  test::WriteBytes(nobody, "UMZ=nie\r\nUMP=nie\r\n");
  struct Case {
    const char* name;
    std::string options;
    const char* firm = "firm = 1";  // the demo's second firm has nobody
  };
  const Case cases[] = {
      {"chooser cancelled", ""},
      {"declined", "--choose " + config_ + " --answer Rezygnuje"},
      {"question closed", "--choose " + config_},
      {"nobody left after the filters", "--choose " + nobody + " --yes"},
      {"empty person list", "--choose " + config_ + " --yes", "firm = 2"},
      {"no firm", "--choose " + config_ + " --yes", "firm = 0"},
  };
  const std::string settings = home_ + "/zyl.toml";
  const std::string demo_settings = test::ReadBytes(settings);
  for (const Case& c : cases) {
    std::string text = demo_settings;
    const size_t pos = text.find("firm = 1");
    ASSERT_NE(pos, std::string::npos);
    test::WriteBytes(settings, text.replace(pos, 8, c.firm));
    const auto before = test::Snapshot(home_);
    EXPECT_EQ(Shell(Run(c.options, "r2")), 1) << c.name;
    EXPECT_EQ(test::Snapshot(home_), before) << c.name;
  }
}

// A cut-off that is no date: exit status 2 and the home as it was.
TEST_F(ZylR2Test, CutoffThatIsNoDateExitsWithTwoAndChangesNothing) {
  test::WriteBytes(config_, "DATA=2022.3.32\r\nUMZ=TAK\r\nUMP=TAK\r\n");
  const auto before = test::Snapshot(home_);
  EXPECT_EQ(Shell(Run("--choose " + config_ + " --yes", "r2")), 2);
  EXPECT_EQ(test::Snapshot(home_), before);
}

}  // namespace
}  // namespace zyl::symfonia
