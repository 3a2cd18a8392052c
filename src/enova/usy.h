#ifndef ZYL_ENOVA_USY_H_
#define ZYL_ENOVA_USY_H_

#include "enova/sheet_frame.h"
#include "host/base/value.h"

namespace zyl::enova {

// The tax-office list ("03 Urzędy skarbowe"): every office of usa that a
// person of persons with ok set belongs to (pp.p22 for an employee, else
// up.p32), each once, in the order its first person stands in the list.
// Returns the column array, always whole. HostError when a table cannot be
// read.
ColumnArray MAKE_ENOVA_USY(const host::Array& persons);

// The digits of a postal code with a dash read as a number: "00-950" is
// 950; "" and a code without leading digits are 0.
double PostalCodeNumber(const std::string& code);

}  // namespace zyl::enova

#endif  // ZYL_ENOVA_USY_H_
