#ifndef ZYL_HOST_BASE_CLOCK_H_
#define ZYL_HOST_BASE_CLOCK_H_

#include <functional>

#include "host/base/value.h"

namespace zyl::host {

// Where a run reads today's date: the runtime's clock, which tests and the
// demo generator fix, and which the runtime hands its tables for their
// headers' last-update date. An empty clock is the system's.
using Clock = std::function<Date()>;

// The system's local date.
Date SystemDate();

// clock's date, or the system's when clock is empty.
inline Date DateOf(const Clock& clock) { return clock ? clock() : SystemDate(); }

}  // namespace zyl::host

#endif  // ZYL_HOST_BASE_CLOCK_H_
