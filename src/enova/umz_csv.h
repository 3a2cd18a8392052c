#ifndef ZYL_ENOVA_UMZ_CSV_H_
#define ZYL_ENOVA_UMZ_CSV_H_

#include <string>
#include <string_view>

#include "enova/enova_files.h"
#include "host/base/value.h"

namespace zyl::enova {

// Writes the civil-contract payroll list, the work file "aa.csv" of the
// work folder Qsys[2]: a header line and one line of 65 fields per payout of
// uw (p_uw.dbf) of each person of persons (ok set, a holder number) under
// each holder number of his tu, from first_month on ("" takes every payout).
// Returns the work folder + "aa.csv", or + "!aa.csv" when no payout line was
// written (the file holds the header line then). Deletes the work folder's
// "xls.dbf" first. HostError when a table cannot be read or the file cannot
// be written (no "aa.csv" is left half written); um and uw are closed in
// every case.
std::string MAKE_ENOVA_UMZ_CSV(const host::Array& persons, std::string_view first_month);

// The work file's name.
inline constexpr const char* kCivilWorkFile = WorkFileOf(Delivery::kCivilList);

}  // namespace zyl::enova

#endif  // ZYL_ENOVA_UMZ_CSV_H_
