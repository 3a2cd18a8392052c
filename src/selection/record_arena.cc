/*
 * Hands out memory by moving a pointer through mapped blocks; a freed piece is not reused, only
 * counted. The count starts at one for the maker, and whoever brings it to zero deletes the arena
 * and unmaps every block. Allocate must run on one thread at a time, since next_ and end_ are
 * plain pointers.
 */
#include "selection/record_arena.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <new>

namespace zyl::selection {
namespace {

constexpr size_t kHugePage = size_t{2} << 20;
constexpr size_t kMinBlock = size_t{64} << 10;
constexpr size_t kMaxBlock = size_t{32} << 20;

}  // namespace

RecordArena* RecordArena::Create(size_t expected_bytes) {
  size_t block = std::clamp(expected_bytes + expected_bytes / 16, kMinBlock, kMaxBlock);
  // An expected 3 MiB grows to 3.1875 MiB and rounds up to 4 MiB; 1 MiB stays at 1.0625 MiB.
  if (block >= kHugePage) block = (block + kHugePage - 1) / kHugePage * kHugePage;
  return new RecordArena(block);
}

void RecordArena::AddBlock(size_t bytes) {
  // Room to start the block on a huge-page boundary.
  const size_t mapped = bytes >= kHugePage ? bytes + kHugePage : bytes;
  void* p = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  // Recorded before start is aligned, because munmap needs the whole mapped range.
  blocks_.emplace_back(static_cast<char*>(p), mapped);
  char* start = static_cast<char*>(p);
  if (bytes >= kHugePage) {
    const auto at = reinterpret_cast<uintptr_t>(start);
    start += (kHugePage - at % kHugePage) % kHugePage;
    // A hint: where the system has no huge pages, pages fault in as usual.
    madvise(start, bytes, MADV_HUGEPAGE);
  }
  next_ = start;
  end_ = start + bytes;
}

void* RecordArena::Allocate(size_t bytes) {
  bytes = (bytes + 15) / 16 * 16;
  if (static_cast<size_t>(end_ - next_) < bytes) AddBlock(std::max(bytes, block_bytes_));
  void* p = next_;
  next_ += bytes;
  live_.fetch_add(1, std::memory_order_relaxed);
  return p;
}

void RecordArena::Deallocate() {
  // The release and acquire order makes other threads' last use of the memory happen before the
  // unmapping.
  if (live_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

void RecordArena::Release() { Deallocate(); }

RecordArena::~RecordArena() {
  for (const auto& [p, bytes] : blocks_) munmap(p, bytes);
}

}  // namespace zyl::selection
