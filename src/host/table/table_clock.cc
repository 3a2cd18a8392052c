/*
 * Gives today's date through one atomic function pointer, shared by all threads; it starts as the
 * system's local date, and setting null restores that.
 */
#include "host/table/table_clock.h"

#include <atomic>
#include <ctime>

namespace zyl::host {
namespace {

Date SystemToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return Date::FromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::atomic<TableClock> g_clock{&SystemToday};

}  // namespace

void SetTableClock(TableClock clock) { g_clock.store(clock != nullptr ? clock : &SystemToday); }

Date TableToday() { return g_clock.load()(); }

}  // namespace zyl::host
