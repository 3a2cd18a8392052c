#include "host/table/key_walk.h"

#include "host/texts.h"

namespace zyl::host {

KeyWalk::KeyWalk(Table& table, int field_pos, std::string_view key)
    : table_(table), field_pos_(field_pos), key_(TrimRight(key)) {
  if (Trim(key_).empty()) return;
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

}  // namespace zyl::host
