#ifndef ZYL_ENOVA_ABSENCJA_H_
#define ZYL_ENOVA_ABSENCJA_H_

#include <string_view>

#include "enova/sheet_frame.h"
#include "host/base/value.h"

namespace zyl::enova {

// The absence sheet ("16 Nieobecności"): one row per absence that the
// absence mapping names, from pn for a person with an employee number, else
// from uz for each holder number of tu in order, skipping records of a
// month code below first_month (compared as texts; "" skips nothing).
// Returns the column array, always whole. HostError when a table cannot be
// read.
ColumnArray MAKE_ENOVA_ABSENCJA(const host::Array& persons, std::string_view first_month);

// The cells the absence mapping sets for one record.
struct AbsenceNames {
  std::string definition;      // column 4; "" when the mapping names nothing
  std::string sick_reason;     // 7
  std::string holiday_reason;  // 8
  std::string settlement;      // 9
  bool hospital = false;       // 12 "True"
};

// The absence mapping: tzus and tzyl compared whole (trailing blanks aside),
// the first step that holds decides. holder: the holders' column; hourly:
// the record is an hourly absence (employees only).
AbsenceNames MapAbsence(std::string_view tzus, std::string_view tzyl, double procent, bool holder,
                        bool hourly);

}  // namespace zyl::enova

#endif  // ZYL_ENOVA_ABSENCJA_H_
