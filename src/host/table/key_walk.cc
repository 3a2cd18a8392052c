/*
 * Finds records by whole key in a table's active order: Seek lands on a candidate, the field's own
 * value is then compared, and a failed single lookup ends on Goto(0).
 */
#include "host/table/key_walk.h"

#include <cmath>
#include <cstdio>

#include "host/base/near_zero.h"
#include "host/base/string_helpers.h"

namespace zyl::host {

KeyWalk::KeyWalk(Table& table, int field_pos, std::string_view key)
    : table_(table), field_pos_(field_pos), key_(TrimRight(key)) {
  if (IsBlank(key_)) return;
  table_.Seek(key_);
  valid_ = OnKey();
}

void KeyWalk::Next() {
  if (!valid_) return;
  table_.Skip();
  valid_ = OnKey();
}

bool KeyWalk::OnKey() const { return !table_.Eof() && TrimRight(table_.Text(field_pos_)) == key_; }

bool SeekWhole(Table& table, int field_pos, std::string_view key) {
  if (KeyWalk(table, field_pos, key).Valid()) return true;
  table.Goto(0);
  return false;
}

bool SeekNumber(Table& table, int field_pos, double number) {
  const FieldSpec& field = table.Field(field_pos);
  char key[400];
  const int n = std::snprintf(key, sizeof key, "%*.*f", field.width, field.decimals, number);
  // A number too wide is refused before any seek: with width 5 and 2 decimals, 1234.5 prints as
  // 1234.50, so n is 7.
  if (n > field.width || !table.Seek(std::string_view(key, n)) ||
      !NearZero(table.Number(field_pos) - number)) {
    table.Goto(0);
    return false;
  }
  return true;
}

}  // namespace zyl::host
