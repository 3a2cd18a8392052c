/*
 * Converts the time with localtime_r, whose tm counts years from 1900 and months from 0.
 */
#include "host/base/clock.h"

#include <ctime>

namespace zyl::host {

Date SystemDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return Date::FromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace zyl::host
