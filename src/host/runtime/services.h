#ifndef ZYL_HOST_RUNTIME_SERVICES_H_
#define ZYL_HOST_RUNTIME_SERVICES_H_

#include <functional>
#include <memory>

#include "host/base/clock.h"

namespace zyl::host {

class OfficeBackend;  // the spreadsheet layer's server
// Starts one spreadsheet server; nullptr when none can be started.
using OfficeFactory = std::function<std::unique_ptr<OfficeBackend>()>;

// What a run is built with besides its settings and dialogs. An empty
// member takes the real thing, so a tool's own program leaves them all
// empty; tests, benchmarks and the demo generator put theirs in.
struct Services {
  OfficeFactory office;   // empty: LibreOffice, the settings' office_program
  Clock clock;            // empty: the system's date
  int workbook_rows = 0;  // rows a spreadsheet file may take; 0: its format's own
};

// What the spreadsheet layer keeps for a run (the office it started, its
// windows). The runtime owns it, so it ends with the run.
class RunOffice {
 public:
  virtual ~RunOffice() = default;
  // Ends the started office, if any; the office starts again on demand.
  virtual void End() = 0;
};

}  // namespace zyl::host

#endif  // ZYL_HOST_RUNTIME_SERVICES_H_
