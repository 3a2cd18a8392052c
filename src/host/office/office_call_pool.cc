/*
 * Spreads a batch of calls over the waiting workers and the calling thread, which claim indexes
 * from one counter under one mutex. Run publishes the batch and joins in; the calls themselves run
 * unlocked. The state holds a single batch, so one Run must end before the next begins.
 */
#include "host/office/office_call_pool.h"

namespace zyl::host {

CallPool::CallPool(int threads) {
  try {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
  } catch (...) {
    Stop();  // a thread left joinable would end the process
    throw;
  }
}

CallPool::~CallPool() { Stop(); }

void CallPool::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  // Joined without the mutex, which a waking worker needs to see stop_.
  for (std::thread& t : threads_) t.join();
  threads_.clear();
}

void CallPool::Run(const std::vector<std::function<void()>>& calls) {
  if (calls.empty()) return;
  std::unique_lock<std::mutex> lock(mutex_);
  errors_.assign(calls.size(), nullptr);  // before the workers can see the calls
  calls_ = &calls;
  next_ = 0;
  wake_.notify_all();
  // The caller works too: with one call there is no hand-over at all.
  Drain(lock);
  // An exhausted counter is not enough: workers may still be inside the last calls.
  done_.wait(lock, [&] { return next_ >= calls.size() && running_ == 0; });
  calls_ = nullptr;
  for (const std::exception_ptr& error : errors_) {
    if (error) std::rethrow_exception(error);
  }
}

void CallPool::Drain(std::unique_lock<std::mutex>& lock) {
  while (calls_ != nullptr && next_ < calls_->size()) {
    const size_t k = next_++;
    ++running_;
    const std::function<void()>& call = (*calls_)[k];
    lock.unlock();
    std::exception_ptr error;
    try {
      call();
    } catch (...) {
      error = std::current_exception();
    }
    lock.lock();
    // Stored by index, not by finish: if call 2 fails before call 0 does, Run still rethrows call
    // 0's error.
    errors_[k] = error;
    --running_;
  }
  if (running_ == 0) done_.notify_all();
}

void CallPool::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stop_ || (calls_ != nullptr && next_ < calls_->size()); });
    if (stop_) return;
    Drain(lock);
  }
}

}  // namespace zyl::host
