/*
 * Draws the made-up people of the demo firm and the identifiers they carry. MakePole and
 * MakeForeigner fill a DemoIdentity from the name tables and fix the birth date before the PESEL,
 * because the number encodes that date and the sex. The only state is the generator passed in by
 * the caller, so one extra or missing draw shifts the values that follow it for the same seed.
 */
#include "app/demo/identity.h"

#include <cstdio>
#include <span>

#include "app/demo/names.h"

namespace zyl::app {
namespace {

std::string Digits(DemoRng& rng, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += static_cast<char>('0' + rng.Between(0, 9));
  return s;
}

std::string Letters(DemoRng& rng, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += static_cast<char>('A' + rng.Between(0, 25));
  return s;
}

std::string Pick(DemoRng& rng, std::span<const char* const> items) { return rng.Pick(items); }

// The foreign document number for a document kind, in a plausible form.
std::string ForeignNumber(DemoRng& rng, const std::string& rodz_id, const std::string& code) {
  // The kinds tested here have their own shapes; any other kind, such as "9" or "5", falls through
  // to one letter and seven digits. Kinds "2" and "8" start with the country code: "DE" gives "DE"
  // plus nine digits for kind "2".
  if (rodz_id == "1") return Digits(rng, 10);                   // tax number
  if (rodz_id == "2") return code + Digits(rng, 9);             // insurance number
  if (rodz_id == "3") return Letters(rng, 2) + Digits(rng, 6);  // passport
  if (rodz_id == "4") return Letters(rng, 3) + Digits(rng, 6);  // identity card
  if (rodz_id == "8") return code + "-" + Digits(rng, 8);       // other tax number
  return Letters(rng, 1) + Digits(rng, 7);
}

}  // namespace

host::Date RandomDate(DemoRng& rng, host::Date from, host::Date to) {
  // Subtracting dates gives days, so an offset of 0 yields from and the largest offset yields to.
  return from + rng.Between(0, to - from);
}

// The sex digit is odd for men and even for women, and the month tells the century: March 2001 is
// written as 23. Only births from 1900 to 2099 are encoded correctly. For a man born 2001-03-15
// with serial 123 and sex digit 5, the weighted sum of 0123151235 is 103, so the check digit is 7.
std::string MakePesel(host::Date birth, bool male, DemoRng& rng) {
  static constexpr int kWeights[] = {1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
  const int month = birth.month() + (birth.year() >= 2000 ? 20 : 0);
  char head[11];
  std::snprintf(head, sizeof head, "%02d%02d%02d", birth.year() % 100, month, birth.day());
  std::string pesel = head + Digits(rng, 3);
  pesel += static_cast<char>('0' + 2 * rng.Between(0, 4) + (male ? 1 : 0));
  int sum = 0;
  for (int i = 0; i < 10; ++i) sum += kWeights[i] * (pesel[i] - '0');
  // The outer remainder turns 10 into 0 when the sum ends in 0; otherwise the character after '9'
  // would be added.
  pesel += static_cast<char>('0' + (10 - sum % 10) % 10);
  return pesel;
}

std::string MakeNip(DemoRng& rng) {
  static constexpr int kWeights[] = {6, 5, 7, 2, 3, 4, 5, 6, 7};
  for (;;) {
    // Starting at 101 keeps three leading digits without padding, so the weights meet exactly nine
    // digits.
    std::string nip = std::to_string(rng.Between(101, 999)) + Digits(rng, 6);
    int sum = 0;
    for (int i = 0; i < 9; ++i) sum += kWeights[i] * (nip[i] - '0');
    if (sum % 11 == 10) continue;  // no check digit exists for these
    // For 101000000 the sum is 6 + 7 = 13, so the number ends in 2.
    return nip + static_cast<char>('0' + sum % 11);
  }
}

std::string SpoilCheckDigit(const std::string& number) {
  std::string s = number;
  // Wraps within one digit, 3 to 4 and 9 to 0, so the length stays the same. The number must not
  // be empty and must end in a digit.
  s.back() = static_cast<char>('0' + (s.back() - '0' + 1) % 10);
  return s;
}

std::string MakeAccount(DemoRng& rng) {
  const std::string bban = "1020" + Digits(rng, 20);
  // Check digits: 98 - (bban + "PL00" as digits) mod 97; P=25, L=21.
  const std::string number = bban + "252100";
  int rest = 0;
  // Thirty digits fit no built-in integer, so the remainder is carried digit by digit and stays
  // below 97.
  for (char c : number) rest = (rest * 10 + (c - '0')) % 97;
  const int check = 98 - rest;
  char head[12];
  // The check value lies between 2 and 98; a remainder of 93 gives 5, written "05" to keep the
  // account at 26 digits.
  std::snprintf(head, sizeof head, "%02d", check);
  return head + bban;
}

DemoIdentity MakePole(DemoRng& rng, int born_from, int born_to) {
  DemoIdentity who;
  const bool male = rng.Chance(50);
  who.sex = male ? "M" : "K";
  const DemoSurname& surname = rng.Pick(Surnames());
  who.surname = male ? surname.male : surname.female;
  who.first_name = Pick(rng, male ? MaleFirstNames() : FemaleFirstNames());
  if (rng.Chance(45)) who.second_name = Pick(rng, male ? MaleFirstNames() : FemaleFirstNames());
  if (rng.Chance(85)) who.father = Pick(rng, MaleFirstNames());
  if (rng.Chance(85)) who.mother = Pick(rng, FemaleFirstNames());
  if (!male && rng.Chance(40)) who.family_name = rng.Pick(Surnames()).female;
  if (rng.Chance(90)) who.birth_place = Pick(rng, Towns());
  if (rng.Chance(90)) who.id_document = Letters(rng, 3) + Digits(rng, 6);
  who.birth =
      RandomDate(rng, host::Date::FromYmd(born_from, 1, 1), host::Date::FromYmd(born_to, 12, 31));
  who.pesel = MakePesel(who.birth, male, rng);
  if (rng.Chance(30)) who.nip = MakeNip(rng);
  return who;
}

DemoIdentity MakeForeigner(DemoRng& rng, int country, const std::string& rodz_id, bool has_pesel) {
  // country is a zero-based index into ForeignCountries() and is not range-checked.
  const DemoForeignCountry& c = ForeignCountries()[static_cast<size_t>(country)];
  DemoIdentity who;
  const bool male = rng.Chance(50);
  who.sex = male ? "M" : "K";
  who.surname = Pick(rng, c.surnames);
  who.first_name = Pick(rng, male ? c.male_first_names : c.female_first_names);
  if (rng.Chance(50)) who.father = Pick(rng, c.male_first_names);
  who.birth = RandomDate(rng, host::Date::FromYmd(1965, 1, 1), host::Date::FromYmd(2000, 12, 31));
  if (has_pesel) who.pesel = MakePesel(who.birth, male, rng);
  who.obowiazek = "2";
  who.rodz_id = rodz_id;
  who.kraj_id = c.code;
  who.nr_id = ForeignNumber(rng, rodz_id, c.code);
  return who;
}

}  // namespace zyl::app
