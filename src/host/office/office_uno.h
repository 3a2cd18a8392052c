#ifndef ZYL_HOST_OFFICE_UNO_H_
#define ZYL_HOST_OFFICE_UNO_H_

#include <memory>
#include <string>

#include "host/office/office_backend.h"

namespace zyl::host {

// Starts LibreOffice (program: soffice or a path to it) headless in a
// process group of its own and connects to it through the UNO bridge.
// nullptr when the program cannot be run or the office does not answer
// within timeout_ms. The backend ends the office when destroyed.
std::unique_ptr<OfficeBackend> StartLibreOffice(const std::string& program, int timeout_ms = 60000);

}  // namespace zyl::host

#endif  // ZYL_HOST_OFFICE_UNO_H_
