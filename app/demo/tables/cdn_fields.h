#ifndef ZYL_APP_DEMO_TABLES_CDN_FIELDS_H_
#define ZYL_APP_DEMO_TABLES_CDN_FIELDS_H_

#include "app/demo/tables/demo_table.h"
#include "host/table/table.h"

namespace zyl::app {

// The fields of the index-th employee or holder (from 0) that only the CDN
// workbook reads, on the record the table stands on: flags "T", "t" and
// blank; month codes set and empty; the texts carried with the tax office
// and the account; a number kept as text.
void PutCdnEmployeeFields(int index, DemoTable& pp);
void PutCdnHolderFields(int index, DemoTable& up);

}  // namespace zyl::app

#endif  // ZYL_APP_DEMO_TABLES_CDN_FIELDS_H_
