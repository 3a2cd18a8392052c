#ifndef ZYL_HOST_BASE_CSV_QUOTE_H_
#define ZYL_HOST_BASE_CSV_QUOTE_H_

#include <string>
#include <string_view>

namespace zyl::host {

// A text field of the CSV files the exports write: blanks and tabs trimmed
// at both ends; an empty field stays empty, without quotes, so that the
// reader sees no value; any other in double quotes, an inner quote doubled.
std::string CsvQuoted(std::string_view text);

}  // namespace zyl::host

#endif  // ZYL_HOST_BASE_CSV_QUOTE_H_
