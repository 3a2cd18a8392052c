// The register fields the CDN workbook reads: addresses, insurance and
// disability data, flags, health fund, tax offices and bank accounts, taken
// in turn from case tables so that a small firm already reaches every rule.
#include "app/demo/tables/cdn_fields.h"

#include <array>
#include <cstdio>
#include <string>

#include "app/demo/rng.h"
#include "app/demo/tables/writers.h"

namespace zyl::app {
namespace {

struct Place {
  const char* voivodeship;
  const char* county;
  const char* commune;
  const char* town;
  const char* street;
  const char* postal_code;
};
constexpr Place kPlaces[] = {
    {"łódzkie", "łódzki wschodni", "Koluszki", "Łódź", "Piotrkowska", "90-001"},
    {"mazowieckie", "warszawski", "Warszawa", "Wwa", "Świętokrzyska", "00-950"},
    {"małopolskie", "krakowski", "Kraków", "Kraków", "Długa", "31-147"},
    {"śląskie", "gliwicki", "Pyskowice", "Żory", "Źródlana", "44-240"},
    {"pomorskie", "gdański", "Pruszcz Gd.", "Gdańsk", "Ogarna", "80-826"},
};

// Insurance codes: title, then pension-right and disability digits, or none.
constexpr const char* kInsuranceCodes[] = {"011000", "011010", "011012", "0110  ",
                                           "012000", "",       "011020", "051000"};
constexpr const char* kFlags[] = {"T", "t", " "};
// Tax offices: two of the register, none, and one the register lacks.
constexpr int kTaxOffices[] = {1, 2, 0, 99};

// An account as the register splits it: check digits, bank number, the rest.
struct AccountParts {
  std::string part1, part2, part3;
};

int Mod97(const std::string& digits) {
  int rest = 0;
  for (char c : digits) rest = (rest * 10 + (c - '0')) % 97;
  return rest;
}

AccountParts ValidAccount(DemoRng& rng) {
  std::string bank, rest;
  for (int i = 0; i < 8; ++i) bank += static_cast<char>('0' + rng.Between(0, 9));
  for (int i = 0; i < 16; ++i) rest += static_cast<char>('0' + rng.Between(0, 9));
  // PL is 25 21; the check digits make the whole number 1 modulo 97.
  char check[3];
  std::snprintf(check, sizeof check, "%02d", 98 - Mod97(bank + rest + "252100"));
  return {check, bank, rest};
}

// The account cases in turn: valid, empty first part, rejected, a
// four-character second part, blanks around and inside, none.
AccountParts AccountCase(DemoRng& rng, int index) {
  AccountParts a = ValidAccount(rng);
  switch (index % 6) {
    case 0:
      return a;
    case 1:
      return {"", a.part2, a.part3};
    case 2:
      a.part1[1] = a.part1[1] == '9' ? '0' : static_cast<char>(a.part1[1] + 1);
      return a;
    case 3:
      return {a.part1, a.part2.substr(0, 4), a.part2.substr(4) + a.part3};
    case 4:
      return {" " + a.part1, " " + a.part2.substr(0, 4) + " " + a.part2.substr(4),
              " " + a.part3.substr(0, 8) + " " + a.part3.substr(8) + " "};
    default:
      return {"", "", ""};
  }
}

constexpr const char* kBanks[] = {"PKO BP", "Bank Pekao", "mBank", "Santander Bank Polska"};

}  // namespace

void PutCdnEmployeeFields(DemoRng& rng, int index, host::Table& pp) {
  const Place& place = kPlaces[index % std::size(kPlaces)];
  pp.Put("p14", place.voivodeship);
  pp.Put("p63", place.county);
  pp.Put("p62", place.commune);
  pp.Put("p18", place.town);
  pp.Put("p15", place.street);
  pp.Put("p16", std::to_string(rng.Between(1, 120)) + (index % 3 == 0 ? "a" : ""));
  pp.Put("p17", index % 2 == 0 ? std::to_string(rng.Between(1, 40)) : "");
  pp.Put("p19", place.postal_code);
  pp.Put("p20", place.town);
  pp.Put("p21", "6" + std::to_string(rng.Between(10000000, 99999999)));
  pp.Put("p98", index % 4 == 0 ? std::to_string(rng.Between(1, 30)) : "");
  pp.Put("p39", kInsuranceCodes[index % std::size(kInsuranceCodes)]);
  if (index % 5 == 1) {  // a disability period
    pp.Put("p116", "202105");
    pp.Put("p117", index % 10 == 1 ? "202212" : "");
  }
  pp.Put("p40", index % 6 == 2 ? "202106" : "");
  pp.Put("p46", index % 4 == 3 ? "202112" : "");
  for (int f = 0; f < 4; ++f) {
    static constexpr const char* kNames[] = {"p41", "p42", "p43", "p44"};
    pp.Put(kNames[f], kFlags[(index + f) % std::size(kFlags)]);
  }
  pp.Put("p52", index % 2 == 0 ? "05R" : "07");
  pp.Put("p54", DateOrBlank(index % 2 == 0 ? host::Date::FromYmd(2015, 1, 1) : host::Date()));
  pp.Put("p66", DateOrBlank(index % 3 == 1 ? host::Date::FromYmd(2023, 3, 15) : host::Date()));
  pp.Put("p22", kTaxOffices[index % std::size(kTaxOffices)]);
  pp.Put("p23", index % 5 == 0 ? "ulga" : "");
  const AccountParts account = AccountCase(rng, index);
  pp.Put("p25", kBanks[index % std::size(kBanks)]);
  pp.Put("p26", account.part1);
  pp.Put("p27", account.part2);
  pp.Put("p28", account.part3);
}

void PutCdnHolderFields(DemoRng& rng, int index, host::Table& up) {
  const Place& place = kPlaces[(index + 2) % std::size(kPlaces)];
  up.Put("p21", place.voivodeship);
  up.Put("p30", std::string(place.county).substr(0, 10));
  up.Put("p28", std::string(place.commune).substr(0, 10));
  up.Put("p25", place.town);
  up.Put("p22", place.street);
  up.Put("p23", std::to_string(rng.Between(1, 90)));
  up.Put("p24", index % 2 == 0 ? std::to_string(rng.Between(1, 20)) : "");
  up.Put("p26", place.postal_code);
  up.Put("p27", place.town);
  up.Put("p29", index % 3 == 0 ? std::to_string(rng.Between(1, 9)) : "");
  up.Put("p31", "5" + std::to_string(rng.Between(10000000, 99999999)));
  up.Put("p32", kTaxOffices[(index + 1) % std::size(kTaxOffices)]);
  up.Put("p33", index % 4 == 0 ? "zlec." : "");
  const AccountParts account = AccountCase(rng, index + 3);
  up.Put("p34", kBanks[(index + 1) % std::size(kBanks)]);
  up.Put("p35", account.part1);
  up.Put("p36", account.part2);
  up.Put("p37", account.part3);
}

const char* CdnContractInsurance(int index) {
  static constexpr const char* kCodes[] = {"041100", "0411  ", "041112", ""};
  return kCodes[index % std::size(kCodes)];
}

}  // namespace zyl::app
