// The zyl command end to end, run as the operator runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app_test_util.h"

namespace zyl::app {
namespace {

struct Result {
  int status = -1;
  std::string output;  // standard output and error together
};

// Runs zyl with args (a shell word list) without a terminal on stdin.
Result Zyl(const std::string& args, const std::string& env = "") {
  const std::string command =
      "env -u ZYL_HOME -u ZYL_LIBRARY " + env + " " ZYL_BIN_DIR "/zyl " + args + " </dev/null 2>&1";
  Result r;
  std::FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return r;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, p)) r.output.append(buffer, n);
  const int raw = pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

class ZylCommandTest : public testing::Test {
 protected:
  void SetUp() override {
    home_ = dir_ / "home";
    ASSERT_EQ(Zyl("demo " + home_).status, 0);
  }
  std::string R2Run(const std::string& options) {
    return "--home " + home_ + " --choose " + home_ + "/eksport/R2_konfiguracja.txt " + options +
           " r2";
  }

  TempDir dir_;
  std::string home_;
};

TEST_F(ZylCommandTest, UsageAndUnknownToolsExitWithTwo) {
  static const struct {
    std::string args;
    int status;
    const char* output_part;
  } cases[] = {
      {"", 2, "Użycie:"},
      {"--bogus r2", 2, "Nieznana opcja: --bogus"},
      {"--home /tmp", 2, "Podaj nazwę narzędzia"},
      {"demo", 2, "Użycie:"},
      {"--home " + home_ + " nonexistent", 2, "nieznane narzędzie nonexistent"},
      {"--home " + dir_ / "brak" + " moxel1", 2, "zyl.toml"},
      {"list", 0, "MOXEL1"},
      {"--help", 0, "zyl demo KATALOG"},
  };
  for (const auto& c : cases) {
    const Result r = Zyl(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.output_part), std::string::npos) << c.args << "\n" << r.output;
  }
}

TEST_F(ZylCommandTest, DemoRefusesAFolderThatIsNotEmpty) {
  const std::string before = ReadFile(home_ + "/zyl.toml");
  const Result r = Zyl("demo " + home_);
  EXPECT_EQ(r.status, 2) << r.output;
  EXPECT_NE(r.output.find("nie jest pusty"), std::string::npos) << r.output;
  EXPECT_EQ(ReadFile(home_ + "/zyl.toml"), before);
}

TEST_F(ZylCommandTest, TheR2ExportRunsOnTheDemoFirm) {
  const std::string csv = home_ + "/eksport/R2_dane_personalne.csv";
  Result r = Zyl(R2Run("--answer Rezygnuje"));
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_FALSE(std::filesystem::exists(csv));

  // No terminal and no answer: the question counts as closed.
  r = Zyl(R2Run(""));
  EXPECT_EQ(r.status, 1) << r.output;

  r = Zyl(R2Run("--yes"));
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(std::filesystem::exists(csv)) << r.output;
  EXPECT_NE(r.output.find("Eksport danych do R2 został zakończony!"), std::string::npos)
      << r.output;
}

TEST_F(ZylCommandTest, ADamagedTableIsAnErrorNamingTheFile) {
  const std::string pp = home_ + "/h/zyl22/firma1/p_p.dbf";
  std::filesystem::resize_file(pp, std::filesystem::file_size(pp) / 2);
  const std::string damaged = ReadFile(pp);
  const Result r = Zyl(R2Run("--yes"));
  EXPECT_EQ(r.status, 2) << r.output;
  EXPECT_NE(r.output.find("p_p.dbf"), std::string::npos) << r.output;
  EXPECT_EQ(ReadFile(pp), damaged);
  EXPECT_FALSE(std::filesystem::exists(home_ + "/eksport/R2_dane_personalne.csv"));
}

TEST(ZylDefaultHomeTest, IsADemoHomeMadeInTheDataFolderOnFirstUse) {
  TempDir data;
  const Result r = Zyl("r2", "XDG_DATA_HOME=" + data.path());
  // The chooser is not answered: the export ends early, after the home is made.
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_TRUE(std::filesystem::exists(data / "zyl/zyl.toml")) << r.output;
  EXPECT_TRUE(std::filesystem::exists(data / "zyl/h/zyl22/firma1/p_p.dbf")) << r.output;
}

}  // namespace
}  // namespace zyl::app
