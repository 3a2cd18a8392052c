// The file splitter through the zyl command: paths relative to the current
// folder, and the exit statuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "maintenance_test_util.h"
#include "support/dbf_fixture.h"
#include "support/test_files.h"

namespace zyl::maintenance {
namespace {

TEST(PodzielZylTest, SplitsRelativeToTheCurrentFolderWithItsExitStatus) {
  test::TempDir dir;
  const std::string home = dir.File("home");
  std::filesystem::create_directories(home);
  std::ofstream(home + "/zyl.toml") << "[host]\n";
  const std::string work = dir.File("praca");
  std::filesystem::create_directories(work + "/czesci");
  test::WriteBytes(work + "/lista.csv", "h\r\nw1\r\nw2\r\nw3\r\n");
  test::WriteBytes(work + "/pusty.csv", "");
  static const struct {
    const char* args;
    int status;
    const char* output;  // part of the output
  } cases[] = {
      {"lista.csv - czesci/l 2", 0, ""},
      {"pusty.csv - czesci/p 2", 1, ""},
      {"brak.csv - czesci/b 2", 2, "brak.csv"},
      {"lista.csv - czesci/m", 2, "Użycie: PODZIEL_PLIK"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const ShellRun r =
        Shell("cd " + work + " && env -u ZYL_HOME -u ZYL_LIBRARY " ZYL_BIN_DIR "/zyl --home " +
              home + " podziel " + c.args);
    EXPECT_EQ(r.status, c.status) << r.output;
    EXPECT_NE(r.output.find(c.output), std::string::npos) << r.output;
  }
  const auto files = test::Snapshot(work + "/czesci");
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files.at("l000.csv"), "h\r\nw1\r\nw2\r\n");
  EXPECT_EQ(files.at("l_002.csv"), "h\r\nw3\r\n");
}

}  // namespace
}  // namespace zyl::maintenance
