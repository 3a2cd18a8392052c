#include "selection/export_config.h"

#include <algorithm>
#include <memory>

#include "host/dates.h"
#include "host/texts.h"
#include "host/txt_file.h"
#include "host/value.h"

namespace zyl::selection {

ExportConfig ExportConfig::Read(std::string_view path) {
  std::unique_ptr<host::TXT_FILE> file = host::TXT_FILE::Open(path);
  ExportConfig config;
  while (!file->eof()) config.AddLine(file->readln());
  file->close();
  return config;
}

ExportConfig ExportConfig::Parse(const std::vector<std::string>& lines) {
  ExportConfig config;
  for (const std::string& line : lines) config.AddLine(line);
  return config;
}

void ExportConfig::AddLine(std::string_view line) {
  // Blanks at the line's ends go with the key's and the value's.
  std::string text(line);
  std::replace(text.begin(), text.end(), '\t', ' ');
  const size_t eq = text.find('=');
  if (eq == std::string::npos) return;
  std::string key = host::Trim(host::Upper(text.substr(0, eq)));
  if (key.empty()) return;
  values_[std::move(key)] = host::Trim(host::Upper(text.substr(eq + 1)));
}

const std::string* ExportConfig::Find(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

std::string ExportConfig::CutoffMonth() const {
  const std::string* value = Find("DATA");
  if (value == nullptr) return kNoCutoffMonth;
  const std::string month = host::D_TORMC(host::Date::Parse(*value));
  return month.empty() ? std::string(kNoCutoffMonth) : month;
}

bool ExportConfig::Tak(std::string_view key, bool fallback) const {
  const std::string* value = Find(key);
  return value == nullptr ? fallback : *value == "TAK";
}

}  // namespace zyl::selection
