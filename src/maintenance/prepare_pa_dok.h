#ifndef ZYL_MAINTENANCE_PREPARE_PA_DOK_H_
#define ZYL_MAINTENANCE_PREPARE_PA_DOK_H_

#include <functional>
#include <string_view>

#include "host/base/value.h"

namespace zyl::maintenance {

// PREPARE_PA_DOK: registers the two orders of the chosen firm's contract
// history p_pa.dbf ("lpp" and "ppp" = "lpp_p+sort") and walks every
// employee of p_p.dbf through PA2DOC. On this host orders live in memory
// and are built from the table at each open, so the rebuild can never be
// stale and nothing is written: the run checks that p_pa opens with both
// orders and that every employee's history can be read. No dialog.
// A missing or damaged table, or one without a field the orders or the walk
// read, throws HostError naming it.
// rows_dropped, when given, receives each employee's rows as they are
// dropped.
void PREPARE_PA_DOK(const std::function<void(std::string_view employee, const host::Array& rows)>&
                        rows_dropped = {});

// PA2DOC: the history rows of one employee, newest update first, from `pa`
// open in the order "ppp": {p42, NRD_NRM(SL(p18), SL(p19)), p5, p6 or
// 2999-01-01 when the contract is open, NIL}. An employee without history
// gives an empty array. The caller drops them.
host::Array PA2DOC(std::string_view employee);

}  // namespace zyl::maintenance

#endif  // ZYL_MAINTENANCE_PREPARE_PA_DOK_H_
