#ifndef ZYL_ENOVA_PODATKI_ULGA_H_
#define ZYL_ENOVA_PODATKI_ULGA_H_

#include "enova/sheet_frame.h"
#include "host/base/value.h"

namespace zyl::enova {

// The tax-relief sheet ("05 Podatki (ulga)"): one row per employee of
// persons with ok set, from his first record in pa's order "ppp", the
// defaults without history. The one sheet that stores every cell, so a
// relief multiplier of 0 stands as 0. Returns the column array, always
// whole. HostError when a table cannot be read.
ColumnArray MAKE_ENOVA_PODATKI_ULGA(const host::Array& persons);

}  // namespace zyl::enova

#endif  // ZYL_ENOVA_PODATKI_ULGA_H_
