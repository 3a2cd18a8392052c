#ifndef ZYL_HOST_LIB_CHECKS_H_
#define ZYL_HOST_LIB_CHECKS_H_

#include <string_view>

namespace zyl::host {

// Identifier checks with the official check digits. The raw field is given
// as stored: blanks and dashes are ignored, any other non-digit fails.
// mode is accepted as the host takes it (1: no message); no check shows one.

// PESEL: 11 digits, weights 1 3 7 9 1 3 7 9 1 3, and a real birth date.
bool PESEL_OK(std::string_view pesel, int mode = 1);
// NIP: 10 digits, weights 6 5 7 2 3 4 5 6 7, remainder 10 is invalid.
bool NIP_OK(std::string_view nip, int mode = 1);
// IBAN of a Polish account given in up to three parts joined in order
// (country letters optional; "PL" assumed): mod 97 equals 1.
bool IBAN_OK(std::string_view part1, std::string_view part2 = "", std::string_view part3 = "");

}  // namespace zyl::host

#endif  // ZYL_HOST_LIB_CHECKS_H_
