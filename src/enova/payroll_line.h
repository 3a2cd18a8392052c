#ifndef ZYL_ENOVA_PAYROLL_LINE_H_
#define ZYL_ENOVA_PAYROLL_LINE_H_

#include <array>
#include <span>
#include <string>

#include "host/base/near_zero.h"
#include "host/base/value.h"
#include "host/lib/txt_file.h"

namespace zyl::enova {

// One line of an enova payroll list as its two parts: the main part and the
// 14 cells (PPK, under-26 and tax-advance columns) written before main cell
// 35. CSV columns 1-34 are main cells 1-34, columns 35-48 the inserted
// cells, columns 49 on main cells 35 on.
// The first 49 header texts of both payroll lists (CSV columns 1 to 49, up
// to "Elementy"); each list follows them with its own.
inline constexpr int kSharedPayrollHeaders = 49;
inline constexpr std::array<const char*, kSharedPayrollHeaders> kPayrollHeaders = {
    "Kod",
    "Nazwisko i imię",
    "Lista płac",
    "Kod Wydziału",
    "Okres wypłaty od",
    "Okres wypłaty do",
    "Data wypłaty",
    "Data ZUS",
    "Tytuł ubezpieczenia",
    "Do wypłaty",
    "Koszty uzyskania",
    "Przychód Koszty 50%",
    "Podst. Koszty 50%",
    "Koszty uzyskania 50%",
    "Ulga podatkowa",
    "Zaliczka pod.",
    "Zaliczka pod.US",
    "Podst. Emer. Rent.",
    "Podst. Chor.",
    "Podst. Wyp.",
    "Podst. Kasa Chorych",
    "Podstawa FP. FGSP",
    "Fund. Emer. (prac.)",
    "Fund. Emer. (firma)",
    "Fund. Rent. (prac.)",
    "Fund. Rent. (firma)",
    "Fund. Chorobowy",
    "Fund. Wypadkowy",
    "Kasa chor. odl.",
    "Kasa chor. nieodlicz",
    "Fundusz pracy",
    "Fundusz gwar.ŚP",
    "Podstawa FEP",
    "Fundusz EP",
    "PODSTAWA PPK",
    "PODST. PRACODAWCY PPK",
    "PODST. PRACOWNIKA PPK",
    "DOD. PRACODAWCY PPK",
    "DOD. PRACOWNIKA PPK",
    "Przychód 26",
    "Zus 26",
    "ZALICZKA POD.PL",
    "ZALICZKA POD.PL KOREKTA",
    "ZALICZKA POD.PL DOPŁATA",
    "ZANIECHANIE PODATKU",
    "PRZYCHÓD DUŻA RODZINA",
    "PRZYCHÓD EMERYT",
    "PRZYCHÓD ZAGRANICA",
    "Elementy",
};

class PayrollLine {
 public:
  static constexpr int kInsertAt = 35;
  static constexpr int kInserted = 14;
  static constexpr int kFirstBlanked = 18;  // main cells blanked when zero

  explicit PayrollLine(int main_cells);

  // Every main cell := main_value, every inserted cell := inserted_value.
  void Reset(const host::Value& main_value, const host::Value& inserted_value);

  // The cell of CSV column (from 1). REQUIRES: 1 <= column <= Columns().
  host::Value& Column(int column);
  // Main cell n and inserted cell n, from 1.
  host::Value& Main(int n) { return main_[n - 1]; }
  const host::Value& Main(int n) const { return main_[n - 1]; }
  host::Value& Inserted(int n) { return inserted_[n - 1]; }
  int MainCells() const { return static_cast<int>(main_.size()); }
  int Columns() const { return MainCells() + kInserted; }

  // A number of a main cell from `from` to the last whose absolute value is
  // below 0.000001 becomes NIL: a zero there is an empty field. (NIL, not
  // the empty text: the cell turns back into a number on the next Reset
  // without building and freeing a text; both read as "" and 0.)
  void BlankZeros(int from = kFirstBlanked);

  // The line through W_Y_PISZ_CSV, the inserted part before main cell 35.
  void Write(host::TXT_FILE& file) const;

  host::Array& main() { return main_; }
  host::Array& inserted() { return inserted_; }

 private:
  host::Array main_;
  host::Array inserted_;
};

// The host's set and zero tests, as the payroll rules name them.
using host::IsSet;
using host::NearZero;

}  // namespace zyl::enova

#endif  // ZYL_ENOVA_PAYROLL_LINE_H_
