#include "host/lib/checks.h"

#include <string>

#include "host/base/value.h"

namespace zyl::host {
namespace {

// The digits of a stored identifier, blanks and dashes dropped; false when
// any other character is in it.
bool DigitsOf(std::string_view raw, std::string* digits) {
  digits->clear();
  for (char c : raw) {
    if (c == ' ' || c == '-') continue;
    if (c < '0' || c > '9') return false;
    digits->push_back(c);
  }
  return true;
}

int WeightedSum(const std::string& digits, const int* weights, int count) {
  int sum = 0;
  for (int i = 0; i < count; ++i) sum += (digits[i] - '0') * weights[i];
  return sum;
}

int TwoDigits(const std::string& s, size_t pos) { return (s[pos] - '0') * 10 + (s[pos + 1] - '0'); }

bool IsUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

bool PESEL_OK(std::string_view pesel, int mode) {
  static constexpr int kWeights[] = {1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
  std::string d;
  if (!DigitsOf(pesel, &d) || d.size() != 11) return false;
  const int check = (10 - WeightedSum(d, kWeights, 10) % 10) % 10;
  if (check != d[10] - '0') return false;
  // The century rides on the month: +80 for the 1800s, +0, +20, +40, +60
  // for the 1900s to the 2200s.
  static constexpr int kCenturies[] = {1900, 2000, 2100, 2200, 1800};
  const int coded_month = TwoDigits(d, 2);
  const int year = kCenturies[coded_month / 20] + TwoDigits(d, 0);
  return !Date::FromYmd(year, coded_month % 20, TwoDigits(d, 4)).empty();
}

bool NIP_OK(std::string_view nip, int mode) {
  static constexpr int kWeights[] = {6, 5, 7, 2, 3, 4, 5, 6, 7};
  std::string d;
  if (!DigitsOf(nip, &d) || d.size() != 10) return false;
  const int check = WeightedSum(d, kWeights, 9) % 11;
  return check != 10 && check == d[9] - '0';
}

bool IBAN_OK(std::string_view part1, std::string_view part2, std::string_view part3) {
  std::string joined;
  for (std::string_view part : {part1, part2, part3}) {
    for (char c : part) {
      if (c == ' ' || c == '-') continue;
      joined.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c);
    }
  }
  std::string country = "PL";
  if (joined.size() >= 2 && IsUpperLetter(joined[0]) && IsUpperLetter(joined[1])) {
    country = joined.substr(0, 2);
    joined.erase(0, 2);
  }
  // What is left is the two check digits and the account (BBAN).
  if (country == "PL") {
    if (joined.size() != 26 || joined.find_first_not_of("0123456789") != std::string::npos) {
      return false;
    }
  } else if (joined.size() < 13 || joined.size() > 32) {
    return false;
  }
  if (joined[0] < '0' || joined[0] > '9' || joined[1] < '0' || joined[1] > '9') return false;
  // Account, then country, then check digits; letters count A=10 ... Z=35.
  const std::string rearranged = joined.substr(2) + country + joined.substr(0, 2);
  int remainder = 0;
  for (char c : rearranged) {
    if (c >= '0' && c <= '9') {
      remainder = (remainder * 10 + (c - '0')) % 97;
    } else if (IsUpperLetter(c)) {
      remainder = (remainder * 100 + (c - 'A' + 10)) % 97;
    } else {
      return false;
    }
  }
  return remainder == 1;
}

}  // namespace zyl::host
