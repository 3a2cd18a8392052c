// The file chooser at a real terminal (a pseudo-terminal): what the operator
// types, Tab included, through the line editor.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app_test_util.h"

namespace zyl::app {
namespace {

// zyl on a pseudo-terminal: standard input, output and error are its
// terminal, as when an operator runs it.
class TerminalZyl {
 public:
  TerminalZyl(const std::vector<std::string>& args, const std::string& folder,
              const std::string& home_env) {
    // Wide enough that the editor never wraps a long prompt: the test reads
    // the prompt's text, not its drawing.
    winsize size = {};
    size.ws_row = 50;
    size.ws_col = 1000;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      if (chdir(folder.c_str()) != 0) _exit(127);
      setenv("TERM", "xterm", 1);
      setenv("HOME", home_env.c_str(), 1);
      unsetenv("ZYL_HOME");
      unsetenv("ZYL_LIBRARY");
      std::vector<std::string> words = args;
      std::vector<char*> argv;
      static std::string program = ZYL_BIN_DIR "/zyl";
      argv.push_back(program.data());
      for (std::string& a : words) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
  }
  ~TerminalZyl() {
    if (pid_ > 0 && status_ < 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }

  // Reads until text has appeared after what earlier waits took; false
  // after ten seconds or at the end of the output.
  bool WaitFor(const std::string& text) {
    for (int waited = 0;; ++waited) {
      const size_t at = output_.find(text, taken_);
      if (at != std::string::npos) {
        taken_ = at + text.size();
        return true;
      }
      pollfd p{master_, POLLIN, 0};
      if (waited > 100 || poll(&p, 1, 100) < 0) return false;
      if (p.revents == 0) continue;
      char buffer[1024];
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) return false;
      output_.append(buffer, static_cast<size_t>(n));
    }
  }
  void Type(const std::string& keys) {
    ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }
  // Keys for the line editor: typed once it has taken the terminal out of
  // line mode, since keys typed before that switch may be discarded by it.
  void TypeAtEditor(const std::string& keys) {
    for (int waited = 0; waited < 1000; ++waited) {
      termios mode{};
      if (tcgetattr(master_, &mode) == 0 && (mode.c_lflag & ICANON) == 0) break;
      usleep(10000);
    }
    Type(keys);
  }
  // The exit status, once the process has ended (reading what it still
  // writes, so that it never blocks on a full terminal).
  int Status() {
    while (WaitFor("\x01never")) {
    }
    int raw = 0;
    if (waitpid(pid_, &raw, 0) != pid_) return -1;
    status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return status_;
  }
  const std::string& output() const { return output_; }

 private:
  pid_t pid_ = -1;
  int master_ = -1;
  int status_ = -1;
  std::string output_;
  size_t taken_ = 0;
};

class ChooserTerminalTest : public testing::Test {
 protected:
  void SetUp() override {
    home_ = dir_ / "home";
    const std::string demo = ZYL_BIN_DIR "/zyl demo " + home_ + " >/dev/null 2>&1 </dev/null";
    ASSERT_EQ(std::system(demo.c_str()), 0);
  }
  TempDir dir_;
  std::string home_;
};

TEST_F(ChooserTerminalTest, AsksAgainCompletesWithTabAndRemembersTheFolder) {
  const std::string work = home_ + "/h/zyl22/tmp/";
  const std::string chosen = home_ + "/eksport/R2_konfiguracja.txt";
  {
    TerminalZyl zyl({"--home", home_, "r2"}, home_, home_);
    // The first run proposes the work folder's file, in full.
    ASSERT_TRUE(zyl.WaitFor("[" + work + "R2_konfiguracja.txt]: ")) << zyl.output();
    zyl.TypeAtEditor("\r");
    ASSERT_TRUE(zyl.WaitFor("Nie ma pliku " + work + "R2_konfiguracja.txt.")) << zyl.output();
    // "~" is the operator's home.
    ASSERT_TRUE(zyl.WaitFor("Ścieżka pliku [")) << zyl.output();
    zyl.TypeAtEditor("~/brak.txt\r");
    ASSERT_TRUE(zyl.WaitFor("Nie ma pliku " + home_ + "/brak.txt.")) << zyl.output();
    // A relative path from the current folder; Tab completes the unique
    // prefix ("R2" in eksport/, beside enova_konfiguracja.txt).
    ASSERT_TRUE(zyl.WaitFor("Ścieżka pliku [")) << zyl.output();
    zyl.TypeAtEditor("eksport/R2\t\r");
    ASSERT_TRUE(zyl.WaitFor("> " + chosen)) << zyl.output();
    ASSERT_TRUE(zyl.WaitFor("Wybierz numer lub nazwę przycisku: ")) << zyl.output();
    zyl.Type("Rezygnuje\r");
    EXPECT_EQ(zyl.Status(), 1) << zyl.output();
  }
  {
    // The next run under the same key proposes the folder of that choice;
    // end of input (Ctrl-D) cancels.
    TerminalZyl zyl({"--home", home_, "r2"}, dir_.path(), home_);
    ASSERT_TRUE(zyl.WaitFor("Ścieżka pliku [" + chosen + "]: ")) << zyl.output();
    zyl.TypeAtEditor("\x04");
    ASSERT_TRUE(zyl.WaitFor("> (rezygnacja)")) << zyl.output();
    EXPECT_EQ(zyl.Status(), 1) << zyl.output();
  }
  {
    // Enter on that proposal takes it.
    TerminalZyl zyl({"--home", home_, "--answer", "Rezygnuje", "r2"}, dir_.path(), home_);
    ASSERT_TRUE(zyl.WaitFor("Ścieżka pliku [" + chosen + "]: ")) << zyl.output();
    zyl.TypeAtEditor("\r");
    ASSERT_TRUE(zyl.WaitFor("> " + chosen)) << zyl.output();
    EXPECT_EQ(zyl.Status(), 1) << zyl.output();
  }
  EXPECT_FALSE(std::filesystem::exists(home_ + "/eksport/R2_dane_personalne.csv"));
}

TEST_F(ChooserTerminalTest, ABrokenStateFileIsIgnored) {
  test::WriteBytes(home_ + "/zyl.state", std::string("SVurdo\n= \x01\xff\n\0=\0\n", 12));
  TerminalZyl zyl({"--home", home_, "r2"}, home_, home_);
  ASSERT_TRUE(zyl.WaitFor("[" + home_ + "/h/zyl22/tmp/R2_konfiguracja.txt]: ")) << zyl.output();
  zyl.TypeAtEditor("\x04");
  EXPECT_EQ(zyl.Status(), 1) << zyl.output();
}

}  // namespace
}  // namespace zyl::app
