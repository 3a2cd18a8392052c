/*
 * Exercises folder locking from the caller's side and from a second process. LockError takes a
 * lock and drops it again before returning, so its result tells whether the folders could be
 * locked at that moment. OtherProcessCanLock runs the same call in a forked child and gets the
 * answer back as an exit status. The tests hold a FolderLock in a scope and probe around it, then
 * look for leftovers in the folder.
 */
#include "host/lib/folder_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "host/base/error.h"
#include "support/dbf_fixture.h"
#include "support/test_files.h"

namespace zyl::host {
namespace {

namespace fs = std::filesystem;

// The HostError text of locking folders, "" when the lock was taken.
std::string LockError(const std::vector<std::string>& folders) {
  try {
    // The lock lives until the end of the try block, so nothing is held once the function returns.
    const FolderLock lock(folders);
  } catch (const HostError& e) {
    return e.what();
  }
  return "";
}

// Whether another process can lock folder now.
bool OtherProcessCanLock(const std::string& folder) {
  const pid_t pid = fork();
  // The child leaves through _exit, so it never runs the test's destructors and cannot remove the
  // parent's temporary folder. Exit status 0 means the lock was taken.
  if (pid == 0) _exit(LockError({folder}).empty() ? 0 : 1);
  int status = 0;
  waitpid(pid, &status, 0);
  // A child that died from a signal counts as unable to lock.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class FolderLockTest : public ::testing::Test {
 protected:
  std::string Folder(const std::string& name) {
    const std::string path = tmp_.File(name);
    fs::create_directories(path);
    return path;
  }
  test::TempDir tmp_;
};

TEST_F(FolderLockTest, ASecondRunOnTheFolderIsRefusedUntilTheFirstEnds) {
  const std::string out = Folder("out");
  {
    const FolderLock held(out);
    EXPECT_FALSE(OtherProcessCanLock(out));
    EXPECT_EQ(LockError({out}), "Folder " + out + " jest używany przez inny eksport");
  }
  EXPECT_TRUE(OtherProcessCanLock(out));
  // Nothing of the lock is left among the folder's files.
  EXPECT_TRUE(fs::is_empty(out));
}

TEST_F(FolderLockTest, AFolderNamedTwiceIsLockedOnce) {
  const std::string work = Folder("work");
  // Three spellings of one path: plain, with a trailing slash and through "/./". Were they taken
  // for different folders, the second would collide with the first and give the busy message.
  EXPECT_EQ(LockError({work, work + "/", tmp_.path() + "/./work"}), "");
}

TEST_F(FolderLockTest, WhenOneFolderIsBusyNoneStaysLocked) {
  const std::string work = Folder("work");
  const std::string out = Folder("out");
  const FolderLock held(out);
  // The free folder comes first in the list and the busy one second, so a lock on work may already
  // be taken when out is refused, and has to be given back.
  EXPECT_NE(LockError({work, out}).find("jest używany przez inny eksport"), std::string::npos);
  EXPECT_TRUE(OtherProcessCanLock(work));
  EXPECT_TRUE(fs::is_empty(work));
}

TEST_F(FolderLockTest, ALockFileLeftByAKilledRunIsTakenOver) {
  const std::string out = Folder("out");
  test::WriteBytes(out + "/" + FolderLock::kLockFile, "");
  EXPECT_EQ(LockError({out}), "");
  EXPECT_TRUE(fs::is_empty(out));
}

TEST_F(FolderLockTest, AFolderThatCannotBeLockedIsAnErrorNamingIt) {
  const std::string blocked = Folder("blocked");
  // A directory under the lock file's own name makes the folder impossible to lock without needing
  // special permissions.
  fs::create_directory(blocked + "/" + FolderLock::kLockFile);
  const std::string error = LockError({blocked});
  EXPECT_EQ(error.rfind("Nie można zablokować folderu " + blocked + ": ", 0), 0u) << error;
  // A missing folder is left to the tool's own message, and not made.
  EXPECT_EQ(LockError({tmp_.File("missing")}), "");
  EXPECT_FALSE(fs::exists(tmp_.File("missing")));
}

}  // namespace
}  // namespace zyl::host
