#ifndef ZYL_ENOVA_OKRESY_ZATR_H_
#define ZYL_ENOVA_OKRESY_ZATR_H_

#include "enova/sheet_frame.h"
#include "host/base/value.h"

namespace zyl::enova {

// The previous employment sheet (no delivered sheet: the export has no step
// for it): one row per period with both dates of the record in p_ukalk.dbf
// that the employee number finds, for each employee of persons with ok set,
// in period order. Returns the column array, always whole. HostError when a
// table cannot be read.
ColumnArray MAKE_ENOVA_OKRESY_ZATR(const host::Array& persons);

}  // namespace zyl::enova

#endif  // ZYL_ENOVA_OKRESY_ZATR_H_
