#include "host/base/hours.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace zyl::host {
namespace {

// Hour values are added in whole minutes: 7.45 is 744.999... hundredths
// in binary, so it is rounded to hundredths before it is split.
long ToMinutes(double hours) {
  const long hundredths = std::lround(std::fabs(hours) * 100);
  const long minutes = hundredths / 100 * 60 + hundredths % 100;
  return hours < 0 ? -minutes : minutes;
}

// H.MM as the nearest double to the exact decimal (815 / 100 is the same
// number as the literal 8.15).
double FromMinutes(long minutes) {
  const long m = std::labs(minutes);
  const double value = static_cast<double>(m / 60 * 100 + m % 60) / 100;
  return minutes < 0 ? -value : value;
}

}  // namespace

double G1_PLUS_G2(double g1, double g2) { return FromMinutes(ToMinutes(g1) + ToMinutes(g2)); }

double G1_MINUS_G2(double g1, double g2) { return FromMinutes(ToMinutes(g1) - ToMinutes(g2)); }

std::string G_DRK(double hours) {
  const long minutes = ToMinutes(hours);
  // Written digit by digit: the hour texts of a walk are many.
  unsigned long m = minutes < 0 ? 0UL - static_cast<unsigned long>(minutes) : minutes;
  char buf[32];
  char* end = buf + sizeof buf;
  char* at = end;
  const unsigned long mm = m % 60;
  *--at = static_cast<char>('0' + mm % 10);
  *--at = static_cast<char>('0' + mm / 10);
  *--at = ':';
  unsigned long h = m / 60;
  do {
    *--at = static_cast<char>('0' + h % 10);
    h /= 10;
  } while (h > 0);
  if (minutes < 0) *--at = '-';
  return std::string(at, end);
}

double G_TO_N(double hours) { return static_cast<double>(ToMinutes(hours)) / 60; }

double N_TO_G(double hours) { return FromMinutes(std::lround(hours * 60)); }

}  // namespace zyl::host
