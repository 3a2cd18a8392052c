#include "enova/csv_line_writer.h"

#include <string>

#include "host/base/codepage.h"
#include "host/base/csv_quote.h"
#include "host/base/error.h"
#include "host/lib/dates.h"
#include "host/lib/texts.h"

namespace zyl::enova {
namespace {

constexpr int kNoInsertPosition = 1000;

// The field of one cell, already in code page 1250.
std::string Field(const host::Value& cell) {
  switch (cell.kind()) {
    case host::Value::Kind::kNil:
      return "";
    case host::Value::Kind::kText:
      return host::FromUtf8(host::CsvQuoted(cell.text()), host::CodePage::k1250);
    case host::Value::Kind::kDate: {
      if (cell.date().empty()) return "";
      return "\"" + host::DTOPP(cell.date(), "-") + "\"";
    }
    case host::Value::Kind::kNumber:
      return host::SL(cell.number());
    case host::Value::Kind::kLogical:
      return cell.logical() ? "true" : "false";
    case host::Value::Kind::kArray:
    case host::Value::Kind::kObject:
      break;
  }
  throw host::HostError(std::string("Wiersz pliku CSV: komórka typu ") +
                        host::KindName(cell.kind()) + " nie może być zapisana");
}

}  // namespace

void W_Y_PISZ_CSV(host::TXT_FILE& file, const host::Array& row, const host::Array& inserted,
                  const host::Value& position) {
  const double insert_at = position.is_nil() ? kNoInsertPosition : position.number();
  std::string line;
  for (size_t i = 1; i <= row.size(); ++i) {
    if (static_cast<double>(i) == insert_at) {
      for (const host::Value& cell : inserted) line += Field(cell) + ";";
    }
    line += Field(row[i - 1]) + ";";
  }
  if (!line.empty() && line.back() == ';') line.pop_back();
  file.writeln_raw(line);
}

}  // namespace zyl::enova
