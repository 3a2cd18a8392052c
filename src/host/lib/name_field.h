#ifndef ZYL_HOST_LIB_NAME_FIELD_H_
#define ZYL_HOST_LIB_NAME_FIELD_H_

#include <string>

#include "host/table/table.h"

namespace zyl::host {

// PL_1 of the name field at pos of the table's current record: the same as
// PL_1(table.Text(pos)). A field of plain ASCII bytes reads alike in every
// code page, so its text is not made first: a selection reads two names of
// every person of the firm. REQUIRES: a text field.
std::string PL_1_FIELD(const Table& table, int pos);

}  // namespace zyl::host

#endif  // ZYL_HOST_LIB_NAME_FIELD_H_
