#ifndef ZYL_HOST_TABLE_MAPPING_GUARD_H_
#define ZYL_HOST_TABLE_MAPPING_GUARD_H_

#include <atomic>
#include <cstddef>

namespace zyl::host {

// Tables are read through a mapping of their file. When another program
// shrinks the file (packs, empties or truncates the table), a read of the
// vanished part would end the process with SIGBUS. A guarded mapping
// instead reads zeros there and sets *changed, which the table checks
// after each read to fail with a clear error. Any other SIGBUS keeps the
// behaviour it had. At most a few hundred mappings are guarded at once;
// past that a mapping stays unguarded.
void GuardMapping(const void* begin, size_t length, std::atomic<bool>* changed);
void UnguardMapping(const void* begin);

}  // namespace zyl::host

#endif  // ZYL_HOST_TABLE_MAPPING_GUARD_H_
