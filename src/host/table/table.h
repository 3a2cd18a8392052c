#ifndef ZYL_HOST_TABLE_H_
#define ZYL_HOST_TABLE_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/base/codepage.h"
#include "host/base/value.h"
#include "host/table/schema.h"

namespace zyl::host {

class DbfFile;
class KeyExpression;
class KeyIndex;

// A table open in a work area: the host engine's cursor over one DBF file.
//
// Records are counted from 1. The cursor stands on a record, or past the
// end on the blank record (RecNo() == RecCount() + 1), where every field
// reads blank. Deleted records and records that fail the filter are passed
// over by every movement.
//
// Texts are UTF-8 here; the table's code page (852 for the host's tables) is
// converted when a field is read or written.
//
// Every write reaches the file at once: a record is written whole before the
// header's record count covers it, so a process that dies leaves a table
// that opens with every record it counts intact.
class Table {
 public:
  ~Table();
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  const std::string& alias() const { return alias_; }
  const std::string& path() const;
  CodePage code_page() const;
  bool read_only() const;

  // Fields. Positions are counted from 1, as the host counts them.
  int FieldCount() const;
  const FieldSpec& Field(int pos) const;
  // Position of the named field (case-insensitive), 0 when there is none.
  int FieldPos(std::string_view name) const;
  // As FieldPos, but throws HostError naming the table and field when the
  // field is missing.
  int RequireField(std::string_view name) const;

  // Movement in the active order.
  void GoTop();
  void GoBottom();
  void Skip(long n = 1);
  // Positions on record n whatever the order, filter or deletion mark;
  // n outside 1..RecCount() gives the blank record past the end.
  void Goto(uint32_t recno);
  bool Eof() const;
  bool Bof() const;
  uint32_t RecNo() const;
  uint32_t RecCount() const;
  // Result of the last Seek, Locate or Continue.
  bool Found() const { return found_; }

  // Orders. IndexOn builds an order in memory (never an index file) and
  // makes it active; the cursor goes to the top. An expression that names a
  // missing field throws HostError.
  void IndexOn(const IndexTag& tag);
  // Activates a built order by tag name; "" or "0" gives natural order.
  // An unknown tag throws HostError.
  void SetOrder(std::string_view tag);
  const std::string& order() const { return order_name_; }
  bool HasOrder(std::string_view tag) const;

  // Seeks key (UTF-8) in the active order. A key shorter than the index key
  // matches every index key it is a prefix of; blanks past the index key's
  // width are ignored, other bytes there miss. The cursor stands on the
  // first matching record that is visible (not deleted, passing the filter).
  // On a miss the cursor stands on the blank record past the end.
  // REQUIRES: an active order (else HostError).
  bool Seek(std::string_view key);

  // The key of the current record in the active order, as UTF-8 text.
  std::string CurrentKey() const;

  // Filter: a condition the cursor's records must meet. It takes effect on
  // the next movement; Goto ignores it.
  void SetFilter(std::function<bool(const Table&)> condition);
  void ClearFilter();

  // Relation: each movement of this table makes child seek the value of
  // key_expression evaluated on this table's current record. The child must
  // have an active order when the relation fires.
  void SetRelation(Table* child, std::string_view key_expression);
  void ClearRelations();

  // Locate scans the active order from the top for the first visible record
  // meeting condition; Continue goes on from the record after the current
  // one with the last condition. Both leave the cursor past the end when no
  // record is found.
  bool Locate(std::function<bool(const Table&)> condition);
  bool Continue();

  // Field reads by position or name. A missing name throws HostError.
  // C gives the text as stored, trailing blanks included; N and F give a
  // number (blank is 0; read as number_field.h says, HostError for a field
  // with no number); D a date (blank is the empty date); L a logical.
  Value Get(int pos) const;
  Value Get(std::string_view name) const { return Get(RequireField(name)); }
  // Typed reads; the field must be of the matching kind (else HostError).
  std::string Text(int pos) const;
  std::string Text(std::string_view name) const { return Text(RequireField(name)); }
  double Number(int pos) const;
  double Number(std::string_view name) const { return Number(RequireField(name)); }
  Date DateOf(int pos) const;
  Date DateOf(std::string_view name) const { return DateOf(RequireField(name)); }
  bool Logical(int pos) const;
  bool Logical(std::string_view name) const { return Logical(RequireField(name)); }
  // The field's stored bytes, in the table's code page, unconverted; valid
  // until the next AppendBlank or the table's close.
  std::string_view Raw(int pos) const;

