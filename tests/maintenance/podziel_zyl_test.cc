// The file splitter through the zyl command: paths relative to the current
// folder, the exit statuses, signals and memory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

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

std::string Lines(int from, int to) {
  std::string bytes;
  for (int i = from; i <= to; ++i) bytes += "w" + std::to_string(i) + "\r\n";
  return bytes;
}

// Waits (up to 10 s) for a file of folder whose name begins with prefix.
bool WaitFor(const std::string& folder, const std::string& prefix) {
  for (int i = 0; i < 1000; ++i) {
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
      if (e.path().filename().string().starts_with(prefix)) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// The input is a pipe the test feeds, so the run stands mid-way (parts 1
// and 2 whole, part 3 begun) when the signal comes; then the rest follows.
// The tool has no interrupt check: one Ctrl-C leaves it running, while
// SIGTERM or SIGHUP end it at the next line, the begun part abandoned, and
// SIGKILL leaves nothing half written under a part's name either.
TEST(PodzielZylTest, ASignalMidWayLeavesOnlyWholeParts) {
  static const struct {
    int signal;
    int status;
    int whole_parts;  // parts under their names afterwards
    bool temporary_left;
  } cases[] = {
      {SIGINT, 0, 4, false},
      {SIGTERM, 1, 2, false},
      {SIGHUP, 1, 2, false},
      {SIGKILL, 128 + SIGKILL, 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(strsignal(c.signal));
    test::TempDir dir;
    const std::string home = dir.File("home");
    std::filesystem::create_directories(home);
    std::ofstream(home + "/zyl.toml") << "[host]\n";
    std::filesystem::create_directories(dir.File("czesci"));
    const std::string fifo = dir.File("lista.csv");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const pid_t zyl = fork();
    if (zyl == 0) {
      const int out = open(dir.File("zyl.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(out, 1);
      dup2(out, 2);
      const int none = open("/dev/null", O_RDONLY);
      dup2(none, 0);
      execl(ZYL_BIN_DIR "/zyl", "zyl", "--home", home.c_str(), "podziel", fifo.c_str(), "-",
            dir.File("czesci/l").c_str(), "1000", nullptr);
      _exit(127);
    }
    const int feed = open(fifo.c_str(), O_WRONLY);
    ASSERT_GE(feed, 0);
    const std::string first = "h\r\n" + Lines(1, 2500);
    ASSERT_EQ(write(feed, first.data(), first.size()), static_cast<ssize_t>(first.size()));
    ASSERT_TRUE(WaitFor(dir.File("czesci"), "l_002.csv"));
    ASSERT_TRUE(WaitFor(dir.File("czesci"), ".l_003.csv.tmp-"));  // part 3 begun
    ASSERT_EQ(kill(zyl, c.signal), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::string rest = Lines(2501, 3000);
    signal(SIGPIPE, SIG_IGN);
    (void)!write(feed, rest.data(), rest.size());
    close(feed);
    int raw = 0;
    ASSERT_EQ(waitpid(zyl, &raw, 0), zyl);
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    EXPECT_EQ(status, c.status) << test::ReadBytes(dir.File("zyl.out"));

    int whole = 0;
    bool temporary = false;
    for (const auto& [name, bytes] : test::Snapshot(dir.File("czesci"))) {
      if (name == ".zyl-eksport.lock") continue;  // a killed run's, holding no lock
      if (name.starts_with(".l")) {
        temporary = true;
        continue;
      }
      const int n = ++whole;
      const std::string expected =
          "h\r\n" + (n <= 3 ? Lines(1000 * (n - 1) + 1, 1000 * n) : std::string());
      EXPECT_EQ(bytes, expected) << name;
    }
    EXPECT_EQ(whole, c.whole_parts);
    EXPECT_EQ(temporary, c.temporary_left);
  }
}

// A line of 64 MB was held three times over; under a memory limit the run
// ended with "std::bad_alloc". It is streamed through now.
TEST(PodzielZylTest, ALongLineIsStreamedThroughUnderAMemoryLimit) {
  test::TempDir dir;
  const std::string home = dir.File("home");
  std::filesystem::create_directories(home);
  std::ofstream(home + "/zyl.toml") << "[host]\n";
  const std::string line(64 << 20, 'x');
  test::WriteBytes(dir.File("lista.csv"), "h\r\n" + line + "\r\nkoniec\r\n");
  // zyl starts in under 60 MB of address space; the limit leaves room for
  // a few blocks, not for the line held whole.
  const ShellRun r =
      Shell("ulimit -v 250000 && env -u ZYL_HOME -u ZYL_LIBRARY " ZYL_BIN_DIR "/zyl --home " +
            home + " podziel " + dir.File("lista.csv") + " - " + dir.File("l") + " 1");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(std::filesystem::file_size(dir.File("l000.csv")), 3 + line.size() + 2);
  EXPECT_EQ(test::ReadBytes(dir.File("l_002.csv")), "h\r\nkoniec\r\n");
  EXPECT_EQ(test::ReadBytes(dir.File("l_003.csv")), "h\r\n");
}

}  // namespace
}  // namespace zyl::maintenance
