#ifndef ZYL_HOST_LIB_ORDERED_COMMITS_H_
#define ZYL_HOST_LIB_ORDERED_COMMITS_H_

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "host/lib/files.h"

namespace zyl::host {

// Commits whole-or-nothing files in the order they are handed over, on a
// thread of its own, so a tool writing many files goes on writing while
// the disk flushes the ones before. Each file keeps AtomicFile's promise:
// its data is flushed before its rename, its folder with the run's others.
// The renames keep the order, and after a failed commit every file handed
// over later is abandoned, so the files under their final names are always
// the first ones, each whole.
class OrderedCommits {
 public:
  OrderedCommits();
  // Commits what was handed over and is not yet committed, as committing
  // each file at once would have: a tool ending on an error or an
  // interruption keeps its whole files. A failure here is not reported
  // (the error that ended the tool is).
  ~OrderedCommits();
  OrderedCommits(const OrderedCommits&) = delete;
  OrderedCommits& operator=(const OrderedCommits&) = delete;

  // Hands a written file over for its commit; waits while many are
  // waiting. HostError of an earlier failed commit (the file is then
  // abandoned). REQUIRES: file neither committed nor abandoned.
  void Add(std::unique_ptr<AtomicFile> file);
  // Waits for every commit; HostError of the first that failed. Nothing
  // may be added afterwards.
  void Finish();
  // The target of the failed commit; empty while none failed.
  std::string failed() const;

 private:
  void Close();
  void Run();
  // The data of a batch on the disk before its first flush.
  static void WriteBack(const std::deque<std::unique_ptr<AtomicFile>>& batch);
  [[noreturn]] void ThrowFailure();  // REQUIRES: error_ != 0, mutex_ held or thread ended

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::unique_ptr<AtomicFile>> waiting_;
  bool closing_ = false;
  int error_ = 0;
  std::unique_ptr<AtomicFile> failed_;  // kept for its message
  std::thread thread_;
};

}  // namespace zyl::host

#endif  // ZYL_HOST_LIB_ORDERED_COMMITS_H_
