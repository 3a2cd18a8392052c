#ifndef ZYL_HOST_TESTING_OFFICE_RECORDING_H_
#define ZYL_HOST_TESTING_OFFICE_RECORDING_H_

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/base/value.h"
#include "host/office/office_backend.h"

namespace zyl::host {

// An in-memory spreadsheet server for tests. Documents are maps of cells;
// every call is recorded as one line of `calls`, such as
//   "new 1", "open 2 /out/a.dbf dbase 25", "rename 1 1 Migracja",
//   "activate 1 2", "write 1 1 A1:G1", "format 1 1 E2:E9 YYYY-MM-DD",
//   "fit 1 1 A:G", "store 1 /out/a.xls.tmp xls", "close 1", "shutdown".
// A stored document is written to its path as a text dump that
// ReadStored reads back, so the front end's renames work on real files.
struct RecordedSheet {
  std::string name;
  std::map<std::pair<int, int>, Value> cells;
  std::map<std::pair<int, int>, std::string> formats;
  std::set<int> fitted;
};

struct RecordedDocument {
  std::string path;
  std::vector<RecordedSheet> sheets;
  int active = 1;
};

struct Recording {
  std::vector<std::string> calls;
  int starts = 0;           // offices started
  bool fail_start = false;  // the office cannot be started
  int default_sheets = 1;   // sheets of a new document
  long pid = 0;             // the office's process id as reported
  // Files the office can open, by path; any other existing file opens as
  // one empty sheet named after the file.
  std::map<std::string, RecordedDocument> files;
  std::map<int, RecordedDocument> documents;  // open ones, by id
  std::vector<RecordedDocument> stores;       // what each store wrote, in order

  // The calls that start with prefix.
  std::vector<std::string> Calls(const std::string& prefix) const;
};

// The factory that starts recording offices on recording (which must
// outlive their use).
OfficeFactory RecordingFactory(std::shared_ptr<Recording> recording);

// A stored dump read back; HostError when path holds no dump.
RecordedDocument ReadStored(const std::string& path);

// "A1:G1", "E2:E9" and "A:G" as the calls name them.
std::string CellName(int row, int column);

}  // namespace zyl::host

#endif  // ZYL_HOST_TESTING_OFFICE_RECORDING_H_
