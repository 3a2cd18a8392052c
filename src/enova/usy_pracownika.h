#ifndef ZYL_ENOVA_USY_PRACOWNIKA_H_
#define ZYL_ENOVA_USY_PRACOWNIKA_H_

#include "enova/sheet_frame.h"
#include "host/base/value.h"

namespace zyl::enova {

// The person's tax office ("07 Urząd skarbowy pracownika"): one row per
// person of persons with ok set whose office (pp.p22 for an employee, else
// up.p32) is in usa with a code that does not read as zero. Office number 0
// is no office, also when usa holds a record numbered 0, so this sheet never
// names an office that the office list leaves out. Returns the column array,
// always whole. HostError when a table cannot be read.
ColumnArray MAKE_ENOVA_USY_PRACOWNIKA(const host::Array& persons);

}  // namespace zyl::enova

#endif  // ZYL_ENOVA_USY_PRACOWNIKA_H_
