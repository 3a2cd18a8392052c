// The zyl command end to end, run as the operator runs it.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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
      {"--home " + home_ + " list", 0, "MOXEL1"},
      {"--help", 0, "zyl demo KATALOG"},
      {"--version", 0, "zyl 0."},
      {"--version x", 2, "Nadmiarowy argument: x"},
      {"--home " + home_ + " --month 13 faktury", 2, "--month: oczekiwano miesiąca"},
      {"--home " + home_ + " --answer", 2, "--answer wymaga wartości"},
  };
  for (const auto& c : cases) {
    const Result r = Zyl(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.output_part), std::string::npos) << c.args << "\n" << r.output;
  }
  // The list holds the tools only: a class the library registers is none.
  const Result list = Zyl("list");
  EXPECT_EQ(list.output.find("KVO_PRC"), std::string::npos) << list.output;
}

TEST_F(ZylCommandTest, DemoRefusesAFolderThatIsNotEmpty) {
  const std::string before = ReadBytes(home_ + "/zyl.toml");
  const Result r = Zyl("demo " + home_);
  EXPECT_EQ(r.status, 2) << r.output;
  EXPECT_NE(r.output.find("nie jest pusty"), std::string::npos) << r.output;
  EXPECT_EQ(ReadBytes(home_ + "/zyl.toml"), before);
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

// A script's --choose is not asked again: a missing file is a hard stop,
// its reason in Polish.
TEST_F(ZylCommandTest, AMissingChosenFileIsAnError) {
  const Result r = Zyl("--home " + home_ + " --choose " + home_ + "/brak.txt --yes r2");
  EXPECT_EQ(r.status, 2) << r.output;
  EXPECT_NE(r.output.find("Nie można otworzyć pliku " + home_ +
                          "/brak.txt: nie ma takiego pliku ani folderu"),
            std::string::npos)
      << r.output;
}

TEST_F(ZylCommandTest, ADamagedTableIsAnErrorNamingTheFile) {
  const std::string pp = home_ + "/h/zyl22/firma1/p_p.dbf";
  std::filesystem::resize_file(pp, std::filesystem::file_size(pp) / 2);
  const std::string damaged = ReadBytes(pp);
  const Result r = Zyl(R2Run("--yes"));
  EXPECT_EQ(r.status, 2) << r.output;
  EXPECT_NE(r.output.find("p_p.dbf"), std::string::npos) << r.output;
  EXPECT_EQ(ReadBytes(pp), damaged);
  EXPECT_FALSE(std::filesystem::exists(home_ + "/eksport/R2_dane_personalne.csv"));
}

TEST(ZylDemoTest, AHomeThatCannotBeWrittenWholeIsNotLeftBehind) {
  TempDir dir;
  for (const std::string& home : {dir / "new", dir.path()}) {
    // Files above 16 KiB cannot be written: the firm's tables fail midway.
    const Result r = Zyl("demo " + home + " --employees 200",
                         "bash -c 'trap \"\" XFSZ; ulimit -f 16; exec \"$0\" \"$@\"'");
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("p_p.dbf"), std::string::npos) << r.output;
    EXPECT_EQ(std::filesystem::exists(home), home == dir.path()) << home;
    EXPECT_TRUE(!std::filesystem::exists(home) || std::filesystem::is_empty(home)) << home;
  }
}

TEST(ZylDefaultHomeTest, IsADemoHomeMadeInTheDataFolderOnFirstUse) {
  TempDir data;
  const Result r = Zyl("r2", "XDG_DATA_HOME=" + data.path());
  // The chooser is not answered: the export ends early, after the home is made.
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_TRUE(std::filesystem::exists(data / "zyl/zyl.toml")) << r.output;
  EXPECT_TRUE(std::filesystem::exists(data / "zyl/h/zyl22/firma1/p_p.dbf")) << r.output;
}

