#ifndef ZYL_MAINTENANCE_FAKTURY_H_
#define ZYL_MAINTENANCE_FAKTURY_H_

#include <cstdint>
#include <functional>

namespace zyl::maintenance {

// FAKTURY: marks the unlinked invoices of a month of sale that the operator
// picks (2022), writing "--" into fix of each record of fak.dbf
// (Qsys[149]) whose two links are empty and whose date of sale lies in the
// month. Each mark is one in-place write of one record's fix, made under
// that record's lock after the conditions are tested again on the record as
// it then stands; a record another holder keeps locked is skipped and
// counted in the closing box.
//
// Returns true when every qualifying invoice was marked; false on a cancel
// of the month picker and when some records were skipped. fak.dbf that
// cannot be opened throws HostError naming it.
//
// before_lock, when given, is called with the record number between the
// reading of a qualifying record's conditions and its lock (where another
// session may link the invoice).
bool FAKTURY(const std::function<void(uint32_t recno)>& before_lock = {});

}  // namespace zyl::maintenance

#endif  // ZYL_MAINTENANCE_FAKTURY_H_
