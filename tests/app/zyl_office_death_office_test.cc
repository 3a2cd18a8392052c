// A run killed while its office works: the office must not outlive it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app_test_util.h"
#include "host/office/office_process.h"

namespace zyl::app {
namespace {

namespace fs = std::filesystem;

// The processes with an argument that holds text.
std::vector<pid_t> ProcessesWith(const std::string& text) {
  std::vector<pid_t> found;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(entry.path() / "cmdline", std::ios::binary);
    std::string arg;
    while (std::getline(in, arg, '\0')) {
      if (arg.find(text) != std::string::npos) {
        found.push_back(static_cast<pid_t>(std::stol(name)));
        break;
      }
    }
  }
  return found;
}

// Waits up to seconds for least to most processes with text.
bool WaitProcesses(const std::string& text, size_t least, size_t most, int seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (size_t n = ProcessesWith(text).size(); n < least || n > most;
       n = ProcessesWith(text).size()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// Starts zyl args in a process group of its own, its output discarded.
pid_t StartZyl(std::vector<std::string> args) {
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    std::freopen("/dev/null", "r", stdin);
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    unsetenv("ZYL_HOME");
    unsetenv("ZYL_LIBRARY");
    std::vector<char*> argv;
    static std::string program = ZYL_BIN_DIR "/zyl";
    argv.push_back(program.data());
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

TEST(ZylOfficeDeathTest, TheOfficeEndsWithAKilledRunAndItsProfileIsSweptLater) {
  TempDir dir;
  const std::string home = dir / "home";
  {
    const pid_t demo = StartZyl({"demo", home});
    int status = 0;
    waitpid(demo, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::string enova_config = home + "/eksport/enova_konfiguracja.txt";
  struct Case {
    const char* what;
    bool whole_group;  // the kill reaches the run's whole process group
    std::vector<std::string> tool;
  };
  const Case cases[] = {
      {"the run alone", false, {"cdn"}},
      {"the run's process group", true, {"cdn"}},
      // Its office is started early, while the run is still at its own work.
      {"the enova export before its spreadsheet steps", false, {"--choose", enova_config, "enova"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args = {"--home", home, "--yes"};
    args.insert(args.end(), c.tool.begin(), c.tool.end());
    const pid_t zyl = StartZyl(args);
    // The office's pipe name carries the run's id.
    const std::string office = "zyl_office_" + std::to_string(zyl) + "_";
    // Both the launcher and the office it hands over to.
    const bool started = WaitProcesses(office, 2, 99, 60);
    kill(c.whole_group ? -zyl : zyl, SIGKILL);
    waitpid(zyl, nullptr, 0);
    ASSERT_TRUE(started) << "no office was started";
    EXPECT_TRUE(WaitProcesses(office, 0, 0, 10)) << "the office outlived the run";
    for (pid_t left : ProcessesWith(office)) kill(left, SIGKILL);

    // What the next run's office start does first.
    const std::string profile_prefix = "zyl-office-" + std::to_string(zyl) + "-";
    auto profile_left = [&] {
      for (const auto& entry : fs::directory_iterator(fs::temp_directory_path())) {
        if (entry.path().filename().string().starts_with(profile_prefix)) return true;
      }
      return false;
    };
    EXPECT_TRUE(profile_left());
    host::EndOfficesOfDeadRuns(fs::temp_directory_path().string());
    EXPECT_FALSE(profile_left());
  }
}

}  // namespace
}  // namespace zyl::app
