// Two runs on one folder: the one that comes second is refused before it
// changes anything.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app_test_util.h"
#include "host/lib/folder_lock.h"

namespace zyl::app {
namespace {

// Runs the built zyl program through a shell on a fresh demo home while the test process itself
// holds a FolderLock on one folder that the tool needs. Each case must end with status 2 and a
// message naming the held folder, and a snapshot of the whole home must come out the same before
// and after the run. The lock lives for one pass of the loop, so the next case and the closing run
// find the folder free again.
struct Result {
  int status = -1;
  std::string output;
};

// The status stays -1 when the shell cannot be started or ends by a signal. Standard error is
// joined to standard output, so a message is found whichever stream it took.
Result Zyl(const std::string& args) {
  const std::string command =
      "env -u ZYL_HOME -u ZYL_LIBRARY " ZYL_BIN_DIR "/zyl " + args + " </dev/null 2>&1";
  Result r;
  std::FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return r;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, p)) r.output.append(buffer, n);
  const int raw = pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

TEST(ZylFolderLockTest, AToolOnAFolderInUseEndsWithTwoHavingChangedNothing) {
  TempDir dir;
  const std::string home = dir / "home";
  ASSERT_EQ(Zyl("demo " + home).status, 0);
  const std::string out = home + "/eksport";
  const std::string work = home + "/h/zyl22/tmp";
  const std::string run = "--home " + home + " --yes ";
  struct Case {
    const char* tool;
    std::string args;
    std::string folder;  // the folder the other run holds
  };
  const std::vector<Case> cases = {
      {"enova, output folder", "--choose " + out + "/enova_konfiguracja.txt enova", out},
      {"enova, work folder", "--choose " + out + "/enova_konfiguracja.txt enova", work},
      {"cdn", "cdn", work},
      {"duno", "duno", home + "/a/3"},
      {"podziel", "podziel " + out + "/lista_do_podzialu.csv - " + out + "/lista 5", out},
      {"srodki", "srodki", work},
      {"funkcje", "funkcje", home + "/d/Funkcje"},
  };
  std::filesystem::create_directories(home + "/d/Funkcje");  // made by an earlier run
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    const host::FolderLock other(c.folder);
    // Taken after the lock, so whatever the lock itself puts in the folder is in both snapshots
    // and does not count as a change by the tool.
    const auto before = Snapshot(home);
    const Result r = Zyl(run + c.args);
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("Folder " + c.folder), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("jest używany przez inny eksport"), std::string::npos) << r.output;
    EXPECT_EQ(Snapshot(home), before);
  }

  // Once the folder is free the tool runs and leaves no lock file behind.
  const Result r = Zyl(run + cases[4].args);
  // cases[4] is the podziel run that was refused in the loop; the same arguments now succeed.
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_FALSE(std::filesystem::exists(out + "/" + host::FolderLock::kLockFile));
  EXPECT_TRUE(std::filesystem::exists(out + "/lista000.csv"));
}

}  // namespace
}  // namespace zyl::app
