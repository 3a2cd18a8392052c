#ifndef ZYL_HOST_TABLE_SCHEMA_H_
#define ZYL_HOST_TABLE_SCHEMA_H_

#include <string>

namespace zyl::host {

// What a table is made of and how it is opened, apart from the engine, so
// that the catalogue and the tools' table lists need no engine header.

// One field of a DBF table. kind is one of 'C', 'N', 'F', 'D', 'L'.
struct FieldSpec {
  std::string name;  // lower case inside the program; stored upper case
  char kind = 'C';
  int width = 0;
  int decimals = 0;
};

// A named index order: tag name and key expression over the fields, such as
// "lpp_p+wmc" or "upper(p7+p8)". See key_expression.h for what keys may use.
struct IndexTag {
  std::string name;
  std::string key;
  bool operator==(const IndexTag&) const = default;
};

enum class OpenMode { kReadOnly, kReadWrite };

}  // namespace zyl::host

#endif  // ZYL_HOST_TABLE_SCHEMA_H_
