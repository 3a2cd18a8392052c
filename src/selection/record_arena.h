#ifndef ZYL_SELECTION_RECORD_ARENA_H_
#define ZYL_SELECTION_RECORD_ARENA_H_

#include <atomic>
#include <cstddef>
#include <utility>
#include <vector>

namespace zyl::selection {

// Memory for the records of one selection: a few large blocks taken from
// the system in huge pages where it has them, so that a list of 100,000
// records does not take a page fault for every 4 KiB of it. The records do not know: they are held
// by shared_ptr with ArenaAllocator. The memory goes back to the system when the maker has released
// the arena and the last allocation in it is gone; until then every block stays, however few
// records are still held.
class RecordArena {
 public:
  // A new arena, held by the maker until Release. expected_bytes sizes
  // the first block.
  static RecordArena* Create(size_t expected_bytes);
  RecordArena(const RecordArena&) = delete;
  RecordArena& operator=(const RecordArena&) = delete;

  // 16-byte aligned; std::bad_alloc when the system has no memory.
  void* Allocate(size_t bytes);
  // One allocation is gone; any thread may call it.
  void Deallocate();
  // The maker is done: no more Allocate.
  void Release();

 private:
  explicit RecordArena(size_t block_bytes) : block_bytes_(block_bytes) {}
  ~RecordArena();
  void AddBlock(size_t bytes);

  std::atomic<size_t> live_{1};  // allocations, and the maker
  size_t block_bytes_;
  std::vector<std::pair<char*, size_t>> blocks_;  // as mapped
  char* next_ = nullptr;
  char* end_ = nullptr;
};

template <class T>
struct ArenaAllocator {
  using value_type = T;
  static_assert(alignof(T) <= 16);

  explicit ArenaAllocator(RecordArena* a) : arena(a) {}
  template <class U>
  ArenaAllocator(const ArenaAllocator<U>& other) : arena(other.arena) {}  // NOLINT: rebinding

  T* allocate(size_t n) { return static_cast<T*>(arena->Allocate(n * sizeof(T))); }
  void deallocate(T*, size_t) { arena->Deallocate(); }
  friend bool operator==(const ArenaAllocator& a, const ArenaAllocator& b) {
    return a.arena == b.arena;
  }

  RecordArena* arena;
};

}  // namespace zyl::selection

#endif  // ZYL_SELECTION_RECORD_ARENA_H_
