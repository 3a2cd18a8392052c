#include "duno/eksport_duno.h"

#include <string>

#include "duno/payroll_rows.h"
#include "duno/person_matching.h"
#include "host/lib/files.h"
#include "host/lib/folder_lock.h"
#include "host/lib/kvo_xls.h"
#include "host/runtime/runtime.h"

namespace zyl::duno {

DunoEnd EKSPORT_DUNO() {
  // A built-in floppy path before: now a setting with the same default. An
  // unmapped drive ends the tool here, before any workbook is opened.
  const std::string folder =
      host::Runtime::Current().settings().Tool(kFolderSetting, kDefaultFolder);
  host::NativePath(folder);
  const host::FolderLock lock(folder);

  host::KVO_XLS persons_xls;
  persons_xls.czas_r = 1;
  if (persons_xls.error()) {
    persons_xls.pisz_error();
    return DunoEnd::kError;
  }
  Matching matching;
  if (!MatchPersons(persons_xls, host::JoinPath(folder, kPersonWorkbook), &matching))
    return DunoEnd::kError;
  return WritePayrollRows(matching, host::JoinPath(folder, kPayrollWorkbook));
}

}  // namespace zyl::duno
