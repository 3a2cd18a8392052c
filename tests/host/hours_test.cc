#include "host/base/hours.h"

#include <gtest/gtest.h>

namespace zyl::host {
namespace {

// The results are compared with == on purpose: an hour value must come out
// as the very number the literal gives, or a later 8.15 == x test fails.
TEST(HourValues, AddAndSubtractInWholeMinutes) {
  static const struct {
    double g1, g2, plus, minus;
  } cases[] = {
      {7.45, 0.30, 8.15, 7.15},
      {0.45, 0.15, 1.00, 0.30},
      {7.30, 7.30, 15.00, 0.00},
      {0.15, 1.30, 1.45, -1.15},  // below zero keeps the sign on the whole value
      {-1.15, 0.45, -0.30, -2.00},
      {0, 0, 0, 0},
      {160.59, 0.01, 161.00, 160.58},
      {0.1, 0.2, 0.3, -0.1},  // the classic 0.1 + 0.2 case
  };
  for (const auto& c : cases) {
    EXPECT_EQ(G1_PLUS_G2(c.g1, c.g2), c.plus) << c.g1 << " + " << c.g2;
    EXPECT_EQ(G1_MINUS_G2(c.g1, c.g2), c.minus) << c.g1 << " - " << c.g2;
  }
}

TEST(HourValues, SumOfManyDaysStaysExact) {
  double total = 0;
  for (int day = 0; day < 31; ++day) total = G1_PLUS_G2(total, 7.35);
  EXPECT_EQ(total, 235.05);  // 31 * 455 min = 14105 min = 235 h 5 min
}

TEST(HourValues, TextAndNumberOfHours) {
  static const struct {
    double value;
    const char* text;
    double number;
  } cases[] = {
      {7.30, "7:30", 7.5},
      {8.15, "8:15", 8.25},
      {0, "0:00", 0},
      {-1.15, "-1:15", -1.25},
      {0.05, "0:05", 5.0 / 60},
      {7.75, "8:15", 8.25},  // minutes past 59 carry into the hours
      {168.45, "168:45", 168.75},
      {-0.05, "-0:05", -5.0 / 60},
      {12345.59, "12345:59", 12345 + 59.0 / 60},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(G_DRK(c.value), c.text) << c.value;
    EXPECT_DOUBLE_EQ(G_TO_N(c.value), c.number) << c.value;
  }
  EXPECT_EQ(N_TO_G(7.5), 7.30);
  EXPECT_EQ(N_TO_G(8.25), 8.15);
  EXPECT_EQ(N_TO_G(-1.25), -1.15);
  EXPECT_EQ(N_TO_G(G_TO_N(7.45)), 7.45);
}

}  // namespace
}  // namespace zyl::host
