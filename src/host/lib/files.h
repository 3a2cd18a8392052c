#ifndef ZYL_HOST_LIB_FILES_H_
#define ZYL_HOST_LIB_FILES_H_

#include <string>
#include <string_view>
#include <vector>

#include "host/base/commit_run.h"
#include "host/base/error.h"
#include "host/base/path_names.h"
#include "host/base/temporary_files.h"
#include "host/runtime/native_path.h"

namespace zyl::host {

// File and folder helpers of the host library. Paths may be in host form
// (drive letter, "\") or native; they are resolved with NativePath.
// Failures that end a tool (a file that cannot be copied, a folder that
// cannot be made) throw HostError naming the path and the system's reason.

bool FileExists(std::string_view path);
bool FolderExists(std::string_view path);

// DEL_FILE: deletes the file if present; true when no such file remains
// (false, and nothing deleted, when path is a folder).
bool DEL_FILE(std::string_view path);
bool DEL_FILE(std::string_view folder, std::string_view name);
// DEL_KAT: deletes the files of folder matching mask ("*.csv"; "*" and "?"
// wildcards, case-insensitive); returns how many were deleted. Folders are
// never deleted.
int DEL_KAT(std::string_view folder, std::string_view mask);
// FCOPY: copies source over target (written under a temporary name and
// renamed, so target is whole or unchanged). HostError on failure.
void FCOPY(std::string_view source, std::string_view target);
// The bytes of a file, whole. HostError naming path when it cannot be read.
std::string ReadFileBytes(std::string_view path);
// MKDIR: makes the folder and its parents; true when it exists afterwards.
bool MKDIR(std::string_view folder);
// COPY_KAT: copies the files of from matching mask into to; returns count.
// copied, when given, receives the names of the files copied. The target
// folder is swept for stale temporaries once, not once per file. durable
// false skips the flush to disk of each copy (working copies that a run
// makes anew): each is still whole or absent under its name while the
// system runs.
int COPY_KAT(std::string_view from, std::string_view to, std::string_view mask,
             std::vector<std::string>* copied = nullptr, bool durable = true);
// The names (not paths) of the files of folder matching mask, sorted by
// byte order; empty when the folder is missing.
std::vector<std::string> ListFiles(std::string_view folder, std::string_view mask);
// Wildcard match of a file name against a mask, case-insensitive.
bool MatchesMask(std::string_view name, std::string_view mask);

// folder and name with one separator between ("/" added unless folder is
// empty or ends in "\" or "/").
std::string JoinPath(std::string_view folder, std::string_view name);
// A file written whole or not at all: bytes go to a temporary file beside
// the file it lands in (WriteTargetOf: a link's target), Commit flushes the
// data to disk (fsync) and renames it over that file; destroying an
// uncommitted file removes the temporary file and leaves the target as it
// was. Open, write and commit failures throw HostError naming the target
// and the system's reason; after a failed Commit no temporary file is left.
class AtomicFile {
 public:
  struct Options {
    bool sweep = true;    // remove the stale temporaries of the folder first (once a run)
    bool durable = true;  // flush the data at Commit, the folder before the run ends
  };
  explicit AtomicFile(std::string_view target) : AtomicFile(target, Options()) {}
  AtomicFile(std::string_view target, Options options);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  void Write(std::string_view bytes);
  void Commit();
  void Abandon();
  const std::string& target() const { return target_; }
  const std::string& temporary() const { return temporary_; }

 private:
  friend class OrderedCommits;
  // Commit's system calls in its two steps, with no message, so other
  // threads may run them: the data's flush, then the close and rename
  // (after a failed flush, given as sync_error, the close and removal of
  // the temporary). Each gives 0, or the errno of the failed step.
  // REQUIRES: not yet committed or abandoned.
  int FlushData();
  int Land(int sync_error);
  HostError CommitError(int err) const;

  std::string target_;
  std::string landing_;  // native: the file renamed over
  std::string temporary_;
  int fd_ = -1;
  bool durable_ = true;
};

}  // namespace zyl::host

#endif  // ZYL_HOST_LIB_FILES_H_
