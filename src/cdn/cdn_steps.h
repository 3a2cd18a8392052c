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

}  // namespace zyl::cdn

#endif  // ZYL_CDN_CDN_STEPS_H_
