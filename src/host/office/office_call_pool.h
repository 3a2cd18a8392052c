#ifndef ZYL_HOST_OFFICE_CALL_POOL_H_
#define ZYL_HOST_OFFICE_CALL_POOL_H_

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zyl::host {

// A few threads that make calls over the office's bridge at once. A call
// spends most of its time on the round trip, not in the office, so calls
// that do not depend on one another finish sooner side by side.
class CallPool {
 public:
  explicit CallPool(int threads);
  ~CallPool();
  CallPool(const CallPool&) = delete;
  CallPool& operator=(const CallPool&) = delete;

  // Runs every call and returns when all have ended; then rethrows what the
  // first of them (in the given order) threw, if any did.
  void Run(const std::vector<std::function<void()>>& calls);

 private:
  void Stop();
  void Work();
  // Takes and runs calls of the current batch until none is left.
  void Drain(std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  const std::vector<std::function<void()>>* calls_ = nullptr;
  std::vector<std::exception_ptr> errors_;
  size_t next_ = 0;
  size_t running_ = 0;
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace zyl::host

#endif  // ZYL_HOST_OFFICE_CALL_POOL_H_
