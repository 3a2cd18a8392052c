// Invoice marking through the zyl command: records held by other programs,
// and runs that are killed or interrupted on a large register.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "host/table/workspace.h"
#include "maintenance_test_util.h"
#include "support/dbf_fixture.h"
#include "support/test_files.h"

namespace zyl::maintenance {
namespace {

namespace fs = std::filesystem;

constexpr const char kFields[] = "n N 7; lppk0 C 10; lppk1 C 10; datas D; fix C 2";
constexpr size_t kRecordLength = 1 + 7 + 10 + 10 + 8 + 2;
constexpr size_t kFixOffset = 1 + 7 + 10 + 10 + 8;

// A register of n invoices written as bytes: one in twelve qualifies for
// March 2022; the others have a link, another month or no date.
void MakeRegister(const std::string& path, uint32_t n) {
  host::Workspace::Create(path, test::Fields(kFields));
  std::string bytes = test::ReadBytes(path);
  bytes.pop_back();  // the end mark
  for (uint32_t i = 1; i <= n; ++i) {
    char record[kRecordLength + 1];
    const int kind = static_cast<int>(i % 12);
    const char* lppk0 = kind == 1 ? "K0" : "";
    const char* lppk1 = kind == 2 ? "K1" : "";
    const char* date = kind == 3 ? "        " : kind == 4 ? "20220401" : "20220315";
    if (kind >= 5) date = kind % 2 ? "20220210" : "20211103";
    const char* fix = i % 7 == 0 ? "--" : i % 5 == 0 ? "ab" : "";
    std::snprintf(record, sizeof record, " %7u%-10s%-10s%-8s%-2s", i, lppk0, lppk1, date, fix);
    bytes.append(record, kRecordLength);
  }
  bytes.push_back('\x1a');
  for (int k = 0; k < 4; ++k) bytes[4 + k] = static_cast<char>(n >> (8 * k));
  test::WriteBytes(path, bytes);
}

bool Qualifies(uint32_t i) { return i % 12 == 0; }

size_t HeaderLength(const std::string& bytes) {
  return static_cast<unsigned char>(bytes[8]) | static_cast<unsigned char>(bytes[9]) << 8;
}

class FakturyZylTest : public testing::Test {
 protected:
  void SetUp() override {
    home_ = dir_.File("home");
    fs::create_directories(home_ + "/faktury");
    std::ofstream(home_ + "/zyl.toml") << "[host]\ninvoices = \"faktury/\"\n";
    path_ = home_ + "/faktury/fak.dbf";
  }
  std::string Faktury(const std::string& options = "--month 202203") const {
    return "--home " + home_ + " " + options + " faktury";
  }
  std::string Fixes(bool count_only = false) {
    const ShellRun r =
        Python(dir_.File("fix.py"), kFixReader, path_ + (count_only ? " count" : ""));
    EXPECT_EQ(r.status, 0) << r.output;
    return r.output;
  }

  test::TempDir dir_;
  std::string home_;
  std::string path_;
};

// A python script takes the documented record lock and keeps it until the
// flag file appears.
constexpr const char kLockHolder[] = R"(
import fcntl, os, sys, time
fd = os.open(sys.argv[1], os.O_RDWR)
fcntl.lockf(fd, fcntl.LOCK_EX | fcntl.LOCK_NB, 1, 2**50 + int(sys.argv[2]))
print('locked', flush=True)
while not os.path.exists(sys.argv[3]):
    time.sleep(0.01)
)";

TEST_F(FakturyZylTest, ARecordHeldByAnotherProgramIsSkippedCountedAndMarkedNextTime) {
  test::MakeTable(path_, test::Fields(kFields),
                  {{1, "", "", "20220301", ""}, {2, "", "", "20220302", ""}});
  std::ofstream(dir_.File("hold.py")) << kLockHolder;
  const std::string flag = dir_.File("release");
  std::FILE* holder = popen(
      ("/usr/bin/python3 " + dir_.File("hold.py") + " " + path_ + " 2 " + flag + " 2>&1").c_str(),
      "r");
  ASSERT_NE(holder, nullptr);
  char line[64] = {};
  ASSERT_NE(std::fgets(line, sizeof line, holder), nullptr);
  ASSERT_EQ(std::string(line), "locked\n");

  const ShellRun held = Zyl(Faktury());
  EXPECT_EQ(held.status, 1) << held.output;
  EXPECT_NE(held.output.find("Pominięto faktury zablokowane przez innych użytkowników: 1 - "
                             "uruchom narzędzie ponownie"),
            std::string::npos)
      << held.output;
  EXPECT_EQ(Fixes(), "2 2\n1|--\n2|\n");

  std::ofstream(flag) << "";
  pclose(holder);
  const ShellRun again = Zyl(Faktury());
  EXPECT_EQ(again.status, 0) << again.output;
  EXPECT_EQ(again.output.find("Pominięto"), std::string::npos) << again.output;
  EXPECT_EQ(Fixes(), "2 2\n1|--\n2|--\n");
}

// zyl on a pseudo-terminal, where its progress line shows each percent.
class PtyRun {
 public:
  explicit PtyRun(const std::string& args) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    const std::string slave = ptsname(master_);
    const std::string command =
        "exec env -u ZYL_HOME -u ZYL_LIBRARY " ZYL_BIN_DIR "/zyl " + args + " </dev/null";
    pid_ = fork();
    if (pid_ == 0) {
      const int fd = open(slave.c_str(), O_RDWR);
      dup2(fd, 1);
      dup2(fd, 2);
      execl("/bin/sh", "sh", "-c", command.c_str(), nullptr);
      _exit(127);
    }
  }
  ~PtyRun() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      Wait();
    }
    if (master_ >= 0) close(master_);
  }
  // Reads until the output holds text and at least bytes more after it.
  bool ReadPast(const std::string& text, size_t bytes) {
    char buf[4096];
    size_t after = 0;
    bool seen = false;
    while (!seen || after < bytes) {
      const ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) return false;
      output_.append(buf, n);
      if (!seen && output_.find(text) != std::string::npos) {
        seen = true;
      } else if (seen) {
        after += n;
      }
    }
    return true;
  }
  // Reads to the end of the output and gives the exit status.
  int Finish() {
    char buf[4096];
    while (read(master_, buf, sizeof buf) > 0) {
    }
    return Wait();
  }
  int Wait() {
    int raw = 0;
    waitpid(pid_, &raw, 0);
    pid_ = -1;
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : -1;
  }
  pid_t pid() const { return pid_; }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  std::string output_;
};

