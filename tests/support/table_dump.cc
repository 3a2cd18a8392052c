/*
 * Prints a DBF table as text: a header line made from the field specs, then a line per record with
 * each value rendered by its field's kind. The table is opened read-only in a workspace that lasts
 * for the one call.
 */
#include "support/table_dump.h"

#include <cstdio>
#include <cstdlib>

#include "host/lib/texts.h"
#include "host/table/table.h"
#include "host/table/workspace.h"

namespace zyl::test {
namespace {

// Tries 1 to 17 significant digits and stops at the first text that strtod reads back as n; 17 are
// enough for any finite double. %g may choose the exponent form: 2.5 gives "2.5", but 100 already
// matches at one digit as "1e+02".
std::string NumberText(double n) {
  char buf[64];
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, n);
    if (std::strtod(buf, nullptr) == n) break;
  }
  return buf;
}

std::string FieldText(const host::Table& t, int pos) {
  switch (t.Field(pos).kind) {
    case 'N':
    case 'F':
      return NumberText(t.Number(pos));
    case 'D': {
      const host::Date d = t.DateOf(pos);
      if (d.empty()) return "";
      char buf[16];
      std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year(), d.month(), d.day());
      return buf;
    }
    case 'L':
      return t.Logical(pos) ? "T" : "F";
    default:
      return host::TrimRight(t.Text(pos));
  }
}

}  // namespace

std::string DumpTable(const std::string& path) {
  host::Workspace tables;
  host::Table& t = tables.Open(path, "dump", host::OpenMode::kReadOnly);
  std::string out;
  for (int pos = 1; pos <= t.FieldCount(); ++pos) {
    const host::FieldSpec& f = t.Field(pos);
    if (pos > 1) out += '|';
    out += f.name + ' ' + f.kind;
    // Dates and logicals show no width.
    if (f.kind != 'D' && f.kind != 'L') {
      out += std::to_string(f.width);
      if (f.decimals > 0) out += '.' + std::to_string(f.decimals);
    }
  }
  out += '\n';
  for (uint32_t recno = 1; recno <= t.RecCount(); ++recno) {
    t.Goto(recno);
    if (t.Deleted()) out += '*';
    for (int pos = 1; pos <= t.FieldCount(); ++pos) {
      if (pos > 1) out += '|';
      out += FieldText(t, pos);
    }
    out += '\n';
  }
  return out;
}

}  // namespace zyl::test
