/*
 * Trims first, then copies byte by byte: a"b becomes "a""b", and text of blanks only gives an
 * empty field.
 */
#include "host/base/csv_quote.h"

#include "host/base/string_helpers.h"

namespace zyl::host {

std::string CsvQuoted(std::string_view text) {
  const std::string trimmed = Trim(text);
  if (trimmed.empty()) return "";
  std::string field = "\"";
  for (char c : trimmed) {
    if (c == '"') field += '"';
    field += c;
  }
  field += '"';
  return field;
}

}  // namespace zyl::host
