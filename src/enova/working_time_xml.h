#ifndef ZYL_ENOVA_WORKING_TIME_XML_H_
#define ZYL_ENOVA_WORKING_TIME_XML_H_

#include <string>

#include "host/base/value.h"

namespace zyl::enova {

// The paths MAKE_ENOVA_NORMA_CZASU_XML and MAKE_ENOVA_CZAS_PRACY_XML return.
struct WorkingTimeFiles {
  std::string norm;
  std::string worked;
};

// Both working-time files from one month walk: each employee-month is
// computed once for the two. Each file holds what its own builder writes
// and tl is left as the two builders, norm file first, leave it. A missing
// or damaged table, or a file that cannot be written, throws HostError and
// leaves neither work file.
WorkingTimeFiles WriteWorkingTimeFiles(const host::Array& persons);

}  // namespace zyl::enova

#endif  // ZYL_ENOVA_WORKING_TIME_XML_H_
