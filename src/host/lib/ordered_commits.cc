#include "host/lib/ordered_commits.h"

#include <fcntl.h>
#include <signal.h>

#include <vector>

namespace zyl::host {
namespace {

// Enough for the writer to go on through a flush of the disk; each
// waiting file holds a descriptor.
constexpr size_t kMaxWaiting = 64;

}  // namespace

OrderedCommits::OrderedCommits() {
  // Signals stay with the tool's own thread: its reads are the ones an
  // interruption must break.
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  try {
    thread_ = std::thread([this] { Run(); });
  } catch (...) {
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    throw;
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

OrderedCommits::~OrderedCommits() { Close(); }

void OrderedCommits::Add(std::unique_ptr<AtomicFile> file) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return waiting_.size() < kMaxWaiting || error_ != 0; });
  if (error_ != 0) {
    lock.unlock();
    file.reset();
    lock.lock();
    ThrowFailure();
  }
  waiting_.push_back(std::move(file));
  changed_.notify_all();
}

void OrderedCommits::Finish() {
  Close();
  if (error_ != 0) ThrowFailure();
}

void OrderedCommits::Close() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

std::string OrderedCommits::failed() const {
  std::lock_guard lock(mutex_);
  return failed_ ? failed_->target() : std::string();
}

// What waits is taken as one batch: a file's flush commits the file
// system's journal, so files already on the disk when it runs share that
// commit, and the writer's file creations wait for fewer commits.
void OrderedCommits::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return !waiting_.empty() || closing_; });
    if (waiting_.empty()) return;
    std::deque<std::unique_ptr<AtomicFile>> batch;
    batch.swap(waiting_);
    const bool land = error_ == 0;
    lock.unlock();
    changed_.notify_all();
    int err = 0;
    size_t landed = 0;
    if (land) {
      WriteBack(batch);
      // Every flush before the first rename: a rename between two flushes
      // makes the second wait for a journal commit of its own.
      std::vector<int> flushed;
      flushed.reserve(batch.size());
      for (const auto& file : batch) flushed.push_back(file->FlushData());
      while (landed < batch.size() && (err = batch[landed]->Land(flushed[landed])) == 0) ++landed;
    }
    // After a failure the rest is abandoned: a later file under its name
    // would stand beside a gap.
    std::unique_ptr<AtomicFile> failed = err != 0 ? std::move(batch[landed]) : nullptr;
    batch.clear();
    lock.lock();
    if (err != 0) {
      error_ = err;
      failed_ = std::move(failed);
      changed_.notify_all();
    }
  }
}

// Only a start and a wait: a failure shows at the file's own flush.
void OrderedCommits::WriteBack(const std::deque<std::unique_ptr<AtomicFile>>& batch) {
  for (const auto& file : batch) {
    if (file->durable_) ::sync_file_range(file->fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
  }
  for (const auto& file : batch) {
    if (file->durable_) {
      ::sync_file_range(
          file->fd_, 0, 0,
          SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
    }
  }
}

void OrderedCommits::ThrowFailure() { throw failed_->CommitError(error_); }

}  // namespace zyl::host
