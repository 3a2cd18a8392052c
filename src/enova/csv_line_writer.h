#ifndef ZYL_ENOVA_CSV_LINE_WRITER_H_
#define ZYL_ENOVA_CSV_LINE_WRITER_H_

#include "host/base/value.h"
#include "host/lib/txt_file.h"

namespace zyl::enova {

// Writes one line of an enova CSV payroll list into file (made with
// TXT_FILE::Create): one field per cell, ";" between fields. The cells of
// inserted go just before the row cell numbered position (from 1); with
// fewer row cells than position they are left out. position NIL means 1000.
//
// Fields: a text is trimmed, empty gives an empty field, else its quotes are
// doubled and it is written in quotes in code page 1250; a date is
// "YYYY-MM-DD" in quotes, the empty date an empty field; a number is its
// host::SL text; a logical is true or false, unquoted. A NIL cell gives an
// empty field; an array or object cell throws HostError. Exactly one
// trailing ";" is removed, so a line whose last field is empty ends with ";".
// Errors of the file (HostError) go to the caller. The arrays are not changed.
void W_Y_PISZ_CSV(host::TXT_FILE& file, const host::Array& row, const host::Array& inserted,
                  const host::Value& position = host::Value());

}  // namespace zyl::enova

#endif  // ZYL_ENOVA_CSV_LINE_WRITER_H_
