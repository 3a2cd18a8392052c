#include "enova/csv_line_writer.h"

#include <string>
#include <string_view>

#include "host/base/codepage.h"
#include "host/base/error.h"
#include "host/lib/dates.h"
#include "host/lib/texts.h"

namespace zyl::enova {
namespace {

constexpr int kNoInsertPosition = 1000;
// Room for a payroll line of about a hundred cells without regrowing.
constexpr size_t kLineReserve = 1024;

std::string_view TrimmedView(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsAscii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// bytes in quotes, each inner quote doubled.
void AppendQuoted(std::string_view bytes, std::string* line) {
  *line += '"';
  for (std::string_view rest = bytes; !rest.empty();) {
    const size_t quote = rest.find('"');
    if (quote == std::string_view::npos) {
      *line += rest;
      break;
    }
    line->append(rest.substr(0, quote + 1)).push_back('"');
    rest.remove_prefix(quote + 1);
  }
  *line += '"';
}

// A text field, trimmed. ASCII is the same in code page 1250 (and a quote
// stays a quote there), so most texts skip the conversion.
void AppendText(std::string_view text, std::string* line) {
  const std::string_view trimmed = TrimmedView(text);
  if (trimmed.empty()) return;
  if (IsAscii(trimmed)) {
    AppendQuoted(trimmed, line);
  } else {
    AppendQuoted(host::FromUtf8(trimmed, host::CodePage::k1250), line);
  }
}

// The field of one cell appended to line, already in code page 1250.
void AppendField(const host::Value& cell, std::string* line) {
  switch (cell.kind()) {
    case host::Value::Kind::kNil:
      return;
    case host::Value::Kind::kText:
      AppendText(cell.text(), line);
      return;
    case host::Value::Kind::kDate:
      if (cell.date().empty()) return;
      *line += '"';
      host::AppendDTOPP(cell.date(), "-", line);
      *line += '"';
      return;
    case host::Value::Kind::kNumber:
      host::AppendSL(cell.number(), line);
      return;
    case host::Value::Kind::kLogical:
      *line += cell.logical() ? "true" : "false";
      return;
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
  line.reserve(kLineReserve);
  for (size_t i = 1; i <= row.size(); ++i) {
    if (static_cast<double>(i) == insert_at) {
      for (const host::Value& cell : inserted) {
        AppendField(cell, &line);
        line += ';';
      }
    }
    AppendField(row[i - 1], &line);
    line += ';';
  }
  if (!line.empty() && line.back() == ';') line.pop_back();
  file.writeln_raw(line);
}

}  // namespace zyl::enova
