#ifndef ZYL_HOST_LIB_FOLDER_LOCK_H_
#define ZYL_HOST_LIB_FOLDER_LOCK_H_

#include <string>
#include <string_view>
#include <vector>

namespace zyl::host {

// One run's exclusive hold on the folders it deletes and writes files in,
// so that two exports on one folder cannot interleave. Each folder gets an
// flock on the lock file kLockFile in it; a folder named twice (the work
// folder as output folder too) is locked once. Taken before the run changes
// anything: when another run holds one of the folders, HostError "Folder …
// jest używany przez inny eksport" and nothing is left locked or changed.
// A folder where the lock file cannot be made is a HostError naming it and
// the reason; a folder that does not exist is not locked (the tool's own
// message comes when it uses it). The lock file is removed when the lock ends (so it is never
// among the delivered files); one left by a killed run holds no lock and is
// taken over by the next run.
class FolderLock {
 public:
  static constexpr const char* kLockFile = ".zyl-eksport.lock";

  explicit FolderLock(std::string_view folder)
      : FolderLock(std::vector<std::string>{std::string(folder)}) {}
  explicit FolderLock(const std::vector<std::string>& folders);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  struct Held {
    int fd;
    std::string path;  // native path of the lock file
  };
  void Release();
  std::vector<Held> held_;
};

}  // namespace zyl::host

#endif  // ZYL_HOST_LIB_FOLDER_LOCK_H_
