#ifndef ZYL_CDN_CDN_STEPS_H_
#define ZYL_CDN_CDN_STEPS_H_

#include "cdn/cdn_frame.h"

namespace zyl::cdn {

// The steps of the export, in the order the driver runs them. Each works on
// the frame and on the tables the steps before it leave open and ordered.

// Worksheet 1, the employee rows, then the hand-over: pp in "lpp", up
// ("naz") and um ("prc") open, up selected, the workbook saved.
StepEnd EmployeeRows(CdnFrame& frame);
// Worksheet 1, the contract-holder rows after them; fills frame.holder_rows.
StepEnd HolderRows(CdnFrame& frame);
// Worksheet 4: one payment row per listed employee, then per holder row.
StepEnd Payments(CdnFrame& frame);
// Worksheet 5: the absences; opens pn ("lmc"), filtered on tzyl other than
// "---" until the end of the export.
StepEnd Absences(CdnFrame& frame);
// Worksheets 6 and 7: the holiday-pay and sickness-pay bases, one row per
// payroll record in "ppz".
StepEnd HolidayBases(CdnFrame& frame);
StepEnd SicknessBases(CdnFrame& frame);
// Worksheets 8, 9 and 11: the ZUS, PIT-11 and RP-7 balances, one row per
// employee and year.
StepEnd ZusBalance(CdnFrame& frame);
StepEnd PitBalance(CdnFrame& frame);
StepEnd Rp7Balance(CdnFrame& frame);
// Worksheet 12: the employment history; closes the progress display and
// makes no save of its own.
StepEnd EmploymentHistory(CdnFrame& frame);

}  // namespace zyl::cdn

#endif  // ZYL_CDN_CDN_STEPS_H_
