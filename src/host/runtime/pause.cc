/*
 * Sleeps the calling thread when office_pause allows it: 50 hundredths make 500 ms, and zero or
 * less returns at once.
 */
#include "host/runtime/pause.h"

#include <chrono>
#include <thread>

#include "host/runtime/runtime.h"

namespace zyl::host {

void PAUSE(int hundredths) {
  if (hundredths <= 0) return;
  if (!Runtime::Current().settings().Flag("office_pause", false)) return;
  std::this_thread::sleep_for(std::chrono::milliseconds(10L * hundredths));
}

}  // namespace zyl::host
