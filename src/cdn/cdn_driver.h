#ifndef ZYL_CDN_CDN_DRIVER_H_
#define ZYL_CDN_CDN_DRIVER_H_

#include <string>

namespace zyl::cdn {

// Fills the CDN 2021 import workbook of the chosen firm: the template
// Qsys[151] + "Szablon_2021.3_PiK.xls" copied to the work folder Qsys[2] as
// the firm's name + ".xls", filled worksheet by worksheet through the
// office, saved in place, and its path shown.
//
// true after the final message; false on the early ends (no firm chosen,
// no office, the operator's "Przerwij", which keeps the workbook saved so
// far). HostError on the errors (a missing or short template, an output
// path equal to the template's, a damaged table, the office lost): the
// tables and the office are then ended and the output workbook this run
// made is removed, so nothing looks like a finished export.
bool EKSPORTUJ_CDN_2021();

// The output workbook's name for a firm: its display name as one safe file
// name, "firma" + its number when the name is empty, then ".xls".
std::string OutputName(const std::string& display_name, int firm_number);

}  // namespace zyl::cdn

#endif  // ZYL_CDN_CDN_DRIVER_H_
