#ifndef ZYL_ENOVA_KARTOTEKA_H_
#define ZYL_ENOVA_KARTOTEKA_H_

#include "enova/sheet_frame.h"
#include "host/base/value.h"

namespace zyl::enova {

// The personal data sheet ("02 kadry"): one row of 50 columns per person of
// persons with ok set, in list order; an employee is described from pp
// alone, a person with only a holder number from up. A person missing from
// his register still gets a row of his record's members. Fills the work
// table and returns the column array, always whole. HostError when a table
// cannot be read.
ColumnArray MAKE_ENOVA_KARTOTEKA(const host::Array& persons);

}  // namespace zyl::enova

#endif  // ZYL_ENOVA_KARTOTEKA_H_
