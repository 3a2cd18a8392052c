#ifndef ZYL_SELECTION_SELECTION_H_
#define ZYL_SELECTION_SELECTION_H_

#include "host/base/value.h"

namespace zyl::selection {

// The month code that stands for "no cut-off month".
inline constexpr const char kNoCutoffMonth[] = "190001";

// The selection's notices; the counts follow the "=".
inline constexpr const char kDuplicatesNotice[] =
    "Uwaga! W bazie wystepuja identyczni pracownicy;W enovie lub R2 wykonaj kojarzenie!;Ilosc=";
inline constexpr const char kMergedNotice[] = "Ilość posklejanych zleceniobiorców=";

// USTAL_TABLICE_PRACOWNIKOW: the person list of the chosen firm, an array of
// KVO_PRC records in selection order (possibly empty). cutoff_month: a month
// code, NIL for "190001"; first_number: NIL for 1. Opens and closes pp, up,
// ph, uw, ug, uz and um (closed again also when a table error throws
// HostError); shows the duplicates and merge notices.
//
// Persons get the numbers first_number, first_number + 1, ... as texts of at
// least four digits ("0101"); past 9999 the number widens ("10000") so that
// no two persons share one. A record found by the key link keeps the holder
// numbers already in its tu and gains the new one; its lpp_u takes the
// newest. tu never holds a number twice.
host::ArrayRef USTAL_TABLICE_PRACOWNIKOW(const host::Value& cutoff_month = host::Value(),
                                         const host::Value& first_number = host::Value());

// W_Y_SZUKAJ: the position (from 1) of the first record of list matching
// person, 0 when none. by_key true: by lpp_p, then lpp_u; false: by identity
// (Pesel, else Nip, else Tin), over records with an lpp_u only when
// holders_only is true (NIL counts as false).
int W_Y_SZUKAJ(const host::Array& list, const host::ObjectRef& person, bool by_key,
               const host::Value& holders_only = host::Value());

}  // namespace zyl::selection

#endif  // ZYL_SELECTION_SELECTION_H_
