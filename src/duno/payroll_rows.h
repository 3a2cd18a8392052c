#ifndef ZYL_DUNO_PAYROLL_ROWS_H_
#define ZYL_DUNO_PAYROLL_ROWS_H_

#include <string>

#include "duno/eksport_duno.h"
#include "duno/person_matching.h"

namespace zyl::duno {

// Fills the payroll workbook at path from row 15 on: one row per payroll
// record (ph, order "ppz") from the start month on, of every person found as
// an employee, in list order. Saves every 20 rows and at the end, then shows
// the final box. kError when the workbook could not be opened (the
// spreadsheet class showed why; no table was opened).
DunoEnd WritePayrollRows(const Matching& matching, const std::string& path);

}  // namespace zyl::duno

#endif  // ZYL_DUNO_PAYROLL_ROWS_H_
