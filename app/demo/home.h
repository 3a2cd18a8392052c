#ifndef ZYL_APP_DEMO_HOME_H_
#define ZYL_APP_DEMO_HOME_H_

#include <string>

#include "app/demo/firm.h"
#include "host/runtime/services.h"

namespace zyl::app {

// Writes a complete host home into dir: the settings file zyl.toml, the
// firm root behind drive h: (dir/h/zyl22/) with the firm list ins.dbf, the
// demo firm firma1/ and an empty firm firma2/, the work, template and
// invoice folders, and dir/eksport/ with sample configuration files of the
// exports. The same options give the same bytes, wherever dir lies.
//
// dir must be missing or empty, so no real home is ever overwritten; else,
// and when anything cannot be written, throws HostError naming the path.
// A home that could not be written whole is removed again (dir is left as
// it was), and zyl.toml comes last, so no partial home looks complete.
//
// The DUNO folder dir/a/3/ (drive a:) gets osoby.xls and dane.xlsx through
// the spreadsheet layer; with no office it stays empty and the report says
// so. The workbooks hold the same cells for the same options (their bytes
// carry the office's save time). office, when given, starts the offices of
// that step instead of LibreOffice.
struct DemoHomeReport {
  bool duno_workbooks = false;
};
DemoHomeReport WriteDemoHome(const std::string& dir, const DemoOptions& options,
                             host::OfficeFactory office = {});

}  // namespace zyl::app

#endif  // ZYL_APP_DEMO_HOME_H_