// Whether SIGINT waits in the process's or its thread's pending set.
bool SigintPending(const std::string& status_path) {
  std::FILE* f = std::fopen(status_path.c_str(), "r");
  if (f == nullptr) return false;
  bool pending = false;
  char line[256];
  while (std::fgets(line, sizeof line, f)) {
    const std::string text = line;
    if (text.rfind("SigPnd:", 0) == 0 || text.rfind("ShdPnd:", 0) == 0) {
      pending |= (std::strtoull(text.c_str() + 7, nullptr, 16) & (1ULL << (SIGINT - 1))) != 0;
    }
  }
  std::fclose(f);
  return pending;
}

// A zyl process whose standard error the test reads as it comes.
class ZylChild {
 public:
  ZylChild(std::vector<std::string> args, const std::string& library) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[1], STDERR_FILENO);
      close(fds[0]);
      close(fds[1]);
      setenv("ZYL_LIBRARY", library.c_str(), 1);
      std::vector<char*> argv;
      static std::string program = ZYL_BIN_DIR "/zyl";
      argv.push_back(program.data());
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(fds[1]);
    out_ = fds[0];
  }
  ~ZylChild() {
    if (pid_ > 0 && status_ < 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
  }
  // Reads until text has appeared; false after ten seconds or at the end.
  bool WaitFor(const std::string& text) {
    for (int waited = 0; output_.find(text) == std::string::npos; ++waited) {
      pollfd p{out_, POLLIN, 0};
      if (waited > 100 || poll(&p, 1, 100) < 0) return false;
      if (p.revents == 0) continue;
      char buffer[1024];
      const ssize_t n = read(out_, buffer, sizeof buffer);
      if (n <= 0) return false;
      output_.append(buffer, static_cast<size_t>(n));
    }
    return true;
  }
  // Sends Ctrl-C and waits until it is delivered: signals of one kind do not
  // queue, so a second sent while the first is pending would be lost.
  void Interrupt() {
    kill(pid_, SIGINT);
    const std::string status = "/proc/" + std::to_string(pid_) + "/status";
    for (int i = 0; i < 1000 && SigintPending(status); ++i) usleep(10000);
  }
  void Signal(int signal) { kill(pid_, signal); }
  int Wait() {
    WaitFor("\x01");  // drain to the end
    int raw = 0;
    waitpid(pid_, &raw, 0);
    status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return status_;
  }
  const std::string& output() const { return output_; }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  int status_ = -1;
  std::string output_;
};

TEST_F(ZylCommandTest, CtrlCMakesNicTrueAndTwoMoreEndTheToolCleanly) {
  ZylChild zyl({"--home", home_, "czeka_na_ctrl_c"},
               ZYL_BIN_DIR "/../lib/libfake_module_current.so");
  ASSERT_TRUE(zyl.WaitFor("Czekam na Ctrl-C")) << zyl.output();
  zyl.Interrupt();
  ASSERT_TRUE(zyl.WaitFor("NIC prawdziwe")) << zyl.output();
  zyl.Interrupt();
  zyl.Interrupt();
  EXPECT_EQ(zyl.Wait(), 1) << zyl.output();
  EXPECT_NE(zyl.output().find("Przerwano na żądanie operatora."), std::string::npos)
      << zyl.output();
}

// A shutdown or a closed terminal ends the tool as a second Ctrl-C does.
TEST_F(ZylCommandTest, TermAndHangUpEndTheToolCleanly) {
  for (int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    ZylChild zyl({"--home", home_, "czeka_na_ctrl_c"},
                 ZYL_BIN_DIR "/../lib/libfake_module_current.so");
    ASSERT_TRUE(zyl.WaitFor("Czekam na Ctrl-C")) << zyl.output();
    zyl.Signal(signal);
    EXPECT_EQ(zyl.Wait(), 1) << zyl.output();
    EXPECT_NE(zyl.output().find("Przerwano na żądanie operatora."), std::string::npos)
        << zyl.output();
  }
}

}  // namespace
}  // namespace zyl::app
