/*
 * Checks that AUDIT_CRC gives the same result for equal arrays and different ones when a value,
 * its type or the split between elements differs.
 */
#include "host/lib/audit_crc.h"

#include <gtest/gtest.h>

#include "host/base/error.h"

namespace zyl::host {
namespace {

// Two lists that no length-blind joining keeps apart must stay apart.
TEST(AuditCrc, EqualExactlyWhenTheValuesAreEqual) {
  const Date d = Date::FromYmd(2022, 1, 1);
  static const struct {
    Array a;
    Array b;
    bool equal;
  } cases[] = {
      {{"1", d, Date(), "KSIĘGOWY", 1.0, 1.0, 4500.0},
       {"1", d, Date(), "KSIĘGOWY", 1.0, 1.0, 4500.0},
       true},
      {{0.0}, {-0.0}, true},
      {{"ab", "c"}, {"a", "bc"}, false},
      {{"a:1", ""}, {"a", ":1"}, false},
      {{"1"}, {1.0}, false},
      {{d}, {Date()}, false},
      {{4500.0}, {4500.01}, false},
      {{0.1 + 0.2}, {0.3}, false},
      {{Value()}, {""}, false},
      {{true}, {"T"}, false},
  };
  for (const auto& c : cases) {
    // 0.0 and -0.0 compare equal and must agree, while 0.1 + 0.2 differs from 0.3 only in its last
    // bits and must still show.
    EXPECT_EQ(AUDIT_CRC(c.a) == AUDIT_CRC(c.b), c.equal)
        << AUDIT_CRC(c.a) << " / " << AUDIT_CRC(c.b);
  }
  // An array nested as an element is refused.
  EXPECT_THROW(AUDIT_CRC({Value::NewArray()}), HostError);
}

}  // namespace
}  // namespace zyl::host
