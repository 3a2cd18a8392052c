#ifndef ZYL_ENOVA_BADANIA_H_
#define ZYL_ENOVA_BADANIA_H_

#include "enova/sheet_frame.h"
#include "host/base/value.h"

namespace zyl::enova {

// The twin sheets of one dated entry per employee of persons with ok set
// whose date in pp is set: the periodic medical examination ("09 Badania",
// pp.p66) and the safety training ("10 Szkolenia BHP", pp.p67). Each returns
// its column array, always whole. HostError when a table cannot be read.
ColumnArray MAKE_ENOVA_BADANIA_LEKARSKIE(const host::Array& persons);
ColumnArray MAKE_ENOVA_BHP(const host::Array& persons);

}  // namespace zyl::enova

#endif  // ZYL_ENOVA_BADANIA_H_
