/*
 * Passes a name field's raw bytes straight to PL_1 when all are below 0x80, and otherwise passes
 * its converted text.
 */
#include "host/lib/name_field.h"

#include <algorithm>
#include <string_view>

#include "host/lib/texts.h"

namespace zyl::host {

std::string PL_1_FIELD(const Table& table, int pos) {
  const std::string_view raw = table.Raw(pos);
  if (std::all_of(raw.begin(), raw.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    return PL_1(raw);
  }
  return PL_1(table.Text(pos));
}

}  // namespace zyl::host
