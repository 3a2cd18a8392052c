#ifndef ZYL_ENOVA_UMOWY_ZLECENIE_H_
#define ZYL_ENOVA_UMOWY_ZLECENIE_H_

#include <string>
#include <string_view>

#include "enova/sheet_frame.h"
#include "host/base/value.h"

namespace zyl::enova {

// The civil contracts sheet ("19 Umowy cywilnoprawne"): one row per contract
// in um of each holder number of tu, in tu order, of every person of persons
// with ok set and a holder number; "Features.Id" is the contract id
// (contract_id.h) that the civil-contract payroll list gives its payouts.
// Returns the column array, always whole. HostError when a table cannot be
// read.
ColumnArray MAKE_ENOVA_UMOWY_ZLECENIE(const host::Array& persons);

// The income element of a contract: by the PIT-11 code p18 when p10 is "N",
// else by the PIT-8A code p19; codes are compared as texts. cost_percent
// (p14) splits the PIT-11 code 13.
std::string ContractElementName(std::string_view p10, std::string_view p18, std::string_view p19,
                                double cost_percent);

}  // namespace zyl::enova

#endif  // ZYL_ENOVA_UMOWY_ZLECENIE_H_
