#ifndef ZYL_APP_DEMO_TABLES_SHEET_CASES_H_
#define ZYL_APP_DEMO_TABLES_SHEET_CASES_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "app/demo/people.h"
#include "app/demo/tables/demo_table.h"
#include "host/table/table.h"

namespace zyl::app {

// The cases of the enova sheets, spread over the demo's persons by their
// place in the register, so that every rule of a sheet meets a record.

// A registered address; streets and towns with Polish letters, one street
// longer than the sheets' 20 characters.
struct DemoAddress {
  const char* voivodeship;
  const char* commune;
  const char* street;
  const char* town;
  const char* postal_code;
  const char* post_office;
  const char* county;
};
const DemoAddress& AddressOf(size_t index);

// How an employee's disability and pension right are held.
enum class DisabilityCase {
  kSeveralPeriods,      // psnp: three periods, the last open
  kLastDegreeZero,      // psnp: a degree, then degree 0; and a pem record
  kPeriodWithoutDates,  // psnp: one period with neither date
  kPemWithoutDate,      // pem: one record with an empty date
  kRegisterLight,       // pp: p64 1 from p116 to p117, p39 pension right "1"
  kRegisterPension,     // pp: p64 0, p39 pension right "2"
  kRegisterOpen,        // pp: p64 3 from p116, blank p117, blank pension digit
  kNone,                // nothing: no row
};
DisabilityCase DisabilityCaseOf(size_t index);

// The tax-office number of a person: shared offices, office 0, an office
// usa lacks (kMissingOffice) and the one whose code is 0000.
int OfficeOf(size_t index, bool holder);
inline constexpr int kMissingOffice = 9;

// An account in the three stored parts. kind 0: valid, with blanks between
// the groups; 1: a check digit wrong; 2: empty.
struct DemoAccount {
  std::string part1, part2, part3;
};
DemoAccount MakeAccount(uint64_t seed, int kind);
// The kind of account of a register's index-th person.
int AccountKindOf(size_t index);

// Writes a person's address, phone and NFZ branch into the register's
// fields, named in the order of DemoAddress then house, flat, phone, NFZ
// code and date.
struct AddressFields {
  const char* voivodeship;
  const char* commune;
  const char* street;
  const char* town;
  const char* postal_code;
  const char* post_office;
  const char* county;
  const char* house;
  const char* flat;
  const char* phone;
  const char* nfz;
  const char* nfz_from;
};
void PutAddress(size_t index, uint64_t seed, const AddressFields& fields, DemoTable& table);

}  // namespace zyl::app

namespace zyl::app {

// One absence as the absence sheet's mapping sees it.
struct DemoAbsence {
  const char* tzus;
  const char* tzyl;
  double procent;
  bool hourly;  // pn only: no days, hours set
};
// The employees' absences: every step of the mapping, the percentage
// bounds, hourly records, holidays with their sub-codes, one record no step
// names. Spread over the employees in order, several months each.
std::span<const DemoAbsence> EmployeeAbsences();
// The holders' absences: every step of their column, and "Zop" (no row).
std::span<const DemoAbsence> HolderAbsences();

// The month code of a date within the demo's absences: from 202111 to
// 202206, so some lie before the configuration's RMC_ABS (202201).
std::string AbsenceMonth(size_t index);

}  // namespace zyl::app

#endif  // ZYL_APP_DEMO_TABLES_SHEET_CASES_H_
