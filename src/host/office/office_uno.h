#ifndef ZYL_HOST_OFFICE_UNO_H_
#define ZYL_HOST_OFFICE_UNO_H_

#include <memory>
#include <string>

#include "host/office/office_backend.h"
#include "host/office/office_process.h"

namespace zyl::host {

// Starts LibreOffice (program: soffice or a path to it) headless in a
// process group of its own and connects to it through the UNO bridge.
// nullptr when the program cannot be run or the office does not answer
// within timeout_ms. The backend ends the office when destroyed.
std::unique_ptr<OfficeBackend> StartLibreOffice(const std::string& program, int timeout_ms = 60000);

// The two halves of StartLibreOffice, for a run that starts its office
// before it needs it: the office's process, left to come up on its own
// (nullptr when the program cannot be run)...
std::unique_ptr<OfficeProcess> LaunchLibreOffice(const std::string& program);
// ...and the connection to it, waiting at most timeout_ms for what is left
// of its start. nullptr, the process ended, when it does not answer.
std::unique_ptr<OfficeBackend> ConnectLibreOffice(std::unique_ptr<OfficeProcess> process,
                                                  int timeout_ms = 60000);

}  // namespace zyl::host

#endif  // ZYL_HOST_OFFICE_UNO_H_
