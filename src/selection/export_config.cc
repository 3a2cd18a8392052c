/*
 * Turns KEY=value lines into a map and answers typed questions about single keys. Read and Parse
 * differ only in where the lines come from; both pass every line through AddLine. Values are
 * converted when a reader asks for them, so a malformed value raises nothing until then.
 * CutoffMonth and MonthDigits refuse such a value with an error, while the flag, number and digit
 * readers make do with what they find.
 */
#include "selection/export_config.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>
#include <memory>

#include "host/base/error.h"
#include "host/base/value.h"
#include "host/lib/dates.h"
#include "host/lib/texts.h"
#include "host/lib/txt_file.h"

namespace zyl::selection {

ExportConfig ExportConfig::Read(std::string_view path) {
  std::unique_ptr<host::TXT_FILE> file = host::TXT_FILE::Open(path);
  ExportConfig config;
  config.file_ = std::string(path);
  int line_number = 0;
  while (!file->eof()) config.AddLine(file->readln(), ++line_number);
  file->close();
  return config;
}

ExportConfig ExportConfig::Parse(const std::vector<std::string>& lines, std::string_view file) {
  ExportConfig config;
  config.file_ = std::string(file);
  // Skipped lines are counted too, so the number in a message is the line's place in the file.
  int line_number = 0;
  for (const std::string& line : lines) config.AddLine(line, ++line_number);
  return config;
}

void ExportConfig::AddLine(std::string_view line, int line_number) {
  // Blanks at the line's ends go with the key's and the value's.
  std::string text(line);
  // Done before the trims, so that tabs around the key and the value go away with the blanks.
  std::replace(text.begin(), text.end(), '\t', ' ');
  const size_t eq = text.find('=');
  if (eq == std::string::npos) return;
  std::string key = host::Trim(host::Upper(text.substr(0, eq)));
  if (key.empty()) return;
  const std::string written = host::Trim(text.substr(eq + 1));
  // Assignment replaces the whole entry, line number included, so a message points at the line
  // that won. "data = 2022.3.x" is stored under DATA as value "2022.3.X" and written "2022.3.x".
  values_[std::move(key)] = Entry{host::Upper(written), written, line_number};
}

const ExportConfig::Entry* ExportConfig::FindEntry(std::string_view key) const {
  // The comparison is exact, so a key not given in upper case is never found.
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

// The pointer leads into the map: a later line with the same key changes the text behind it.
const std::string* ExportConfig::Find(std::string_view key) const {
  const Entry* entry = FindEntry(key);
  return entry == nullptr ? nullptr : &entry->value;
}

std::string ExportConfig::CutoffMonth() const {
  const Entry* entry = FindEntry("DATA");
  if (entry == nullptr || entry->value.empty()) return kNoCutoffMonth;
  const std::string month = host::D_TORMC(host::ReadOperatorDate(entry->value));
  if (month.empty()) {
    // The message quotes written rather than value, so the operator sees his own spelling.
    throw host::HostError("Plik " + (file_.empty() ? std::string("konfiguracji") : file_) +
                          ", wiersz " + std::to_string(entry->line) + ": DATA=" + entry->written +
                          " nie jest datą (rok.miesiąc.dzień, np. 2022.03.31)");
  }
  return month;
}

bool ExportConfig::Tak(std::string_view key, bool fallback) const {
  const std::string* value = Find(key);
  // fallback stands in only for an absent key: "UMZ=" with nothing after it gives false even when
  // fallback is true.
  return value == nullptr ? fallback : *value == "TAK";
}

double ExportConfig::LeadingNumber(std::string_view key, double fallback) const {
  const std::string* value = Find(key);
  if (value == nullptr) return fallback;
  // Digits with an optional sign and decimal point; strtod alone would also
  // take hexadecimal and exponent forms an operator never means.
  size_t end = 0;
  if (end < value->size() && ((*value)[end] == '-' || (*value)[end] == '+')) ++end;
  const size_t digits_from = end;
  while (end < value->size() && std::isdigit(static_cast<unsigned char>((*value)[end]))) ++end;
  // A digit must come before any point, so ".5" and "+" give 0, while "-12.5ZL" gives -12.5 and
  // "1E5" gives 1.
  if (end == digits_from) return 0;
  if (end < value->size() && (*value)[end] == '.') {
    ++end;
    while (end < value->size() && std::isdigit(static_cast<unsigned char>((*value)[end]))) ++end;
  }
  constexpr double kLargestWhole = 9007199254740992.0;  // 2^53
  return std::clamp(std::strtod(value->substr(0, end).c_str(), nullptr), -kLargestWhole,
                    kLargestWhole);
}

int ExportConfig::LeadingInt(std::string_view key, int fallback) const {
  const double number = LeadingNumber(key, fallback);
  // Clamped before the cast, because converting a double outside int's range is undefined. The
  // cast drops the fraction: 12.9 gives 12.
  return static_cast<int>(std::clamp(number, static_cast<double>(std::numeric_limits<int>::min()),
                                     static_cast<double>(std::numeric_limits<int>::max())));
}

std::string ExportConfig::Digits(std::string_view key, std::string_view fallback) const {
  const std::string* value = Find(key);
  // A value without digits gives "", not fallback.
  return value == nullptr ? std::string(fallback) : host::ONLY_NUM(*value);
}

std::string ExportConfig::MonthDigits(std::string_view key) const {
  const Entry* entry = FindEntry(key);
  if (entry == nullptr) return "";
  const std::string digits = host::ONLY_NUM(entry->value);
  // The size test comes first and guards substr(4), which throws on a text shorter than four.
  // Two-digit texts compare in the order of their numbers, so 202200 and 202213 both fail.
  const bool month_code =
      digits.size() == 6 && digits.substr(4) >= "01" && digits.substr(4) <= "12";
  if (!digits.empty() && !month_code) {
    throw host::HostError("Plik " + (file_.empty() ? std::string("konfiguracji") : file_) +
                          ", wiersz " + std::to_string(entry->line) + ": " + std::string(key) +
                          "=" + entry->written +
                          " nie jest miesiącem (rok i miesiąc, np. 2022-06 albo 202206)");
  }
  return digits;
}

}  // namespace zyl::selection