  // Writes. The value must suit the field's kind: text for C (cut to the
  // field width, padded with blanks), number for N and F, date for D,
  // logical for L; NIL writes blanks. A read-only table, the blank record
  // or a number too wide for the field throws HostError.
  void Put(int pos, const Value& value);
  void Put(std::string_view name, const Value& value) { Put(RequireField(name), value); }

  // Appends a blank record and stands on it; every built order takes it in.
  // A read-only table throws HostError.
  void AppendBlank();
  // Appends whole records in one write, each given as the values of some
  // fields (by position; the others blank), the values as Put takes them;
  // stands on the last. Much cheaper than AppendBlank and Put for filling a
  // table. A value that Put refuses throws HostError before anything is
  // written.
  using FieldValues = std::vector<std::pair<int, Value>>;
  void AppendRecords(const std::vector<FieldValues>& records);
  bool Deleted() const;
  void Delete();
  void Recall();

  // Record locks, real between processes. Lock takes the current record and
  // lets go of the one held before, as the host does; it returns false when
  // another holder (another process, or another opening of the file) has
  // the record, and on the blank record. Closing the table lets go of its
  // lock.
  //
  // The protocol, for other programs that must hold a record: record n of
  // a table is held by an advisory write lock (F_WRLCK) of one byte at
  // offset 2^50 + n of the table file, taken with fcntl(F_OFD_SETLK) on an
  // open-file description (a classic POSIX lock, fcntl(F_SETLK) or
  // lockf, on the same byte conflicts with it as well). The byte lies far
  // past any data, so readers are never blocked. A read-only table takes a
  // shared lock (F_RDLCK) there: it keeps writers out, not readers. A
  // program that writes a record it holds writes the record's bytes in
  // place and nothing else. In Python:
  //   fcntl.lockf(fd, fcntl.LOCK_EX | fcntl.LOCK_NB, 1, 2**50 + n)
  bool Lock();
  void Unlock();

  // Key evaluation for the relation and for index building.
  std::string EvaluateKey(std::string_view expression) const;

 private:
  friend class Workspace;
  Table(std::string alias, std::unique_ptr<DbfFile> file);

  struct Relation {
    Table* child;
    std::shared_ptr<const KeyExpression> key;
  };
  using Condition = std::function<bool(const Table&)>;

  const char* Current() const;
  // Adds or replaces the order of tag.name, unbuilt unless it replaces the
  // active one; a key naming a missing field throws HostError now.
  KeyIndex* AddIndex(const IndexTag& tag);
  // An order of the file, built when first made active (Workspace).
  void DeclareOrder(const IndexTag& tag);
  // HostError naming the table, the record and field pos, whose bytes hold
  // no number.
  [[noreturn]] void FailNumber(int pos, const char* bytes) const;
  // The number of field pos in a form other than STR()'s, by the general
  // parse (HostError as FailNumber); out of the reads' way.
  double OtherNumber(int pos, const char* bytes) const;
  // The field's bytes for value, as Put writes them (HostError as Put).
  std::string Encode(int pos, const Value& value) const;
  void CheckPos(int pos) const;
  size_t OrderSize() const;
  uint32_t RecAt(size_t pos) const;
  bool Visible(uint32_t recno);
  bool Meets(uint32_t recno, const Condition& condition);
  // Stands on the first record from pos on (or, backward, from pos down)
  // that is visible and meets condition; false when there is none.
  bool ScanForward(size_t pos, const Condition* condition);
  bool ScanBackward(size_t pos, const Condition* condition);
  void Position(uint32_t recno, size_t pos);  // sets the cursor, fires relations
  void PositionEof();
  bool SeekBytes(std::string_view key);
  void FireRelations();
  KeyIndex* FindIndex(std::string_view tag) const;
  std::shared_ptr<const KeyExpression> Compiled(std::string_view expression) const;

  std::string alias_;
  std::unique_ptr<DbfFile> file_;
  uint32_t recno_ = 1;
  size_t pos_ = 0;  // position of the cursor in the active order
  bool bof_ = false;
  bool found_ = false;
  std::string order_name_;
  KeyIndex* active_ = nullptr;
  std::vector<std::unique_ptr<KeyIndex>> indexes_;
  Condition filter_;
  Condition locate_;
  std::vector<Relation> relations_;
  uint32_t locked_ = 0;  // the record this table holds locked, 0 for none
  mutable std::vector<std::pair<std::string, std::shared_ptr<const KeyExpression>>> compiled_;
};

}  // namespace zyl::host

#endif  // ZYL_HOST_TABLE_H_
