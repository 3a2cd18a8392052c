/*
 * Picks a person's case by taking the register index modulo the length of a fixed list, so an
 * index past the end starts the list again and lists of different length combine in changing ways.
 * Account digits, house, flat and phone come from a DemoRng built inside the call from the
 * caller's seed, so one call does not disturb another. The account kind is chosen first and then
 * passed to MakeAccount, while PutAddress looks up its address itself. The absence lists are
 * handed out whole for the caller to walk.
 */
#include "app/demo/tables/sheet_cases.h"

#include <array>
#include <cstdio>

#include "app/demo/rng.h"

namespace zyl::app {
namespace {

constexpr DemoAddress kAddresses[] = {
    {"łódzkie", "Łódź-Bałuty", "Żeromskiego", "Łódź", "90-001", "Łódź 1", "łódzki"},
    {"mazowieckie", "Warszawa", "Aleja Marszałka Józefa Piłsudskiego", "Warszawa", "00-950",
     "Warszawa 1", "warszawski"},
    {"pomorskie", "Gdańsk", "Długa", "Gdańsk", "80-831", "Gdańsk 50", "gdański"},
    {"śląskie", "Żory", "Źródlana", "Żory", "44-240", "Żory 1", "żorski"},
    {"małopolskie", "Kraków-Śródmieście", "Świętego Floriana", "Kraków", "31-021", "Kraków 1",
     "krakowski"},
    {"wielkopolskie", "Września", "Kościuszki", "Września", "62-300", "Września", "wrzesiński"},
};
// The empty last entry gives every sixth index no branch, and PutAddress then leaves the date
// blank too.
constexpr const char* kNfzBranches[] = {"05R", "07R", "11R", "12R", "15R", ""};

// The check digits of a Polish account number of 24 digits.
std::string CheckDigits(const std::string& bban) {
  // The appended digits are P = 25, L = 21 and 00 in place of the check digits. Reducing after
  // each digit keeps the value small, as the whole 30-digit number would overflow an int. The rest
  // is 0 to 96, so the result is 98 down to 02, and the leading zero must stay.
  int rest = 0;
  for (char c : bban + "252100") rest = (rest * 10 + (c - '0')) % 97;
  char digits[4];
  std::snprintf(digits, sizeof digits, "%02d", 98 - rest);
  return digits;
}

}  // namespace

const DemoAddress& AddressOf(size_t index) { return kAddresses[index % std::size(kAddresses)]; }

DisabilityCase DisabilityCaseOf(size_t index) {
  // Ten places, three of them kNone: index 12 takes place 2, kPeriodWithoutDates. Adding or moving
  // an entry shifts the case of the persons after it.
  static constexpr DisabilityCase kCycle[] = {
      DisabilityCase::kSeveralPeriods,
      DisabilityCase::kLastDegreeZero,
      DisabilityCase::kPeriodWithoutDates,
      DisabilityCase::kPemWithoutDate,
      DisabilityCase::kRegisterLight,
      DisabilityCase::kRegisterPension,
      DisabilityCase::kRegisterOpen,
      DisabilityCase::kNone,
      DisabilityCase::kNone,
      DisabilityCase::kNone,
  };
  return kCycle[index % std::size(kCycle)];
}

int OfficeOf(size_t index, bool holder) {
  // Offices 1-3 shared by many; 5 has the code 0000; 0 none.
  static constexpr int kEmployees[] = {1, 1, 2, 3, 1, 2, 5, 0, kMissingOffice, 3, 4};
  // Holders have a shorter cycle without office 5 or kMissingOffice, so those two come only from
  // the employees' list.
  static constexpr int kHolders[] = {3, 4, 1, 0, 2};
  return holder ? kHolders[index % std::size(kHolders)] : kEmployees[index % std::size(kEmployees)];
}

int AccountKindOf(size_t index) {
  // In each run of seven, index 3 gets the wrong check digit and index 6 the empty account.
  static constexpr int kKinds[] = {0, 0, 0, 1, 0, 0, 2};
  return kKinds[index % std::size(kKinds)];
}

DemoAccount MakeAccount(uint64_t seed, int kind) {
  if (kind == 2) return {};
  DemoRng rng(seed);
  std::string bban;
  for (int i = 0; i < 24; ++i) bban += static_cast<char>('0' + rng.Between(0, 9));
  std::string check = CheckDigits(bban);
  // Moving the last check digit by one, or from 9 to 0, always changes the remainder modulo 97, so
  // the number can't stay valid by chance.
  if (kind == 1) check[1] = check[1] == '9' ? '0' : static_cast<char>(check[1] + 1);
  // As operators type them: groups of four with blanks, in three parts.
  std::string grouped = check + bban.substr(0, 2);
  // The first group holds the check digits and two account digits; five groups of four and a last
  // pair follow, 32 characters with blanks. The cuts count those blanks: part one has 2
  // characters, part two 8 ending in a blank, part three 22.
  for (size_t i = 2; i < 24; i += 4) grouped += " " + bban.substr(i, 4);
  return {grouped.substr(0, 2), grouped.substr(2, 8), grouped.substr(10)};
}

void PutAddress(size_t index, uint64_t seed, const AddressFields& f, DemoTable& table) {
  DemoRng rng(seed);
  const DemoAddress& a = AddressOf(index);
  table.Put(f.voivodeship, a.voivodeship);
  table.Put(f.commune, a.commune);
  table.Put(f.street, a.street);
  table.Put(f.town, a.town);
  table.Put(f.postal_code, a.postal_code);
  table.Put(f.post_office, a.post_office);
  table.Put(f.county, a.county);
  table.Put(f.house, std::to_string(rng.Between(1, 140)) + (rng.Chance(20) ? "a" : ""));
  table.Put(f.flat, rng.Chance(50) ? std::to_string(rng.Between(1, 60)) : "");
  std::string phone = "6";
  // The digits are drawn before the choice to keep the phone, so a blank phone uses up as many
  // draws as a filled one.
  for (int i = 0; i < 8; ++i) phone += static_cast<char>('0' + rng.Between(0, 9));
  table.Put(f.phone, rng.Chance(80) ? phone : "");
  const char* nfz = kNfzBranches[index % std::size(kNfzBranches)];
  table.Put(f.nfz, nfz);
  // Index 7 gives branch "07R" from 2020-08-01 (2019 + 7 % 3, month 1 + 7 % 12). Both sides are
  // wrapped in host::Value so that the blank date and the real one share a type.
  table.Put(f.nfz_from, *nfz ? host::Value(host::Date::FromYmd(2019 + static_cast<int>(index % 3),
                                                               1 + static_cast<int>(index % 12), 1))
                             : host::Value());
}

}  // namespace zyl::app

