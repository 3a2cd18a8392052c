#ifndef ZYL_APP_DEMO_TABLES_CDN_FIELDS_H_
#define ZYL_APP_DEMO_TABLES_CDN_FIELDS_H_

#include "app/demo/rng.h"
#include "host/table/table.h"

namespace zyl::app {

// The CDN workbook's register fields of the index-th employee or holder
// (from 0), on the record the table stands on. The cases come in turn, so a
// small firm reaches each: accounts valid, with an empty first part,
// rejected, with a four-character second part, with blanks, none; tax
// offices 1, 2, none and unknown; insurance codes with and without their
// digits; flags "T", "t" and blank.
void PutCdnEmployeeFields(DemoRng& rng, int index, host::Table& pp);
void PutCdnHolderFields(DemoRng& rng, int index, host::Table& up);
// The insurance code of a civil contract (um->p35).
const char* CdnContractInsurance(int index);

}  // namespace zyl::app

#endif  // ZYL_APP_DEMO_TABLES_CDN_FIELDS_H_
