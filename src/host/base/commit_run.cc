/*
 * Keeps one process-wide record of folders behind a mutex, so commits on several threads can share
 * it. BeginCommitRun empties both sets, commits then add their folders, and FlushCommittedFolders
 * takes the flush set over and syncs it folder by folder.
 */
#include "host/base/commit_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <set>

#include "host/base/error.h"
#include "host/base/path_names.h"
#include "host/base/system_errors.h"
#include "host/base/temporary_files.h"

namespace zyl::host {
namespace {

// The folders of the current run: swept once, flushed once.
struct CommitRun {
  std::mutex mutex;
  std::set<std::string> swept;
  std::set<std::string> to_flush;
};

CommitRun& TheCommitRun() {
  static CommitRun run;
  return run;
}

// A bare file name gives "./", because open fails on an empty path.
std::string FolderKey(const std::string& native_file) {
  const std::string folder = FolderOf(native_file);
  return folder.empty() ? "./" : folder;
}

}  // namespace

void SweepOncePerRun(const std::string& native_file) {
  const std::string folder = FolderKey(native_file);
  CommitRun& run = TheCommitRun();
  {
    // insert reports false for a folder already present, so just one of several threads sweeps it;
    // the lock is released before the sweep.
    std::lock_guard lock(run.mutex);
    if (!run.swept.insert(folder).second) return;
  }
  RemoveStaleTemporariesIn(folder);
}

void FlushAtRunEnd(const std::string& native_file) {
  CommitRun& run = TheCommitRun();
  std::lock_guard lock(run.mutex);
  run.to_flush.insert(FolderKey(native_file));
}

void BeginCommitRun() {
  CommitRun& run = TheCommitRun();
  std::lock_guard lock(run.mutex);
  run.swept.clear();
  run.to_flush.clear();
}

void FlushCommittedFolders() {
  std::set<std::string> folders;
  {
    CommitRun& run = TheCommitRun();
    std::lock_guard lock(run.mutex);
    // The swap empties the shared set and lets the slow fsync calls run without the lock.
    folders.swap(run.to_flush);
  }
  for (const std::string& folder : folders) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int err = dir < 0 ? errno : 0;
    if (dir >= 0) {
      // errno is saved before close can overwrite it.
      if (::fsync(dir) != 0) err = errno;
      ::close(dir);
    }
    // A folder removed since (a work folder the run cleared) holds nothing
    // to keep.
    if (err != 0 && err != ENOENT) {
      throw HostError("Nie można zapisać na dysku katalogu " + folder + ": " +
                      SystemErrorText(err));
    }
  }
}

}  // namespace zyl::host
