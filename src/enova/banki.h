#ifndef ZYL_ENOVA_BANKI_H_
#define ZYL_ENOVA_BANKI_H_

#include "enova/sheet_frame.h"
#include "host/base/value.h"

namespace zyl::enova {

// The bank account sheet ("06 Rachunki bankowe pracownika"): one row per
// person of persons with ok set whose account (pp.p26-p28 for an employee,
// else up.p35-p37) passes IBAN_OK, as one run of digits. An employee
// without a valid account in pp gets no row, whatever up holds. Returns the
// column array, always whole. HostError when a table cannot be read.
ColumnArray MAKE_ENOVA_BANKI(const host::Array& persons);

}  // namespace zyl::enova

#endif  // ZYL_ENOVA_BANKI_H_
