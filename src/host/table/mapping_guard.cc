#include "host/table/mapping_guard.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <mutex>

namespace zyl::host {
namespace {

constexpr int kSlots = 512;

// Read by the signal handler: lock-free atomics only.
struct Slot {
  std::atomic<uintptr_t> begin{0};
  std::atomic<uintptr_t> end{0};
  std::atomic<std::atomic<bool>*> changed{nullptr};
};
Slot g_slots[kSlots];
// Tables are opened on more than one thread (the sheet conversion runs
// beside the export): two guards must not take one slot.
std::mutex g_slots_mutex;
uintptr_t g_page_size = 4096;
struct sigaction g_previous;

extern "C" void OnBusError(int, siginfo_t* info, void*) {
  const uintptr_t address = reinterpret_cast<uintptr_t>(info->si_addr);
  for (Slot& slot : g_slots) {
    const uintptr_t begin = slot.begin.load(std::memory_order_acquire);
    if (begin == 0 || address < begin || address >= slot.end.load(std::memory_order_relaxed)) {
      continue;
    }
    // Zeros over the vanished page, so the interrupted read completes.
    void* page = reinterpret_cast<void*>(address & ~(g_page_size - 1));
    mmap(page, g_page_size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
    if (std::atomic<bool>* changed = slot.changed.load(std::memory_order_relaxed)) {
      changed->store(true, std::memory_order_relaxed);
    }
    return;
  }
  // Not a table's: the fault recurs under the handler that was there.
  sigaction(SIGBUS, &g_previous, nullptr);
}

void InstallOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    g_page_size = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    struct sigaction action = {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    sigaction(SIGBUS, &action, &g_previous);
  });
}

}  // namespace

void GuardMapping(const void* begin, size_t length, std::atomic<bool>* changed) {
  InstallOnce();
  static_assert(std::atomic<uintptr_t>::is_always_lock_free);
  std::lock_guard<std::mutex> lock(g_slots_mutex);
  for (Slot& slot : g_slots) {
    uintptr_t expected = 0;
    if (slot.begin.load() != 0) continue;
    slot.end.store(reinterpret_cast<uintptr_t>(begin) + length);
    slot.changed.store(changed);
    if (slot.begin.compare_exchange_strong(expected, reinterpret_cast<uintptr_t>(begin))) return;
  }
}

void UnguardMapping(const void* begin) {
  std::lock_guard<std::mutex> lock(g_slots_mutex);
  for (Slot& slot : g_slots) {
    uintptr_t expected = reinterpret_cast<uintptr_t>(begin);
    if (slot.begin.compare_exchange_strong(expected, 0)) return;
  }
}

}  // namespace zyl::host
