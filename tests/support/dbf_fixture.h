#ifndef ZYL_TESTS_SUPPORT_DBF_FIXTURE_H_
#define ZYL_TESTS_SUPPORT_DBF_FIXTURE_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/codepage.h"
#include "host/base/value.h"
#include "host/table/table.h"

namespace zyl::test {

// A fresh folder under the system's temporary folder, removed with all it
// holds when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  // path() + "/" + name.
  std::string File(std::string_view name) const;

 private:
  std::string path_;
};

// Field specs from a short text: "lpp_p C 5; wmc C 6; kwota N 10 2; od D;
// ok L" (name, kind, width, decimals; D and L need no width).
std::vector<host::FieldSpec> Fields(std::string_view spec);

// Writes a DBF table at path with the fields and rows, through the engine
// (Workspace::Create, AppendBlank, Put). A row gives values by field
// position; a short row leaves the rest blank. Besides the field's own kind,
// a text is accepted for every field: a number for N, "YYYY-MM-DD" or
// "YYYYMMDD" for D, "T"/"F" for L. Records listed in deleted (counted from
// 1) are marked deleted. Failures throw HostError.
void MakeTable(const std::string& path, const std::vector<host::FieldSpec>& fields,
               const std::vector<std::vector<host::Value>>& rows,
               const std::vector<uint32_t>& deleted = {},
               host::CodePage page = host::CodePage::k852);

}  // namespace zyl::test

#endif  // ZYL_TESTS_SUPPORT_DBF_FIXTURE_H_
