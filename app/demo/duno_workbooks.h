#ifndef ZYL_APP_DEMO_DUNO_WORKBOOKS_H_
#define ZYL_APP_DEMO_DUNO_WORKBOOKS_H_

#include <string>

#include "app/demo/people.h"

namespace zyl::app {

// The DUNO export's two workbooks in folder, written through the
// spreadsheet layer: "osoby.xls", persons of the firm and some that are not,
// and "dane.xlsx", the payroll template (headers in rows 1-14, an
// instruction sheet). False, and nothing written, when no office can be
// started. REQUIRES: a current runtime (the office's settings).
bool WriteDunoWorkbooks(const std::string& folder, const DemoFirm& firm);

}  // namespace zyl::app

#endif  // ZYL_APP_DEMO_DUNO_WORKBOOKS_H_
