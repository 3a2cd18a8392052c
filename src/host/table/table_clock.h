#ifndef ZYL_HOST_TABLE_TABLE_CLOCK_H_
#define ZYL_HOST_TABLE_TABLE_CLOCK_H_

#include "host/value.h"

namespace zyl::host {

// The date a table's header records as its last update. The engine keeps
// no clock of its own: the host hands it one (dates.cc hands the host
// clock, which tests and the demo generator fix); until then, the system's
// date.
using TableClock = Date (*)();
void SetTableClock(TableClock clock);
Date TableToday();

}  // namespace zyl::host

#endif  // ZYL_HOST_TABLE_TABLE_CLOCK_H_
