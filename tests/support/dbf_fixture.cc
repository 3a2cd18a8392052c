/*
 * Creates temporary folders and real DBF tables for tests. Fields turns a short text into field
 * specs, and MakeTable creates the file, reopens it in a Workspace and appends one record per row.
 * Each value passes through ForField, which converts text to the kind of its field.
 */
#include "support/dbf_fixture.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "host/base/error.h"
#include "host/table/workspace.h"

namespace zyl::test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zyl_test_XXXXXX").string();
  // mkdtemp writes the final name over the X's in pattern, so the string must be writable and
  // holds the real path afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw host::HostError("mkdtemp: " + pattern);
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code form reports a failed removal without throwing, which would end the program
  // from a destructor.
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::File(std::string_view name) const { return path_ + "/" + std::string(name); }

std::vector<host::FieldSpec> Fields(std::string_view spec) {
  std::vector<host::FieldSpec> out;
  std::stringstream all{std::string(spec)};
  std::string one;
  while (std::getline(all, one, ';')) {
    std::istringstream in(one);
    host::FieldSpec f;
    // Skips pieces without both a name and a kind, such as the blank after a final semicolon.
    if (!(in >> f.name >> f.kind)) continue;
    in >> f.width >> f.decimals;
    if (f.kind == 'D') f.width = 8;
    if (f.kind == 'L') f.width = 1;
    out.push_back(f);
  }
  return out;
}

namespace {

host::Value ForField(const host::FieldSpec& f, const host::Value& v) {
  if (!v.is_text() || f.kind == 'C') return v;
  const std::string& t = v.text();
  switch (f.kind) {
    case 'N':
    case 'F':
      // Blank text counts as 0, because std::stod would throw on it.
      return host::Value(t.find_first_not_of(' ') == std::string::npos ? 0.0 : std::stod(t));
    case 'D':
      return host::Value(host::Date::Parse(t));
    case 'L':
      return host::Value(!t.empty() && (t[0] == 'T' || t[0] == 't'));
    default:
      return v;
  }
}

}  // namespace

void MakeTable(const std::string& path, const std::vector<host::FieldSpec>& fields,
               const std::vector<std::vector<host::Value>>& rows,
               const std::vector<uint32_t>& deleted, host::CodePage page) {
  host::Workspace::Create(path, fields, page);
  host::Workspace ws;
  host::Table& t = ws.Open(path, "fixture", host::OpenMode::kReadWrite, "", page);
  for (size_t r = 0; r < rows.size(); ++r) {
    t.AppendBlank();
    for (size_t i = 0; i < rows[r].size() && i < fields.size(); ++i)
      t.Put(static_cast<int>(i) + 1, ForField(t.Field(static_cast<int>(i) + 1), rows[r][i]));
    // r counts from 0 and deleted from 1, so the first row is record 1.
    if (std::find(deleted.begin(), deleted.end(), r + 1) != deleted.end()) t.Delete();
  }
}

}  // namespace zyl::test
