#ifndef ZYL_HOST_LIB_TEXTS_H_
#define ZYL_HOST_LIB_TEXTS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/string_helpers.h"

namespace zyl::host {

// The host library's text functions, named as the host names them. Texts
// are UTF-8.

// SL: the number as text without leading blanks. With decimals given, that
// many decimals (rounded half away from zero); without, the shortest text
// that reads back as the number, at most 10 decimals and no trailing zeros
// ("12.5", "3", "-0.01"). "." is the decimal point; a result that rounds to
// zero has no sign ("0", "0.00"). Rounding works on the number's shortest
// decimal text, so 2.675 gives "2.68". NaN and infinities have no text: they
// throw HostError, so none reaches a file.
std::string SL(double number);
// SL(number) appended to out.
void AppendSL(double number, std::string* out);
std::string SL(double number, int decimals);

// PL_1: a name as the host exports it: trimmed, inner runs of blanks made
// one, each word capitalised ("KOWALSKA-NOWAK" -> "Kowalska-Nowak"; any
// character but a letter or digit starts a word, so "O'BRIEN" -> "O'Brien"
// and a nickname in quotes keeps its capital). family_name is accepted as the host
// takes it and changes nothing here.
std::string PL_1(std::string_view name, bool family_name = false);

// ONLY_NUM: the digits of the text, in order.
std::string ONLY_NUM(std::string_view text);

// TO_OEM: the text in the OEM code page. Inside the program every text is
// UTF-8, so this is the identity; it stays so the callers read as the host's.
std::string TO_OEM(std::string_view text);

// USUN_SPACJE: the text with leading and trailing blanks removed and every
// inner run of blanks (and tabs) made one blank.
std::string USUN_SPACJE(std::string_view text);

// TOKEN: the n-th (from 1) part of text between separators (each character
// of separators separates; two separators in a row hold an empty part); ""
// past the last part and for n < 1.
std::string TOKEN(std::string_view text, std::string_view separators, int n);

// NRD_NRM: house and flat numbers, trimmed, as one text: "12/3", or "12"
// without a flat.
std::string NRD_NRM(std::string_view house, std::string_view flat);
// NRD_NRM of two numbers (a working-time fraction): SL of each, joined by
// "/" ("1/1", "1/2"; "0/0" for an unset fraction).
std::string NRD_NRM(double numerator, double denominator);

// OCZYSC_STRINGA: the text trimmed with inner runs of blanks made one
// (USUN_SPACJE), upper-cased as well when upper is true; so two job titles
// that differ only in spacing (or, with upper, in letter case) clean alike.
std::string OCZYSC_STRINGA(std::string_view text, bool upper);

// NORM_WIN_NAME: always one safe file name: no path separator, no "..", no
// character Windows forbids (\ / : * ? " < > |) or control character, no
// leading or trailing blanks or dots, never empty ("_" at least). Forbidden
// characters and invalid UTF-8 bytes become "_", runs of dots one dot; a
// reserved Windows device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9, any
// case, with or without extension) gets "_" after it ("con.txt" ->
// "con_.txt"). At most 200 bytes, cut on a character.
std::string NORM_WIN_NAME(std::string_view text);

// ROUND2: rounded as money, to 2 decimals, half away from zero (as SL does).
double ROUND2(double amount);
// ROUND2 to `decimals` places (0: whole units), half away from zero on the
// amount's decimal text as SL rounds (3000 * 400 / 3050 gives 393).
double ROUND2(double amount, int decimals);

}  // namespace zyl::host

#endif  // ZYL_HOST_LIB_TEXTS_H_
