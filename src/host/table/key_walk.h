#ifndef ZYL_HOST_TABLE_KEY_WALK_H_
#define ZYL_HOST_TABLE_KEY_WALK_H_

#include <string>
#include <string_view>

#include "host/table/table.h"

namespace zyl::host {

// The records that share one key, in the table's active order: the host's
// "seek x; while key == x ... skip". The key field is compared whole, blanks
// at its end aside (so a key field of another width still finds its rows);
// the walk stops at the first record of another key and at the end of the
// table. A blank key has no records: blank stands for "no key" throughout.
//
//   for (host::KeyWalk walk(palu, "lpp_p", lpp); walk.Valid(); walk.Next()) {
//     ... palu stands on the next record of lpp ...
//   }
//
// The table must have an active order on the key field (else HostError from
// the seek) and must not be moved by the loop's body.
class KeyWalk {
 public:
  KeyWalk(Table& table, std::string_view field, std::string_view key)
      : KeyWalk(table, table.RequireField(field), key) {}
  // field_pos: the key field's position, for loops that resolve it once.
  KeyWalk(Table& table, int field_pos, std::string_view key);

  // True while the table stands on a record of the key.
  bool Valid() const { return valid_; }
  // To the next record of the key (or past them).
  void Next();

 private:
  bool OnKey() const;

  Table& table_;
  int field_pos_;
  std::string key_;
  bool valid_ = false;
};

// The seek of one whole key: stands on the first record of key as KeyWalk
// finds it and returns true, else stands on the blank record past the end
// (where every field reads blank) and returns false. The engine's own Seek
// matches a prefix, so "12" would find "123".
bool SeekWhole(Table& table, int field_pos, std::string_view key);
inline bool SeekWhole(Table& table, std::string_view field, std::string_view key) {
  return SeekWhole(table, table.RequireField(field), key);
}

// The seek of a number in an order keyed by one numeric field alone (the
// field's STR of its own width and decimals): stands on the first record
// holding number and returns true, else on the blank record past the end.
// A number wider than the field is in no record.
bool SeekNumber(Table& table, int field_pos, double number);
inline bool SeekNumber(Table& table, std::string_view field, double number) {
  return SeekNumber(table, table.RequireField(field), number);
}

}  // namespace zyl::host

#endif  // ZYL_HOST_TABLE_KEY_WALK_H_
