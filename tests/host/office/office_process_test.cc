// The sweep of offices that runs killed before their watchdog could act
// (or with it) left behind.
#include "host/office/office_process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/dbf_fixture.h"

extern char** environ;

namespace zyl::host {
namespace {

namespace fs = std::filesystem;

// The id of a process that has ended.
pid_t DeadPid() {
  const pid_t pid = fork();
  if (pid == 0) _exit(0);
  waitpid(pid, nullptr, 0);
  return pid;
}

// A stand-in office on profile: a shell whose arguments carry the profile's
// URL, in a group of its own, as the launcher is.
pid_t FakeOffice(const std::string& profile) {
  const std::string url = "-env:UserInstallation=file://" + profile;
  std::string sh = "sh", c = "-c", script = "while :; do sleep 0.1; done";
  std::string zero = url;
  char* argv[] = {sh.data(), c.data(), script.data(), zero.data(), nullptr};
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attr, 0);
  pid_t pid = 0;
  posix_spawnp(&pid, "sh", nullptr, &attr, argv, environ);
  posix_spawnattr_destroy(&attr);
  return pid;
}

// Whether our child pid still runs: one the sweep killed has been waited
// for by it until only its exit status was left.
bool Runs(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == 0; }

TEST(OfficeSweepTest, EndsTheOfficeOfADeadRunAndLeavesLiveRunsAndOtherFolders) {
  test::TempDir temp;
  struct Folder {
    std::string name;
    bool swept;
  };
  const std::vector<Folder> folders = {
      {"zyl-office-" + std::to_string(DeadPid()) + "-Ab12Cd", true},
      // A live run (our parent) and our own: their offices are at work.
      {"zyl-office-" + std::to_string(getppid()) + "-Ef34Gh", false},
      {"zyl-office-" + std::to_string(getpid()) + "-Ij56Kl", false},
      // Not of our form.
      {"zyl-office-Mn78Op", false},
      {"inny-katalog", false},
  };
  std::vector<pid_t> offices;
  for (const Folder& f : folders) {
    const std::string profile = temp.File(f.name) + "/profile";
    fs::create_directories(profile + "/user");
    offices.push_back(FakeOffice(profile));
    ASSERT_GT(offices.back(), 0);
  }
  EndOfficesOfDeadRuns(temp.path());
  for (size_t i = 0; i < folders.size(); ++i) {
    SCOPED_TRACE(folders[i].name);
    EXPECT_EQ(fs::exists(temp.File(folders[i].name)), !folders[i].swept);
    EXPECT_EQ(Runs(offices[i]), !folders[i].swept);
  }
  for (pid_t pid : offices) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
}

}  // namespace
}  // namespace zyl::host
