/*
 * Collects the rows of a sheet in memory and writes them to a work table at the end. A builder
 * calls NewRow, fills cells and calls StoreRow for each row; Keep packs the cells into one byte
 * buffer and widens the field definitions as longer values arrive. Finish can therefore create the
 * table with its final widths before it unpacks the buffer into records. Texts too long for a
 * field are cut and reported to the thread's current CutValueLog, if there is one.
 */
#include "enova/sheet_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/base/error.h"
#include "host/base/near_zero.h"
#include "host/lib/catalog.h"
#include "host/lib/files.h"
#include "host/lib/texts.h"
#include "host/runtime/qsys.h"
#include "host/runtime/runtime.h"
#include "host/table/workspace.h"
#include "selection/alias_closer.h"
#include "selection/kvo_prc.h"
#include "selection/register_columns.h"

namespace zyl::enova {
namespace {

// Reads the digits of text in [from, to); type serves only the error message. An empty range
// throws, as for "C" or "N10.". The limit is tested before each multiplication, so n cannot pass
// 10009 and never overflows; the caller refuses such widths.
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

// For "N10.2" at position 4 the result is field p4 of kind N, width 10 with 2 decimals. The kind
// letter may be in either case.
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
      // Logical columns are held as text; five characters are enough for "false".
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
  // Decimals must stay below the width: "N1" passes with none, "N2.2" is refused.
  if (field.width < 1 || field.width > 254 || field.decimals >= field.width) {
    throw host::HostError("Zły typ kolumny arkusza: \"" + type + "\"");
  }
  return field;
}

bool IsEmptyCell(const host::Value& cell) { return host::IsBlankValue(cell); }

SheetFrame::SheetFrame(std::span<const ColumnSpec> columns, std::string_view sheet)
    : sheet_(sheet) {
  for (const ColumnSpec& c : columns) {
    columns_.push_back(SheetColumn{c.header, c.type});
    // The size before the push plus one is the position from 1, so the fields are named p1, p2 and
    // so on in column order.
    fields_.push_back(FieldOfTypeSpec(c.type, static_cast<int>(fields_.size()) + 1));
  }
  // A builder that fails leaves no table of the sheet before it behind.
  host::DEL_FILE(host::WorkFolder() + kTable);
  row_.assign(columns_.size(), host::Value(""));
}

SheetFrame::~SheetFrame() = default;

void SheetFrame::NewRow() {
  // StoreRow does not clear the row, so without this call a cell left unset would carry its value
  // into the next row.
  for (host::Value& cell : row_) cell = host::Value("");
}

host::Value& SheetFrame::Cell(int column) {
  if (column < 1 || column > static_cast<int>(row_.size())) {
    throw host::HostError("Arkusz nie ma kolumny " + std::to_string(column));
  }
  return row_[column - 1];
}

namespace {

// Writes the raw bytes of the value. The buffer is read back by the same process, so byte order
// does not matter, but Take must use the same types in the same sequence.
template <typename T>
void Append(std::string* out, T value) {
  out->append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <typename T>
T Take(const std::string& in, size_t* pos) {
  T value;
  // Values lie unaligned between texts of any length, so they are copied out instead of being read
  // through a cast pointer.
  std::memcpy(&value, in.data() + *pos, sizeof value);
  *pos += sizeof value;
  return value;
}

constexpr int kMaxWidth = 254;  // the format's widest text field

// The first count characters of text (UTF-8), never half a character.
std::string CutToCharacters(const std::string& text, int count) {
  size_t pos = 0;
  // Advances by the byte length of each decoded character, so the cut falls between characters; a
  // shorter text comes back whole.
  for (int n = 0; n < count && pos < text.size(); ++n) pos += host::DecodeUtf8(text, pos).length;
  return text.substr(0, pos);
}

thread_local CutValueLog* g_current_log = nullptr;

}  // namespace

// Packs one cell as a 16-bit column from 0, a tag byte (C, N, D or L) and the value; a text has
// its 32-bit byte length before it. The tags and types must match the switch in Finish. The column
// here counts from 0, unlike in Cell.
void SheetFrame::Keep(int column, const host::Value& cell) {
  host::FieldSpec& field = fields_[column];
  int width = 0;
  switch (cell.kind()) {
    case host::Value::Kind::kNil:
      return;  // a blank field either way
    case host::Value::Kind::kText: {
      // Trailing blanks are the source field's padding, not the value.
      std::string text = host::TrimRight(cell.text());
      width = host::Utf8Length(text);
      // Width counts characters, while the length stored below counts bytes; the two differ for
      // Polish letters.
      if (width > kMaxWidth) {
        text = CutToCharacters(text, kMaxWidth);
        width = kMaxWidth;
        if (CutValueLog* log = CutValueLog::Current()) {
          const std::string person = RowPerson();
          // The current row is not in row_starts_ yet, so its number is the size plus one. It
          // stands in when the row names no person.
          log->Add(sheet_, column + 1, columns_[column].header,
                   person.empty() ? std::to_string(row_starts_.size() + 1) : person,
                   !person.empty());
        }
      }
      Append<uint16_t>(&cells_, static_cast<uint16_t>(column));
      Append<uint8_t>(&cells_, 'C');
      Append<uint32_t>(&cells_, static_cast<uint32_t>(text.size()));
      cells_ += text;
      break;
    }
    case host::Value::Kind::kNumber: {
      char text[400];
      // snprintf returns the full length even if it had to cut the text, so the width is right in
      // any case. In an N10.2 column 12345678.90 takes 11 characters and widens the field from 10
      // to 11. The value itself is kept as a double, not as this text.
      width = std::snprintf(text, sizeof text, "%.*f", field.decimals, cell.number());
      Append<uint16_t>(&cells_, static_cast<uint16_t>(column));
      Append<uint8_t>(&cells_, 'N');
      Append<double>(&cells_, cell.number());
      break;
    }
    case host::Value::Kind::kDate:
      Append<uint16_t>(&cells_, static_cast<uint16_t>(column));
      Append<uint8_t>(&cells_, 'D');
      Append<int32_t>(&cells_, cell.date().day_number());
      break;
    case host::Value::Kind::kLogical:
      Append<uint16_t>(&cells_, static_cast<uint16_t>(column));
      Append<uint8_t>(&cells_, 'L');
      Append<uint8_t>(&cells_, cell.logical() ? 1 : 0);
      break;
    default:
      throw host::HostError("Arkusz " + sheet_ + ": kolumna " + std::to_string(column + 1) + " \"" +
                            columns_[column].header + "\" nie przyjmuje wartości typu " +
                            host::KindName(cell.kind()));
  }
  // Texts were cut to the limit above, so they cannot get here. The cell's bytes are already in
  // the buffer; StoreRow takes them out again when this throws.
  if (width > kMaxWidth) {  // a number no field can hold
    throw host::HostError("Arkusz \"" + sheet_ + "\": wartość kolumny " +
                          std::to_string(column + 1) + " \"" + columns_[column].header + "\" ma " +
                          std::to_string(width) + " znaków, więcej niż " +
                          std::to_string(kMaxWidth));
  }
  // Fields only grow. Dates and logicals leave width at 0 and so never change the field.
  if (width > field.width) field.width = width;
}

// Takes the cell after the first "PracownikFirmy" as the person's number. In the employment
// periods sheet the marker is in column 4 and the number in column 5. The loop stops one short of
// the end so that the next cell exists.
std::string SheetFrame::RowPerson() const {
  for (size_t i = 0; i + 1 < row_.size(); ++i) {
    if (row_[i].is_text() && row_[i].text() == "PracownikFirmy") {
      const host::Value& nr = row_[i + 1];
      if (nr.is_text()) return host::Trim(nr.text());
      if (nr.is_number()) return host::SL(nr.number(), 0);
    }
  }
  return "";
}

void SheetFrame::StoreRow(bool every_cell) {
  const size_t start = cells_.size();
  try {
    for (size_t i = 0; i < row_.size(); ++i) {
      if (every_cell || !IsEmptyCell(row_[i])) Keep(static_cast<int>(i), row_[i]);
    }
  } catch (...) {
    // Drops the cells already packed for the failed row, so the buffer ends again at the last
    // whole row. Field widths that grew meanwhile stay.
    cells_.resize(start);
    throw;
  }
  // A row whose cells were all skipped is recorded too and becomes a blank record.
  row_starts_.push_back(start);
}

ColumnArray SheetFrame::Finish() {
  // Later calls return the columns without touching the table; the rows are gone by then.
  if (finished_) return columns_;
  finished_ = true;
  const std::string path = host::WorkFolder() + kTable;
  try {
    host::DEL_FILE(path);
    host::LBCREATE(path, fields_);
    selection::AliasCloser close_xls(kAlias);
    host::Table& xls = host::OTWORZ(host::WorkFolder(), kTable, kAlias, "", true);
    // Whole records in batches: one write each, not one per cell.
    constexpr size_t kBatch = 2048;
    std::vector<host::Table::FieldValues> batch;
    for (size_t r = 0; r < row_starts_.size(); ++r) {
      // A row ends where the next one starts, the last at the end of the buffer. With starts 0, 40
      // and 40 the second row is empty.
      const size_t end = r + 1 < row_starts_.size() ? row_starts_[r + 1] : cells_.size();
      host::Table::FieldValues& record = batch.emplace_back();
      size_t pos = row_starts_[r];
      while (pos < end) {
        // Packed columns count from 0, table fields from 1.
        const int field = Take<uint16_t>(cells_, &pos) + 1;
        switch (Take<uint8_t>(cells_, &pos)) {
          case 'C': {
            const uint32_t size = Take<uint32_t>(cells_, &pos);
            record.emplace_back(field, host::Value(std::string_view(cells_.data() + pos, size)));
            pos += size;
            break;
          }
          case 'N':
            record.emplace_back(field, host::Value(Take<double>(cells_, &pos)));
            break;
          case 'D':
            record.emplace_back(
                field, host::Value(host::Date::FromDayNumber(Take<int32_t>(cells_, &pos))));
            break;
          default:
            record.emplace_back(field, host::Value(Take<uint8_t>(cells_, &pos) != 0));
            break;
        }
      }
      // The second condition flushes the last, partly filled batch. Without any rows the loop does
      // not run and the table stays empty.
      if (batch.size() == kBatch || r + 1 == row_starts_.size()) {
        xls.AppendRecords(batch);
        batch.clear();
      }
    }
  } catch (...) {
    // A partial sheet must not be stored as if it were whole.
    host::ZAMKNIJ(kAlias);
    host::DEL_FILE(path);
    throw;
  }
  cells_.clear();
  cells_.shrink_to_fit();
  row_starts_.clear();
  return columns_;
}

// Logs nest: the newest on a thread receives the cuts, and its destructor puts the one before it
// back. They must therefore end in reverse order, on the thread that created them.
CutValueLog::CutValueLog() : previous_(g_current_log) { g_current_log = this; }

CutValueLog::~CutValueLog() { g_current_log = previous_; }

CutValueLog* CutValueLog::Current() { return g_current_log; }

void CutValueLog::Add(const std::string& sheet, int column, const std::string& header,
                      const std::string& who, bool person) {
  for (CutColumn& c : columns_) {
    if (c.sheet == sheet && c.column == column) {
      // Only the last entry is compared, so several rows of one person are named once if they
      // follow each other.
      if (c.who.empty() || c.who.back() != who) c.who.push_back(who);
      return;
    }
  }
  columns_.push_back(CutColumn{sheet, column, header, {who}, person});
}

std::string CutValueLog::Notice() const {
  if (columns_.empty()) return "";
  std::string notice = "Wartości dłuższe niż 254 znaki obcięto do 254 znaków:";
  for (const CutColumn& c : columns_) {
    notice += ";arkusz \"" + c.sheet + "\", kolumna " + std::to_string(c.column) + " \"" +
              c.header + "\": " + (c.persons ? "osoby nr " : "wiersze ");
    const size_t named = std::min(c.who.size(), kNamed);
    for (size_t i = 0; i < named; ++i) notice += (i ? ", " : "") + c.who[i];
    // Names at most kNamed entries and counts the rest: three beyond that add " i 3 innych".
    if (c.who.size() > named) {
      notice += " i " + std::to_string(c.who.size() - named) + " innych";
    }
  }
  return notice;
}

bool SheetTakesPerson(const selection::Person& person, bool employees_only) {
  if (!person.ok()) return false;
  // A person with a blank lpp_p is refused only when the sheet is limited to employees.
  return !employees_only || !host::IsBlank(person.lpp_p());
}

bool SeekRegister(const selection::Person& person) { return selection::SelectPersonRecord(person); }

}  // namespace zyl::enova
