#ifndef ZYL_DUNO_PERSON_MATCHING_H_
#define ZYL_DUNO_PERSON_MATCHING_H_

#include <string>

#include "host/base/value.h"

namespace zyl::host {
class KVO_XLS;
}

namespace zyl::duno {

// The persons of the person workbook, found by PESEL among the firm's
// employees (pp) and contract holders (up).
struct Matching {
  // KVO_PRC records in row order: nr (the number of column 2, as a number),
  // nazwisko, imie, pesel as read, lpp_p, lpp_u, do_kiedy and ok set.
  host::Array persons;
  // Employee records whose PESEL found a person (each one counts).
  int matched_employee_records = 0;
};

// Reads the persons from the workbook at path on xls, matches them, writes
// the status column (8) of every person row, saves and closes the workbook
// and shows the count box when someone was not found. False when the
// workbook could not be opened (xls showed why; no table was opened).
bool MatchPersons(host::KVO_XLS& xls, const std::string& path, Matching* out);

// The status text of a person not found.
inline constexpr const char* kNotFound = "Brak pracownika w Zyl";

}  // namespace zyl::duno

#endif  // ZYL_DUNO_PERSON_MATCHING_H_
