#ifndef ZYL_ENOVA_SHEET_FRAME_H_
#define ZYL_ENOVA_SHEET_FRAME_H_

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/value.h"
#include "host/table/table.h"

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
// folder Qsys[2] (fields P1..Pn of the columns' types, opened under the
// alias xls) and the row buffer.
//
// A value longer than its column's type spec is not cut to that width:
// cutting would lose streets and names, and past person 9999 make "Kod"
// name another person. The rows are held (compactly, only the cells stored)
// until Finish, which makes each field as wide as the longer of its type
// spec and its longest value; the column array keeps the type specs as
// given. Only a text past the 254 characters a table field can hold is cut
// (on a character boundary), and reported to the current CutValueLog.
class SheetFrame {
 public:
  // Deletes the old work table. sheet names the sheet in error messages.
  // HostError when a type spec is bad.
  explicit SheetFrame(std::span<const ColumnSpec> columns, std::string_view sheet = "");
  ~SheetFrame();
  SheetFrame(const SheetFrame&) = delete;
  SheetFrame& operator=(const SheetFrame&) = delete;

  // Every cell of the row buffer := the empty text.
  void NewRow();
  // The row buffer's cell, from 1. HostError outside 1..columns.
  host::Value& Cell(int column);
  // Keeps the row for the work table: every cell that is not empty (every
  // cell when every_cell is true) goes into the field of its number. A text
  // past the format's 254 characters keeps its first 254 and is reported.
  void StoreRow(bool every_cell = false);
  // Rows stored so far.
  size_t RowCount() const { return row_starts_.size(); }

  // Creates the work table with the widened fields, writes the rows, closes
  // it and returns the column array. On an error no work table is left.
  ColumnArray Finish();

  static constexpr const char* kTable = "xls.dbf";
  static constexpr const char* kAlias = "xls";

 private:
  void Keep(int column, const host::Value& cell);
  // The row's person number (the cell after "PracownikFirmy"); "" when the
  // row names no person.
  std::string RowPerson() const;

  std::string sheet_;
  ColumnArray columns_;
  std::vector<host::FieldSpec> fields_;  // widened as rows come
  host::Array row_;
  // Stored cells, row after row: column (2 bytes), kind (1), then the
  // payload (text: 4-byte length and bytes; number: double; date: day
  // number; logical: 1 byte).
  std::string cells_;
  std::vector<size_t> row_starts_;
  bool finished_ = false;
};

// The texts cut to 254 characters during one export, gathered for one
// notice at its end. While a log lives, the sheet frames of the thread
// report to it (the last one made); without one a cut goes unreported.
class CutValueLog {
 public:
  CutValueLog();
  ~CutValueLog();
  CutValueLog(const CutValueLog&) = delete;
  CutValueLog& operator=(const CutValueLog&) = delete;

  static CutValueLog* Current();
  // who: the person number of the row, or (person false) the row's number
  // in a sheet whose rows are not persons.
  void Add(const std::string& sheet, int column, const std::string& header, const std::string& who,
           bool person);
  // "" when nothing was cut; else the notice naming each sheet and column
  // with the persons cut in it (the first kNamed of them, then a count).
  std::string Notice() const;

  static constexpr size_t kNamed = 20;

 private:
  struct CutColumn {
    std::string sheet;
    int column;
    std::string header;
    std::vector<std::string> who;
    bool persons;
  };
  std::vector<CutColumn> columns_;
  CutValueLog* previous_;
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
