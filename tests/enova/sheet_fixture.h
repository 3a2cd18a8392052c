// Small fixtures of the enova sheet tests: person lists from a table of
// cases, and the work table read back as texts.
#ifndef ZYL_TESTS_ENOVA_SHEET_FIXTURE_H_
#define ZYL_TESTS_ENOVA_SHEET_FIXTURE_H_

#include <string>
#include <utility>
#include <vector>

#include "enova/sheet_frame.h"
#include "host/base/error.h"
#include "host/lib/catalog.h"
#include "host/lib/dates.h"
#include "host/lib/texts.h"
#include "host/table/workspace.h"
#include "selection/kvo_prc.h"
#include "support/firm_records.h"
#include "support/person_list.h"

namespace zyl::test {

// The person list of the selection, one record per spec.
inline host::Array Persons(const std::vector<PersonSpec>& specs) {
  host::Array list;
  for (const PersonSpec& s : specs) list.push_back(MakePerson(s));
  return list;
}

// The work table's records, each field as text: C trimmed at the end, N as
// SL (a blank field ""), D as YYYY-MM-DD ("" when empty).
inline std::vector<std::vector<std::string>> WorkRows(const std::string& work_folder) {
  host::Workspace tables;
  host::Table& xls =
      tables.Open(work_folder + enova::SheetFrame::kTable, "dump", host::OpenMode::kReadOnly);
  std::vector<std::vector<std::string>> rows;
  for (xls.GoTop(); !xls.Eof(); xls.Skip()) {
    std::vector<std::string> row;
    for (int i = 1; i <= xls.FieldCount(); ++i) {
      switch (xls.Field(i).kind) {
        case 'N':
          row.push_back(host::Trim(xls.Raw(i)).empty() ? "" : host::SL(xls.Number(i)));
          break;
        case 'D':
          row.push_back(host::D2ENOVA(xls.DateOf(i)));
          break;
        default:
          row.push_back(host::TrimRight(xls.Text(i)));
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// The widths of the work table's fields, in order.
inline std::vector<int> WorkWidths(const std::string& work_folder) {
  host::Workspace tables;
  host::Table& xls =
      tables.Open(work_folder + enova::SheetFrame::kTable, "dump", host::OpenMode::kReadOnly);
  std::vector<int> widths;
  for (int i = 1; i <= xls.FieldCount(); ++i) widths.push_back(xls.Field(i).width);
  return widths;
}

}  // namespace zyl::test

#endif  // ZYL_TESTS_ENOVA_SHEET_FIXTURE_H_
