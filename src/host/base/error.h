#ifndef ZYL_HOST_BASE_ERROR_H_
#define ZYL_HOST_BASE_ERROR_H_

#include <stdexcept>
#include <string>

namespace zyl::host {

// A runtime error that ends the tool: a damaged or missing table, a missing
// field, a file that cannot be read or written. The message is the
// operator's text (Polish) and names the file and the fault. Expected
// outcomes (a seek miss, a cancel, an empty result) are return values, never
// a HostError. One catch at the tool boundary (runtime.h, RunTool) plays the
// host runtime's error handler.
class HostError : public std::runtime_error {
 public:
  explicit HostError(const std::string& message) : std::runtime_error(message) {}
};

// Thrown by the dialogs when the operator ends the tool (a second Ctrl-C).
// The tool boundary treats it as an early end, not as an error.
class ToolInterrupted : public std::runtime_error {
 public:
  ToolInterrupted() : std::runtime_error("przerwano") {}
};

// Thrown by a module's adapter when its tool ended after an error box of its
// own: the tool boundary counts the run as an error and shows nothing more.
class ToolErrorShown : public std::runtime_error {
 public:
  ToolErrorShown() : std::runtime_error("błąd zgłoszony przez narzędzie") {}
};

}  // namespace zyl::host

#endif  // ZYL_HOST_BASE_ERROR_H_
