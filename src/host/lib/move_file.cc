#include "host/lib/move_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "host/base/commit_run.h"
#include "host/base/temporary_files.h"
#include "host/lib/files.h"
#include "host/runtime/native_path.h"

namespace zyl::host {
namespace {

// A plain file, not the target under another name, whose data reached the
// disk: a rename then gives the target what a durable copy would.
bool Renameable(const std::string& native, const std::string& landing) {
  struct stat st, at;
  if (::lstat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (::stat(landing.c_str(), &at) == 0 && at.st_dev == st.st_dev && at.st_ino == st.st_ino) {
    return false;  // a rename of a link onto itself would keep both names
  }
  const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fdatasync(fd) == 0;
  ::close(fd);
  return synced;
}

}  // namespace

void MoveFile(std::string_view source, std::string_view target) {
  const std::string from = NativePath(source);
  const std::string landing = WriteTargetOf(NativePath(target));
  SweepOncePerRun(landing);  // as a copy's commit would
  if (Renameable(from, landing) && ::rename(from.c_str(), landing.c_str()) == 0) {
    FlushAtRunEnd(landing);
    return;
  }
  // Another file system, or a target a rename cannot replace: the copy
  // says why, if it fails too.
  FCOPY(source, target);
  DEL_FILE(source);
}

}  // namespace zyl::host
