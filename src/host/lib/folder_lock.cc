#include "host/lib/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "host/base/error.h"
#include "host/base/system_errors.h"
#include "host/lib/files.h"
#include "host/runtime/shown_path.h"

namespace zyl::host {
namespace {

struct FolderId {
  dev_t dev;
  ino_t ino;
  bool operator==(const FolderId&) const = default;
};

// The lock file of folder, open and locked; -1 with errno EWOULDBLOCK when
// another run holds it, -1 with the system's errno when it cannot be made.
int LockFile(const std::string& path) {
  for (;;) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int err = errno;
      ::close(fd);
      errno = err == EINTR ? EWOULDBLOCK : err;
      return -1;
    }
    // The holder before us removes the file as it lets go: a lock on that
    // removed file would keep no one else out, so take the file anew.
    struct stat held, named;
    if (::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
      return fd;
    }
    ::close(fd);
  }
}

}  // namespace

FolderLock::FolderLock(const std::vector<std::string>& folders) {
  std::vector<FolderId> seen;
  try {
    for (const std::string& folder : folders) {
      const std::string native = NativePath(folder);
      struct stat st;
      // No run can write into a folder that is not there; the tool's own
      // error says so when it comes to use it.
      if (::stat(native.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
      const FolderId id{st.st_dev, st.st_ino};
      if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
      seen.push_back(id);
      const std::string path = JoinPath(native, kLockFile);
      const int fd = LockFile(path);
      if (fd < 0) {
        const int err = errno;
        if (err == EWOULDBLOCK) {
          throw HostError("Folder " + ShownPath(folder) + " jest używany przez inny eksport");
        }
        throw HostError("Nie można zablokować folderu " + ShownPath(folder) + ": " +
                        SystemErrorText(err));
      }
      held_.push_back({fd, path});
    }
  } catch (...) {
    Release();
    throw;
  }
}

FolderLock::~FolderLock() { Release(); }

void FolderLock::Release() {
  // Removed while still held, so no later run locks a file about to go.
  for (auto it = held_.rbegin(); it != held_.rend(); ++it) {
    ::unlink(it->path.c_str());
    ::close(it->fd);
  }
  held_.clear();
}

}  // namespace zyl::host
