#ifndef ZYL_TESTS_SUPPORT_TABLE_DUMP_H_
#define ZYL_TESTS_SUPPORT_TABLE_DUMP_H_

#include <string>

namespace zyl::test {

// A DBF table as text, for golden files of work tables: a first line with
// the fields ("p1 C20|p2 N10.2|p3 D"), then one line per record in record
// order, the fields joined by "|": texts without their trailing blanks,
// numbers as the shortest text that reads back to them ("2.5", "0"), dates
// YYYY-MM-DD ("" when empty), logicals T or F. A deleted record starts
// with "*". Every line ends with "\n". A table that cannot be read throws
// HostError.
std::string DumpTable(const std::string& path);

}  // namespace zyl::test

#endif  // ZYL_TESTS_SUPPORT_TABLE_DUMP_H_
