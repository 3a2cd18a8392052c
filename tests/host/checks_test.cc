#include "host/lib/checks.h"

#include <gtest/gtest.h>

namespace zyl::host {
namespace {

// Check digit of a PESEL: (10 - sum(d[i] * w[i]) % 10) % 10 with weights
// 1 3 7 9 1 3 7 9 1 3. The sums are worked out beside each case.
TEST(PeselOk, ChecksDigitAndBirthDate) {
  static const struct {
    const char* pesel;
    bool ok;
  } cases[] = {
      // 4+12+0+45+1+12+0+9+3+15 = 101 -> 9; born 1944-05-14.
      {"44051401359", true},
      {"440514-01359", true},
      {" 44051401359 ", true},
      // month 27 = July of the 2000s: 0+6+14+63+1+12+0+81+8+18 = 203 -> 7.
      {"02271409867", true},
      // month 92 = December of the 1800s: 9+27+63+18+3+3 = 123 -> 7.
      {"99923100007", true},
      // month 41 = January of the 2100s: 1+6+28+9+0+3 = 47 -> 3.
      {"12410100003", true},
      // 2000-02-29 is a leap day: 0+0+14+18+2+27+7+18+3+12 = 101 -> 9.
      {"00222912349", true},
      // 1900-02-29 is not: 87 -> 3, right digit, no such day.
      {"00022912343", false},
      // month 13: 90 -> 0, right digit, no such month.
      {"44131401350", false},
      // 31 April: 85 -> 5, right digit, no such day.
      {"44043101355", false},
      {"44051401358", false},   // wrong check digit
      {"4405140135", false},    // 10 digits
      {"440514013590", false},  // 12 digits
      {"4405140135A", false},
      {"", false},
      {"00000000000", false},  // month 0
  };
  for (const auto& c : cases) EXPECT_EQ(PESEL_OK(c.pesel), c.ok) << c.pesel;
}

// NIP: sum(d[i] * w[i]) % 11 with weights 6 5 7 2 3 4 5 6 7 is the last digit.
TEST(NipOk, ChecksDigit) {
  static const struct {
    const char* nip;
    bool ok;
  } cases[] = {
      // 6+10+21+8+15+24+15+12+7 = 118, 118 % 11 = 8.
      {"1234563218", true},
      {"123-456-32-18", true},
      {"123 456 32 18", true},
      {"1234563217", false},
      // 111 + 7*6 = 153, 153 % 11 = 10: no digit can be right.
      {"1234563260", false},
      {"123456321", false},
      {"PL1234563218", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(NIP_OK(c.nip), c.ok) << c.nip;
}

// IBAN: the account, then the country letters (P=25, L=21), then the check
// digits, read as one number, leave 1 modulo 97.
TEST(IbanOk, ChecksModulo97) {
  static const struct {
    const char* part1;
    const char* part2;
    const char* part3;
    bool ok;
  } cases[] = {
      {"PL61 1090 1014 0000 0712 1981 2874", "", "", true},
      {"pl61109010140000071219812874", "", "", true},
      {"61 1090 1014 0000 0712 1981 2874", "", "", true},  // PL assumed
      {"PL61 1090 1014", "0000 0712", "1981 2874", true},
      {"61-1090-1014-0000-0712-1981-2874", "", "", true},
      {"DE89 3704 0044 0532 0130 00", "", "", true},
      {"GB82 WEST 1234 5698 7654 32", "", "", true},
      {"PL61 1090 1014 0000 0712 1981 2875", "", "", false},  // last digit off
      {"PL16 1090 1014 0000 0712 1981 2874", "", "", false},  // check digits swapped
      {"PL61 1090 1014 0000 0712 1981 287", "", "", false},   // too short
      {"PL61 1090 1014 0000 0712 1981 28A4", "", "", false},  // letter in a Polish account
      {"", "", "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IBAN_OK(c.part1, c.part2, c.part3), c.ok)
        << c.part1 << "|" << c.part2 << "|" << c.part3;
  }
}

}  // namespace
}  // namespace zyl::host
