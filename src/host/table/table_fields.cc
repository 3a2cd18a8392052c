// Field reads and writes of Table, and the writes that add or mark records.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/base/error.h"
#include "host/base/string_helpers.h"
#include "host/table/dbf_file.h"
#include "host/table/key_expression.h"
#include "host/table/key_index.h"
#include "host/table/table.h"

namespace zyl::host {
namespace {

bool IsNumeric(char kind) { return kind == 'N' || kind == 'F'; }
// Text is whatever is not a number, date or logical, so a field of an unlisted kind can still be
// read as text, though Encode takes no value but NIL for it.
bool IsText(char kind) { return !IsNumeric(kind) && kind != 'D' && kind != 'L'; }

// Every other byte, a blank included, reads as false.
bool LogicalByte(char c) { return c == 'T' || c == 't' || c == 'Y' || c == 'y'; }

// Reads eight bytes as year, month and day: "20240315" gives 2024, 3 and 15, with at going 0, 4,
// 6. One byte that is no digit, such as a blank, makes the whole date empty.
Date DateBytes(const char* p) {
  int v[3] = {0, 0, 0};
  const int lengths[3] = {4, 2, 2};
  for (int part = 0, at = 0; part < 3; at += lengths[part++]) {
    for (int i = 0; i < lengths[part]; ++i) {
      char c = p[at + i];
      if (c < '0' || c > '9') return Date();
      v[part] = v[part] * 10 + (c - '0');
    }
  }
  return Date::FromYmd(v[0], v[1], v[2]);
}

}  // namespace

int Table::FieldCount() const { return static_cast<int>(file_->fields().size()); }

// Callers count fields from 1 and file_->fields() counts from 0, so this must pass before pos - 1
// is used as an index.
void Table::CheckPos(int pos) const {
  if (pos < 1 || pos > FieldCount())
    throw HostError("Tabela " + path() + " nie ma pola nr " + std::to_string(pos));
}

const FieldSpec& Table::Field(int pos) const {
  CheckPos(pos);
  return file_->fields()[pos - 1].spec;
}

int Table::FieldPos(std::string_view name) const {
  const auto& fields = file_->fields();
  for (size_t i = 0; i < fields.size(); ++i) {
    if (SameName(fields[i].spec.name, name)) return static_cast<int>(i) + 1;
  }
  return 0;
}

int Table::RequireField(std::string_view name) const {
  int pos = FieldPos(name);
  if (pos == 0) throw HostError("Tabela " + path() + " nie ma pola " + std::string(name));
  return pos;
}

std::string_view Table::Raw(int pos) const {
  CheckPos(pos);
  const FieldLayout& f = file_->fields()[pos - 1];
  const std::string_view raw(Current() + f.offset, static_cast<size_t>(f.spec.width));
  file_->CheckIntact();
  return raw;
}

Value Table::Get(int pos) const {
  CheckPos(pos);
  const FieldLayout& f = file_->fields()[pos - 1];
  const char* p = Current() + f.offset;
  Value value;
  switch (f.spec.kind) {
    case 'N':
    case 'F': {
      double number = 0;
      // The quick read takes only the form STR() gives; anything else goes to the general parse,
      // which throws when there is no number.
      if (f.str_form == nullptr || !ParseStrForm(p, *f.str_form, &number))
        number = OtherNumber(pos, p);
      value = Value(number);
    } break;
    case 'D':
      value = Value(DateBytes(p));
      break;
    case 'L':
      value = Value(LogicalByte(*p));
      break;
    default:
      value = Value(ToUtf8(std::string_view(p, f.spec.width), code_page()));
      break;
  }
  // Checked after the bytes are used and before the value leaves, so that zeros read from a
  // vanished page are not returned as data.
  file_->CheckIntact();
  return value;
}

namespace {
[[noreturn]] void WrongKind(const Table& t, int pos, const char* wanted) {
  const FieldSpec& f = t.Field(pos);
  throw HostError("Tabela " + t.path() + ", rekord " + std::to_string(t.RecNo()) + ": pole " +
                  f.name + " typu " + f.kind + " odczytane jako " + wanted);
}
}  // namespace

// Expects pos to be checked already. A vanished page can lead here before the caller reaches its
// CheckIntact, because zero bytes hold no number.
void Table::FailNumber(int pos, const char* bytes) const {
  const FieldSpec& f = file_->fields()[pos - 1].spec;
  file_->CheckSize();  // a shrunk file says so before its bytes are shown
  throw HostError("Tabela " + path() + ", rekord " + std::to_string(RecNo()) + ": pole " + f.name +
                  " nie zawiera liczby: \"" +
                  Trim(ToUtf8(std::string_view(bytes, f.width), code_page())) + "\"");
}

double Table::OtherNumber(int pos, const char* bytes) const {
  double number = 0;
  if (!ParseNumber(bytes, file_->fields()[pos - 1].spec.width, &number)) FailNumber(pos, bytes);
  return number;
}

std::string Table::Text(int pos) const {
  CheckPos(pos);
  const FieldLayout& f = file_->fields()[pos - 1];
  if (!IsText(f.spec.kind)) WrongKind(*this, pos, "tekst");
  std::string text = ToUtf8(std::string_view(Current() + f.offset, f.spec.width), code_page());
  file_->CheckIntact();
  return text;
}

// Every amount of every scan passes here: on the usual road, the file's
// inline accessors only and no call.
double Table::Number(int pos) const {
  const DbfFile& file = *file_;
  const auto& fields = file.fields();
  // The range is tested in place and CheckPos is called only to throw. A pos below 1 never reaches
  // the cast to size_t, where a negative one would turn huge.
  if (pos < 1 || static_cast<size_t>(pos) > fields.size()) CheckPos(pos);
  const FieldLayout& f = fields[pos - 1];
  // The same choice as Current(), written out so that the usual read makes no call.
  const char* record = recno_ <= file.record_count() ? file.Record(recno_) : file.BlankRecord();
  const char* bytes = record + f.offset;
  double number = 0;
  // Only numeric fields have a form.
  if (f.str_form == nullptr || !ParseStrForm(bytes, *f.str_form, &number)) {
    // The kind is tested only on this slower road: a field with a form is numeric, and one without
    // a form always comes through here.
    if (!IsNumeric(f.spec.kind)) WrongKind(*this, pos, "liczba");
    number = OtherNumber(pos, bytes);
  }
  file.CheckIntact();
  return number;
}

Date Table::DateOf(int pos) const {
  CheckPos(pos);
  const FieldLayout& f = file_->fields()[pos - 1];
  if (f.spec.kind != 'D') WrongKind(*this, pos, "data");
  const Date date = DateBytes(Current() + f.offset);
  file_->CheckIntact();
  return date;
}

bool Table::Logical(int pos) const {
  CheckPos(pos);
  const FieldLayout& f = file_->fields()[pos - 1];
  if (f.spec.kind != 'L') WrongKind(*this, pos, "wartość logiczna");
  const bool logical = LogicalByte(Current()[f.offset]);
  file_->CheckIntact();
  return logical;
}

// Gives exactly spec.width bytes or throws. Put and AppendRecords rely on that length, since a
// longer text would run into the next field.
std::string Table::Encode(int pos, const Value& value) const {
  CheckPos(pos);
  const FieldLayout& f = file_->fields()[pos - 1];
  const FieldSpec& spec = f.spec;
  // Never returns normally, and neither does wrong below, so the code after a failed test can take
  // the value's kind as settled.
  auto fail = [&](const std::string& why) {
    throw HostError("Tabela " + path() + ", rekord " + std::to_string(RecNo()) +
                    ": nie można zapisać pola " + spec.name + ": " + why);
  };
  if (read_only()) fail("tabela jest otwarta tylko do odczytu");
  // Starts as blanks: NIL returns them unchanged, and a short text keeps them as its padding.
  std::string bytes(spec.width, ' ');
  if (!value.is_nil()) {
    auto wrong = [&] {
      fail(std::string("wartość typu ") + KindName(value.kind()) + " nie pasuje do pola typu " +
           spec.kind);
    };
    switch (spec.kind) {
      case 'C':
        if (!value.is_text()) wrong();
        {
          std::string text = FromUtf8(value.text(), code_page());
          // The length is measured after conversion, in bytes of the table's code page. In a field
          // of width 4, "abcdef" is stored as "abcd" and "ab" as "ab" with two blanks.
          std::copy_n(text.begin(), std::min(text.size(), bytes.size()), bytes.begin());
        }
        break;
      case 'N':
      case 'F':
        if (!value.is_number()) wrong();
        // NaN and the infinities are refused first, with a message of their own, so FormatNumber
        // sees finite values only.
        if (!std::isfinite(value.number())) {
          fail(std::string("wartość ") + (std::isnan(value.number()) ? "NaN" : "nieskończona") +
               " nie jest liczbą");
        }
        if (!FormatNumber(value.number(), spec.width, spec.decimals, bytes.data())) {
          char shown[64];
          // A very large number, such as 1e300, is cut to 63 characters in the message; snprintf
          // never writes past shown.
          std::snprintf(shown, sizeof shown, "%.*f", spec.decimals, value.number());
          fail(std::string("liczba ") + shown + " nie mieści się w polu (" +
               std::to_string(spec.width) + "," + std::to_string(spec.decimals) + ")");
        }
        break;
      case 'D':
        if (!value.is_date()) wrong();
        bytes = value.date().Dtos();
        // Keeps the result at the field's width whatever the length of the date's text.
        bytes.resize(spec.width, ' ');
        break;
      case 'L':
        if (!value.is_logical()) wrong();
        bytes[0] = value.logical() ? 'T' : 'F';
        break;
      default:
        fail(std::string("pola typu ") + spec.kind + " nie zapisuje się");
    }
  }
  return bytes;
}

void Table::Put(int pos, const Value& value) {
  CheckPos(pos);
  const FieldLayout& f = file_->fields()[pos - 1];
  // A read-only table is let through here so that Encode can give its own, more fitting message.
  if (!read_only() && Eof()) {
    throw HostError("Tabela " + path() + ", rekord " + std::to_string(RecNo()) +
                    ": nie można zapisać pola " + f.spec.name + ": brak bieżącego rekordu");
  }
  // Encoded in full before the write, so a refused value leaves the file as it was.
  const std::string bytes = Encode(pos, value);
  file_->Write(recno_, f.offset, bytes);
  // Only built orders whose key reads this field are updated; an unbuilt one will read the file
  // when it is built.
  for (const auto& index : indexes_)
    if (index->built() && index->key().Reads(f.offset)) index->Update(recno_, Current());
  // The new value may have moved the record within the active order. The cursor stays on the
  // record and takes its new place, so that the next Skip goes on from there.
  if (active_ != nullptr) pos_ = active_->PosOf(recno_);
}

void Table::AppendBlank() {
  uint32_t recno = file_->AppendBlank();
  // The indexes take the record in before Position, because PosOf must be able to find it. The
  // cursor then stands on it even if the filter would hide it.
  for (const auto& index : indexes_) {
    if (index->built()) index->Append(recno, file_->Record(recno));
  }
  bof_ = false;
  Position(recno, active_ != nullptr ? active_->PosOf(recno) : recno - 1);
}

void Table::AppendRecords(const std::vector<FieldValues>& records) {
  // With no records, last would come out one below first.
  if (records.empty()) return;
  const uint32_t length = file_->record_length();
  std::string bytes;
  bytes.reserve(records.size() * length);
  for (const FieldValues& record : records) {
    const size_t at = bytes.size();
    // Each record starts as a copy of the blank one, deletion mark included, so fields not given
    // stay blank. If a field is given twice, the later value wins.
    bytes.append(file_->BlankRecord(), length);
    for (const auto& [pos, value] : record) {
      CheckPos(pos);
      const std::string field = Encode(pos, value);
      // Offsets count from the start of the record: with a length of 20, the third record starts
      // at 40, and a field at offset 5 is replaced from 45. The sizes match, so later bytes do not
      // shift.
      bytes.replace(at + file_->fields()[pos - 1].offset, field.size(), field);
    }
  }
  // Every value has been encoded by now, so one that is refused throws before the file is touched.
  const uint32_t first = file_->AppendRecords(bytes);
  // If first is 11 and three records were given, last is 13.
  const uint32_t last = first + static_cast<uint32_t>(records.size()) - 1;
  for (const auto& index : indexes_) {
    if (!index->built()) continue;
    for (uint32_t recno = first; recno <= last; ++recno) index->Append(recno, file_->Record(recno));
  }
  bof_ = false;
  Position(last, active_ != nullptr ? active_->PosOf(last) : last - 1);
}

bool Table::Deleted() const {
  // The blank record past the end never counts as deleted.
  const bool deleted = !Eof() && Current()[0] == '*';
  file_->CheckIntact();
  return deleted;
}

// Only the mark in the record's first byte changes. The record keeps its number and its place in
// the orders, the cursor stays on it, and later movements pass over it through Visible.
void Table::Delete() {
  if (Eof()) return;
  file_->Write(recno_, 0, "*");
}

// Puts the blank mark back, after which movements can stop on the record again; the indexes need
// no change because they never dropped it.
void Table::Recall() {
  if (Eof()) return;
  file_->Write(recno_, 0, " ");
}

}  // namespace zyl::host
