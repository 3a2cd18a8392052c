#ifndef ZYL_DUNO_EKSPORT_DUNO_H_
#define ZYL_DUNO_EKSPORT_DUNO_H_

namespace zyl::duno {

// The workbooks and the first payroll month of the export.
inline constexpr const char* kPersonWorkbook = "osoby.xls";
inline constexpr const char* kPayrollWorkbook = "dane.xlsx";
inline constexpr const char* kStartMonth = "202109";
// The DUNO folder: the setting [tools] duno_folder, this by default.
inline constexpr const char* kFolderSetting = "duno_folder";
inline constexpr const char* kDefaultFolder = "a:\\3\\";

// How a run ended. The host takes no result from the tool; the module's
// adapter hands this to zyl.
enum class DunoEnd {
  kCompleted,    // the final box after every row
  kInterrupted,  // the operator interrupted; the rows so far saved, the same box
  kError,        // ended after an error box (no office, a workbook not opened)
};

// EKSPORT_DUNO: marks the persons of osoby.xls who are neither employees
// nor contract holders of the chosen firm, then fills dane.xlsx with the
// payroll rows of those found as employees. Errors of the tables and the
// office throw HostError (the runtime's error box).
DunoEnd EKSPORT_DUNO();

}  // namespace zyl::duno

#endif  // ZYL_DUNO_EKSPORT_DUNO_H_
