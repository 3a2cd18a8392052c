#ifndef ZYL_ENOVA_SHEET_FRAME_H_
#define ZYL_ENOVA_SHEET_FRAME_H_

#include <span>
#include <string>
#include <vector>

#include "host/table/table.h"
#include "host/value.h"

namespace zyl::selection {
class Person;
}

namespace zyl::enova {

// One column of an enova sheet, as a builder's constexpr table holds it:
// the enova import header and the type spec ("C20", "N10", "N10.2", "D", "L").
struct ColumnSpec {
  const char* header;
  const char* type;
};

// The column array a builder returns: {header, type spec} in column order.
struct SheetColumn {
  std::string header;
  std::string type;
  bool operator==(const SheetColumn&) const = default;
};
using ColumnArray = std::vector<SheetColumn>;

// The work table field of a type spec: C + width is text of that width, L
// text of width 5, D a date, N + width [+ "." + decimals] a number. Any
// other spec throws HostError naming it.
host::FieldSpec FieldOfTypeSpec(const std::string& type, int position);

// The empty-cell rule: an empty text or one of blanks only, NIL, the empty
// date, a number within 0.000001 of zero, false.
bool IsEmptyCell(const host::Value& cell);

// The frame of every enova sheet builder: the work table xls.dbf in the work
// folder Qsys[2] (old one deleted, fields P1..Pn of the columns' types,
// opened under the alias xls) and the row buffer.
class SheetFrame {
 public:
  // Creates and opens the work table. HostError when a type spec is bad or
  // the table cannot be made.
  explicit SheetFrame(std::span<const ColumnSpec> columns);
  ~SheetFrame();  // closes xls when Finish was not reached
  SheetFrame(const SheetFrame&) = delete;
  SheetFrame& operator=(const SheetFrame&) = delete;

  // Every cell of the row buffer := the empty text.
  void NewRow();
  // The row buffer's cell, from 1. HostError outside 1..columns.
  host::Value& Cell(int column);
  // Selects xls, appends a record and stores every cell that is not empty
  // (every cell when every_cell is true) into the field of its number.
  void StoreRow(bool every_cell = false);

  // Closes xls and returns the column array.
  ColumnArray Finish();

  static constexpr const char* kTable = "xls.dbf";
  static constexpr const char* kAlias = "xls";

 private:
  ColumnArray columns_;
  host::Array row_;
  bool open_ = false;
};

// Step 7 of the frame: whether the person gets rows (ok set, and an
// employee number when the sheet describes employees only).
bool SheetTakesPerson(const selection::Person& person, bool employees_only);

// Step 7.3: selects the person's register and stands on his record by the
// one seek of every export (selection::SelectPersonRecord: pp by the whole
// employee number, else up by the whole holder number, a person without a
// key by his position); the seek's result. REQUIRES: pp and up open with
// the order "lpp".
bool SeekRegister(const selection::Person& person);

}  // namespace zyl::enova

#endif  // ZYL_ENOVA_SHEET_FRAME_H_
