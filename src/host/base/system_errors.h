#ifndef ZYL_HOST_BASE_SYSTEM_ERRORS_H_
#define ZYL_HOST_BASE_SYSTEM_ERRORS_H_

#include <string>
#include <system_error>

namespace zyl::host {

// The system's reason for a failed call, as the end of an operator's message
// ("Nie można otworzyć pliku X: nie ma takiego pliku ani folderu"): Polish
// for the errors a file operation meets, the system's own text with its
// number for the rest.
std::string SystemErrorText(int error);
std::string SystemErrorText(const std::error_code& error);

}  // namespace zyl::host

#endif  // ZYL_HOST_BASE_SYSTEM_ERRORS_H_
