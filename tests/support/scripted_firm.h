#ifndef ZYL_TESTS_SUPPORT_SCRIPTED_FIRM_H_
#define ZYL_TESTS_SUPPORT_SCRIPTED_FIRM_H_

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/value.h"
#include "host/runtime/runtime.h"
#include "host/testing/dialogs_scripted.h"
#include "support/dbf_fixture.h"
#include "support/firm_records.h"

namespace zyl::test {

// A chosen firm on disk and a runtime over it, current while the object
// lives. In a fresh temporary folder it makes firm/ and work/, and a
// host::Runtime with default settings but Qsys[1] = firm(), Qsys[2] =
// work() and Qsys[34] = 1 (firm 1 chosen), whose dialogs are a
// host::ScriptedDialogs. A RuntimeScope makes that runtime current from the
// constructor to the destructor; scopes opened later (RunTool's own) nest
// inside it. No table is made: MakeFirmTable writes them.
// Owns the folders (removed with all they hold when it goes), the runtime
// and, through the runtime, the dialogs.
class ScriptedFirm {
 public:
  ScriptedFirm();
  ~ScriptedFirm();
  ScriptedFirm(const ScriptedFirm&) = delete;
  ScriptedFirm& operator=(const ScriptedFirm&) = delete;

  // The temporary folder that holds firm/ and work/ (no "/" at the end).
  const std::string& root() const { return dir_.path(); }
  // The firm data folder and the work folder, each ending in "/".
  const std::string& firm() const { return firm_; }
  const std::string& work() const { return work_; }
  host::Runtime& runtime() { return runtime_; }
  host::ScriptedDialogs& dialogs() { return *dialogs_; }

  // Writes the catalogue table of alias as firm() + its catalogue file, with
  // the catalogue's fields, code page and rows as MakeTable takes them (by
  // field position; a short row leaves the rest blank). An alias the
  // catalogue lacks, or a failed write, throws HostError.
  void MakeFirmTable(std::string_view alias,
                     const std::vector<std::vector<host::Value>>& rows) const;
  // The same with records by field name (support/firm_records.h).
  void WriteRecords(std::string_view alias, const std::vector<Record>& records) const {
    WriteFirmTable(firm_, alias, records);
  }

 private:
  TempDir dir_;
  std::string firm_;
  std::string work_;
  host::Runtime runtime_;
  host::ScriptedDialogs* dialogs_;  // owned by runtime_
  host::RuntimeScope scope_;
};

}  // namespace zyl::test

#endif  // ZYL_TESTS_SUPPORT_SCRIPTED_FIRM_H_