TEST_F(FakturyZylTest, AKilledOrInterruptedRunLeavesAConsistentTableThatTheNextRunCompletes) {
  constexpr uint32_t kInvoices = 300'000;
  MakeRegister(path_, kInvoices);
  const std::string original = test::ReadBytes(path_);
  // The reference: one uninterrupted run on a copy.
  const std::string reference_home = dir_.File("reference");
  fs::create_directories(reference_home + "/faktury");
  fs::copy_file(home_ + "/zyl.toml", reference_home + "/zyl.toml");
  test::WriteBytes(reference_home + "/faktury/fak.dbf", original);
  ASSERT_EQ(Zyl("--home " + reference_home + " --month 202203 faktury").status, 0);
  const std::string reference = test::ReadBytes(reference_home + "/faktury/fak.dbf");

  for (const bool kill_it : {true, false}) {
    SCOPED_TRACE(kill_it ? "SIGKILL" : "two SIGINTs");
    test::WriteBytes(path_, original);
    {
      PtyRun run(Faktury());
      ASSERT_GT(run.pid(), 0);
      // Stopped once a few percent are done; what it does next waits for
      // the test, not for how fast the terminal is read.
      ASSERT_TRUE(run.ReadPast("] 3%", 0));
      kill(run.pid(), SIGSTOP);
      if (kill_it) {
        kill(run.pid(), SIGKILL);
        EXPECT_EQ(run.Wait(), 128 + SIGKILL);
      } else {
        // Signals of one kind pending together are one: the second Ctrl-C
        // comes once the first has been taken.
        kill(run.pid(), SIGINT);
        kill(run.pid(), SIGCONT);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        kill(run.pid(), SIGINT);
        EXPECT_EQ(run.Finish(), 1);
      }
    }
    EXPECT_EQ(Fixes(true), "300000 300000\n");
    // Only fix of qualifying records changed, each either as it was or
    // marked; the run stopped part of the way.
    const std::string after = test::ReadBytes(path_);
    ASSERT_EQ(after.size(), original.size());
    const size_t header = HeaderLength(original);
    uint32_t marked = 0;
    std::string expected = original;
    expected.replace(1, 3, after.substr(1, 3));
    for (uint32_t i = 1; i <= kInvoices; ++i) {
      const size_t at = header + (i - 1) * kRecordLength + kFixOffset;
      if (!Qualifies(i) || after.compare(at, 2, original, at, 2) == 0) continue;
      if (after.compare(at, 2, "--") == 0) {
        expected.replace(at, 2, "--");
        ++marked;
      }
    }
    EXPECT_EQ(after, expected);
    EXPECT_GT(marked, 0u);
    EXPECT_LT(marked, kInvoices / 12 - kInvoices / 84);  // not every unmarked one
    // No lock is left behind.
    {
      host::Workspace tables;
      host::Table& t = tables.Open(path_, "fak", host::OpenMode::kReadWrite);
      uint32_t locked = 0;
      for (t.GoTop(); !t.Eof(); t.Skip()) locked += t.Lock() ? 1 : 0;
      EXPECT_EQ(locked, kInvoices);
    }
    const ShellRun next = Zyl(Faktury());
    EXPECT_EQ(next.status, 0) << next.output;
    EXPECT_EQ(test::ReadBytes(path_), reference);
  }
}

}  // namespace
}  // namespace zyl::maintenance
