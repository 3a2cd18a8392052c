#ifndef ZYL_ENOVA_PODATKI_KOSZTY_H_
#define ZYL_ENOVA_PODATKI_KOSZTY_H_

#include "enova/sheet_frame.h"
#include "host/base/value.h"

namespace zyl::enova {

// The tax-cost sheet ("05 Podatki (koszty)"): one row per employee of
// persons with ok set, from his first record in pa's order "ppp" (the
// newest state), whatever its dates; an employee without history gets the
// defaults. Returns the column array, always whole. HostError when a table
// cannot be read.
ColumnArray MAKE_ENOVA_PODATKI_KOSZTY(const host::Array& persons);

}  // namespace zyl::enova

#endif  // ZYL_ENOVA_PODATKI_KOSZTY_H_
