#ifndef ZYL_ENOVA_SZKOLA_H_
#define ZYL_ENOVA_SZKOLA_H_

#include <string>
#include <string_view>

#include "enova/sheet_frame.h"
#include "host/base/value.h"

namespace zyl::enova {

// The education history sheet ("13 Historia wykształcenia"): one row per
// employee of persons with ok set whose education code pp.p114 names one of
// the nine schools of the education table. Returns the column array, always
// whole. HostError when a table cannot be read.
ColumnArray MAKE_ENOVA_SZKOLA(const host::Array& persons);

// The education code of p114: the number the text holds (leading blanks
// ignored, 0 without one) as two digits ("7" and " 07" give "07").
std::string EducationCode(std::string_view p114);

}  // namespace zyl::enova

#endif  // ZYL_ENOVA_SZKOLA_H_
