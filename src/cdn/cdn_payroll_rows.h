#ifndef ZYL_CDN_CDN_PAYROLL_ROWS_H_
#define ZYL_CDN_CDN_PAYROLL_ROWS_H_

#include <functional>
#include <string_view>

#include "cdn/cdn_frame.h"
#include "host/table/table.h"

namespace zyl::cdn {

// What worksheets 6 and 7 share: one row per payroll record of each listed
// employee in the order "ppz", records paid outside the period bounds left
// out, the payroll total as the progress total. write_row writes the row's
// columns after 1-4 on the current row, ph standing on the record.
struct PayrollRowsSheet {
  int worksheet;
  const char* caption;  // the progress display's
  const char* step;     // the text before the row percentage
};
StepEnd PayrollRecordRows(CdnFrame& frame, const PayrollRowsSheet& sheet,
                          const std::function<void(const host::Table& ph)>& write_row);

}  // namespace zyl::cdn

#endif  // ZYL_CDN_CDN_PAYROLL_ROWS_H_
