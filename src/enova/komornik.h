#ifndef ZYL_ENOVA_KOMORNIK_H_
#define ZYL_ENOVA_KOMORNIK_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "host/base/value.h"

namespace zyl::enova {

// Writes output_folder + "01 komornik.xls": sheet "Komornik" with every
// creditor of palk (p_alk.dbf of the firm folder Qsys[1]) in record order,
// and sheet "Zajęcia wynagrodzenia" with the garnishments of palu
// (p_alu.dbf, order "ppp") of each person of persons with ok set and an
// employee number, in list order. false (after the error box) when the
// office cannot be started, true otherwise. HostError when a table cannot
// be read or the workbook cannot be written (no workbook is left then).
bool MAKE_ENOVA_KOMORNIK(const host::Array& persons, std::string_view output_folder);

// The creditor code of a palk record number: "K" and at least three digits
// ("K007"; "K1234" past 999).
std::string CreditorCode(uint32_t recno);

// The account form of a bank account: "PL-" + the first two digits + "-" +
// the other digits; "" when the text holds no digit.
std::string AccountForm(std::string_view konto);

}  // namespace zyl::enova

#endif  // ZYL_ENOVA_KOMORNIK_H_
