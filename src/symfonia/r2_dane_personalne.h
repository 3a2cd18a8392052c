#ifndef ZYL_SYMFONIA_R2_DANE_PERSONALNE_H_
#define ZYL_SYMFONIA_R2_DANE_PERSONALNE_H_

#include <string_view>

#include "host/base/value.h"

namespace zyl::symfonia {

// The file's name in the output folder.
inline constexpr const char kR2PersonalFile[] = "R2_dane_personalne.csv";

// R2_DANE_PERSONALNE: writes folder + "R2_dane_personalne.csv" (folder ends
// with its separator), code page 1250, CRLF lines: the header line and one
// line of 24 ";"-separated fields for every KVO_PRC record of list whose ok
// is true, in list order. An employee (lpp_p not empty) is read from pp,
// anyone else from up by lpp_u; a number not found gives a line of blank
// table fields. Opens pp and up and closes them again, also on an error.
// Returns true. The file is written under a temporary name and takes its
// name only when complete: on an error (HostError from the tables or the
// file) no partial file is left and an older file of that name stays as it
// was.
bool R2_DANE_PERSONALNE(const host::Array& list, std::string_view folder);

}  // namespace zyl::symfonia

#endif  // ZYL_SYMFONIA_R2_DANE_PERSONALNE_H_
