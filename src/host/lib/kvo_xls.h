#ifndef ZYL_HOST_LIB_KVO_XLS_H_
#define ZYL_HOST_LIB_KVO_XLS_H_

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/value.h"

namespace zyl::host {

class Application;
class Workbook;
class Worksheet;

// KVO_XLS, the host's spreadsheet class: one workbook read and written cell
// by cell on the run's office (office.h). The sheet read and written is the
// one the file shows when opened. Texts are UTF-8 both ways.
//
//   read(row, column, "N"): a number cell its number, a date cell its serial
//     number, a text cell the number it reads as (blanks around it ignored,
//     "," or "." as the decimal mark), anything else 0.
//   read(row, column, "C"): a text cell its text as it stands, a date cell
//     its DTOP text, a number cell the text its number format shows (under
//     the general format a whole number gives its plain digits), an empty
//     cell "".
//   Cells past the sheet's last row or column read as empty.
//   write(row, column, value): a number gives a number cell; a date, or a
//     text in the DTOP form naming a real day, a date cell shown
//     "dd.mm.rrrr"; any other text a text cell as it stands; "" and NIL
//     empty the cell.
//
// Reads come from a block read of the sheet (a call over the bridge per cell
// costs a fraction of a millisecond); writes are buffered by the sheet.
class KVO_XLS {
 public:
  // new(): takes the run's office; error() when none can be started.
  KVO_XLS();
  ~KVO_XLS();
  KVO_XLS(const KVO_XLS&) = delete;
  KVO_XLS& operator=(const KVO_XLS&) = delete;

  // The pause after each read and each write, in hundredths of a second,
  // through PAUSE (off unless [tools] office_pause is set).
  double czas_r = 0;
  double czas_w = 0;

  bool error() const { return app_ == nullptr; }
  // The error box (kind "3") saying why the office is not there.
  void pisz_error() const;

  // An existing .xls or .xlsx file (host or native path). False, after an
  // error box naming the file and the fault, for a missing file, one that
  // is not such a workbook or that the office cannot load, and one that
  // could not be saved back; the file is left as it was.
  bool open(std::string_view path);

  // REQUIRES: an open workbook (else HostError). kind is "N" or "C".
  Value read(int row, int column, std::string_view kind);
  // column: a number from 1, or letters "A".."XFD". HostError for letters
  // that name no column and for a row or column below 1.
  void write(int row, const Value& column, const Value& value);
  void write(int row, int column, const Value& value);
  // The workbook at its path in its own format, whole or not at all
  // (HostError on failure, the file as it was).
  void save();
  // Drops the workbook unsaved; again, or never opened: nothing.
  void close();

  // The column a letter name gives ("A" 1, "AZ" 52, "XFD" 16384), 0 when
  // the letters name no column.
  static int ColumnNumber(std::string_view letters);

 private:
  Worksheet& Sheet();
  const Value& Cell(int row, int column);

  std::unique_ptr<Application> app_;
  Workbook* book_ = nullptr;
  std::string path_;
  // Block reads of the sheet, by first row; dropped on every write.
  int last_row_ = 0;
  int last_column_ = 0;
  bool area_known_ = false;
  std::map<int, std::vector<Value>> blocks_;
};

}  // namespace zyl::host

#endif  // ZYL_HOST_LIB_KVO_XLS_H_
