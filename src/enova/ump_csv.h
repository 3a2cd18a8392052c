#ifndef ZYL_ENOVA_UMP_CSV_H_
#define ZYL_ENOVA_UMP_CSV_H_

#include <string_view>

#include "host/base/value.h"

namespace zyl::enova {

// Writes the employment payroll lists into the work folder Qsys[2]:
// "aa_001.csv", "aa_002.csv", ... (PayrollWorkName), each beginning with the
// header line, one month row per payroll-history record (ph, order "ppz") of
// each person of persons with ok set and an employee number, from
// first_month on ("" takes every record), for which the employee has a
// contract state in the month. A new file begins before an employee when the
// current one holds more month rows than line_limit (taken as given).
//
// Shows the progress display "Przetwarzanie..." over the persons and, when
// the operator asks to interrupt, the question "Czy przerwac zapisywanie?";
// "Przerwij" stops before the person and keeps the files written.
//
// Returns the number of files holding month rows (0: no row; a last file
// with its header only is not counted). Writes Qsys[105] := 7.75 and
// Qsys[71] to Qsys[75] per month with a row, left in place. Deletes the
// work folder's "xls.dbf" first. HostError when a table cannot be read or a
// file written; every table it opens is closed in every case.
int MAKE_ENOVA_UMP_CSV(const host::Array& persons, std::string_view first_month, double line_limit);

}  // namespace zyl::enova

#endif  // ZYL_ENOVA_UMP_CSV_H_