namespace zyl::app {
namespace {

// The neighbouring percentages of code 311 (100 and 99, 80 and 79, 60 and 59) are there to fall on
// both sides of a bound, so they should not be rounded or merged.
constexpr DemoAbsence kEmployeeAbsences[] = {
    {"331", "", 70, false},  {"331", "Utr", 60, false}, {"332", "", 75, false},
    {"331", "", 100, false}, {"332", "", 99, false},    {"333", "", 100, false},
    {"334", "", 100, false}, {"155", "", 0, false},     {"313", "", 80, false},
    {"314", "", 80, false},  {"311", "", 100, false},   {"311", "", 99, false},
    {"311", "", 80, false},  {"311", "", 79, false},    {"311", "", 60, false},
    {"311", "", 59, false},  {"319", "", 100, false},   {"319", "", 80, false},
    {"319", "", 60, false},  {"319", "", 0, false},     {"325", "", 80, false},
    {"327", "", 100, false}, {"321", "", 0, false},     {"999", "Zop", 0, false},
    {"322", "", 0, false},   {"121", "", 0, false},     {"122", "", 0, false},
    {"111", "", 0, false},   {"112", "", 0, false},     {"1ZP", "", 0, false},
    {"", "Utr", 0, false},   {"Dod", "Utr", 0, false},  {"Wcz", "Utr", 0, false},
    {"777", "Utr", 0, true}, {"", "Unz", 0, false},     {"", "Ipl", 0, false},
    {"", "Uop", 0, true},    {"", "Uop", 0, false},     {"", "Nnn", 0, false},
    {"", "Inu", 0, false},   {"888", "Xyz", 0, false},  {"", "Utr", 0, true},
};

// No entry is hourly here. WriteUz files the list by position, so its order decides which holder
// gets which case.
constexpr DemoAbsence kHolderAbsences[] = {
    {"331", "", 70, false},   {"332", "", 100, false}, {"333", "", 0, false},
    {"334", "", 0, false},    {"155", "", 0, false},   {"313", "", 70, false},
    {"314", "", 100, false},  {"311", "", 0, false},   {"319", "", 0, false},
    {"325", "", 0, false},    {"327", "", 0, false},   {"321", "", 0, false},
    {"999", "Zop", 0, false}, {"322", "", 0, false},   {"121", "", 0, false},
    {"122", "", 0, false},    {"111", "", 0, false},   {"112", "", 0, false},
    {"1ZP", "", 0, false},    {"", "Utr", 0, false},   {"Dod", "Utr", 0, false},
    {"Wcz", "Utr", 0, false}, {"", "Unz", 0, false},   {"", "Ipl", 0, false},
    {"", "Uop", 0, false},    {"", "Nnn", 0, false},   {"", "Inu", 0, false},
};

constexpr const char* kAbsenceMonths[] = {"202111", "202112", "202201", "202202",
                                          "202203", "202204", "202205", "202206"};

}  // namespace

std::span<const DemoAbsence> EmployeeAbsences() { return kEmployeeAbsences; }
std::span<const DemoAbsence> HolderAbsences() { return kHolderAbsences; }

// Wraps after eight months: index 9 gives "202112".
std::string AbsenceMonth(size_t index) { return kAbsenceMonths[index % std::size(kAbsenceMonths)]; }

}  // namespace zyl::app
