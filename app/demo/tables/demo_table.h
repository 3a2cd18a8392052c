#ifndef ZYL_APP_DEMO_TABLES_DEMO_TABLE_H_
#define ZYL_APP_DEMO_TABLES_DEMO_TABLE_H_

#include <string_view>
#include <vector>

#include "host/base/value.h"
#include "host/table/table.h"

namespace zyl::app {

// A demo table being filled: the writers' AppendBlank and Put, with the
// records held and appended in large batches. One write per field made a
// firm of 50,000 employees cost hours of system time; the bytes are the
// same either way. Finish (or the next batch) is where a value the table
// refuses throws HostError.
class DemoTable {
 public:
  explicit DemoTable(host::Table& table) : table_(table) {}
  DemoTable(const DemoTable&) = delete;
  DemoTable& operator=(const DemoTable&) = delete;

  // Starts a blank record; the one before is kept.
  void AppendBlank();
  // Sets a field of the current record (the last Put of a field counts).
  void Put(int pos, const host::Value& value);
  void Put(std::string_view name, const host::Value& value) {
    Put(table_.RequireField(name), value);
  }
  // A number field of the current record as the table will read it back:
  // rounded to the field's decimals, 0 when blank.
  double Number(std::string_view name) const;
  // Marks the current record deleted; it is written at once.
  void Delete();

  const host::FieldSpec& Field(int pos) const { return table_.Field(pos); }
  int RequireField(std::string_view name) const { return table_.RequireField(name); }

  // Appends the records not yet written. REQUIRES: called once the writer
  // is done (records left unwritten are lost otherwise).
  void Finish();

 private:
  void Flush();

  host::Table& table_;
  std::vector<host::Table::FieldValues> pending_;
};

}  // namespace zyl::app

#endif  // ZYL_APP_DEMO_TABLES_DEMO_TABLE_H_
