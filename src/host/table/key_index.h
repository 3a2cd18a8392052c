#ifndef ZYL_HOST_KEY_INDEX_H_
#define ZYL_HOST_KEY_INDEX_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/table/dbf_file.h"
#include "host/table/key_expression.h"

namespace zyl::host {

// An index order kept in memory: every record of the table (deleted ones
// too) sorted by its key, ties in record order. Keys are stored by record
// number, all of one width, so a record's key is found without searching.
class KeyIndex {
 public:
  KeyIndex(std::string name, KeyExpression key);

  // Evaluates the key of every record and sorts once. An order is built
  // when first made active: a table opens with every order of its file
  // declared, and most runs use one or two of them.
  void Build(const DbfFile& file);
  bool built() const { return built_; }

  const std::string& name() const { return name_; }
  const KeyExpression& key() const { return key_; }
  size_t size() const { return order_.size(); }
  // The record at position pos of the order. REQUIRES: pos < size().
  uint32_t RecAt(size_t pos) const { return order_[pos]; }
  // The position of record recno. REQUIRES: 1 <= recno <= size().
  size_t PosOf(uint32_t recno) const;
  std::string_view KeyOf(uint32_t recno) const {
    return {keys_.data() + static_cast<size_t>(recno - 1) * width(), static_cast<size_t>(width())};
  }
  int width() const { return key_.width(); }

  // The first position whose key is not below prefix (compared over the
  // prefix's length); size() when there is none.
  size_t LowerBound(std::string_view prefix) const;
  bool StartsWith(size_t pos, std::string_view prefix) const;

  // Re-evaluates record recno's key after a write and moves its entry when
  // the key changed. Returns true when it moved.
  bool Update(uint32_t recno, const char* record);
  // Adds the record just appended. REQUIRES: recno == size() + 1.
  void Append(uint32_t recno, const char* record);

 private:
  size_t PosOf(std::string_view key, uint32_t recno) const;

  std::string name_;
  KeyExpression key_;
  std::string keys_;             // width() bytes per record, by record number
  std::vector<uint32_t> order_;  // record numbers in key order
  bool built_ = false;
};

}  // namespace zyl::host

#endif  // ZYL_HOST_KEY_INDEX_H_
