#include "enova/sheet_frame.h"

#include <cmath>
#include <string>

#include "host/catalog.h"
#include "host/error.h"
#include "host/files.h"
#include "host/qsys.h"
#include "host/runtime.h"
#include "host/table/workspace.h"
#include "host/texts.h"
#include "selection/kvo_prc.h"
#include "selection/register_columns.h"

namespace zyl::enova {
namespace {

int ParseNumber(const std::string& text, size_t from, size_t to, const std::string& type) {
  if (from >= to) throw host::HostError("Zły typ kolumny arkusza: \"" + type + "\"");
  int n = 0;
  for (size_t i = from; i < to; ++i) {
    if (text[i] < '0' || text[i] > '9' || n > 1000) {
      throw host::HostError("Zły typ kolumny arkusza: \"" + type + "\"");
    }
    n = n * 10 + (text[i] - '0');
  }
  return n;
}

}  // namespace

host::FieldSpec FieldOfTypeSpec(const std::string& type, int position) {
  host::FieldSpec field;
  field.name = "p" + host::SL(position, 0);
  const char kind = type.empty() ? '?' : static_cast<char>(std::toupper(type[0]));
  switch (kind) {
    case 'C':
      field.kind = 'C';
      field.width = ParseNumber(type, 1, type.size(), type);
      break;
    case 'L':
      field.kind = 'C';
      field.width = 5;
      break;
    case 'D':
      field.kind = 'D';
      field.width = 8;
      break;
    case 'N': {
      field.kind = 'N';
      const size_t point = type.find('.');
      field.width = ParseNumber(type, 1, point == std::string::npos ? type.size() : point, type);
      if (point != std::string::npos) {
        field.decimals = ParseNumber(type, point + 1, type.size(), type);
      }
      break;
    }
    default:
      throw host::HostError("Zły typ kolumny arkusza: \"" + type + "\"");
  }
  if (field.width < 1 || field.width > 254 || field.decimals >= field.width) {
    throw host::HostError("Zły typ kolumny arkusza: \"" + type + "\"");
  }
  return field;
}

bool IsEmptyCell(const host::Value& cell) {
  switch (cell.kind()) {
    case host::Value::Kind::kNil:
      return true;
    case host::Value::Kind::kText:
      return host::Trim(cell.text()).empty();
    case host::Value::Kind::kDate:
      return cell.date().empty();
    case host::Value::Kind::kNumber:
      return std::fabs(cell.number()) < 0.000001;
    case host::Value::Kind::kLogical:
      return !cell.logical();
    default:
      return false;
  }
}

SheetFrame::SheetFrame(std::span<const ColumnSpec> columns) {
  std::vector<host::FieldSpec> structure;
  for (const ColumnSpec& c : columns) {
    columns_.push_back(SheetColumn{c.header, c.type});
    structure.push_back(FieldOfTypeSpec(c.type, static_cast<int>(structure.size()) + 1));
  }
  const std::string work = host::WorkFolder();
  host::DEL_FILE(work + kTable);
  host::LBCREATE(work + kTable, structure);
  host::OTWORZ(work, kTable, kAlias, "", true);
  open_ = true;
  row_.assign(columns_.size(), host::Value(""));
}

SheetFrame::~SheetFrame() {
  if (!open_) return;
  try {
    host::ZAMKNIJ(kAlias);
  } catch (const std::exception&) {
    // Leaving on an error already; the tool boundary closes every table.
  }
}

void SheetFrame::NewRow() {
  for (host::Value& cell : row_) cell = host::Value("");
}

host::Value& SheetFrame::Cell(int column) {
  if (column < 1 || column > static_cast<int>(row_.size())) {
    throw host::HostError("Arkusz nie ma kolumny " + std::to_string(column));
  }
  return row_[column - 1];
}

void SheetFrame::StoreRow(bool every_cell) {
  host::Table& xls = host::Runtime::Current().tables().Select(kAlias);
  xls.AppendBlank();
  for (size_t i = 0; i < row_.size(); ++i) {
    if (every_cell || !IsEmptyCell(row_[i])) xls.Put(static_cast<int>(i) + 1, row_[i]);
  }
}

ColumnArray SheetFrame::Finish() {
  if (open_) {
    open_ = false;
    host::ZAMKNIJ(kAlias);
  }
  return columns_;
}

bool SheetTakesPerson(const selection::Person& person, bool employees_only) {
  if (!person.ok()) return false;
  return !employees_only || !host::Trim(person.lpp_p()).empty();
}

bool SeekRegister(const selection::Person& person) { return selection::SelectPersonRecord(person); }

}  // namespace zyl::enova
