#ifndef ZYL_HOST_OFFICE_XLS_WINDOW_H_
#define ZYL_HOST_OFFICE_XLS_WINDOW_H_

#include <string>

namespace zyl::host {

// What an Excel 97-2003 (.xls) file says of itself. The office loads an
// .xls hidden without keeping the sheet it shows, so the layer reads it
// from the file.
struct XlsInfo {
  bool biff8 = false;   // a compound document whose workbook stream is BIFF8
  int shown_sheet = 0;  // the displayed tab, from 1; 0 when none is named
};
XlsInfo ReadXlsInfo(const std::string& path);

}  // namespace zyl::host

#endif  // ZYL_HOST_OFFICE_XLS_WINDOW_H_
