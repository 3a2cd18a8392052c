#ifndef ZYL_HOST_RUNTIME_RUNTIME_H_
#define ZYL_HOST_RUNTIME_RUNTIME_H_

#include <functional>
#include <memory>
#include <string>

#include "host/runtime/dialogs.h"
#include "host/runtime/services.h"
#include "host/runtime/settings.h"
#include "host/table/workspace.h"

namespace zyl::host {

// Everything the host holds for one run of a tool: the work areas, the
// settings arrays, the operator dialogs, the services (office, clock,
// limits) and the office the run started. The host library's functions
// (OPEN_P, ALARM, Qsys, ...) act on the current runtime, as the host's
// functions act on the host's globals.
class Runtime {
 public:
  // The host's program hands the runtime its dialogs (the terminal's, a
  // script's). REQUIRES: dialogs not null (HostError otherwise).
  Runtime(Settings settings, std::unique_ptr<Dialogs> dialogs, Services services = {});
  ~Runtime();  // ends the run's office
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Workspace& tables() { return tables_; }
  Settings& settings() { return settings_; }
  Dialogs& dialogs() { return *dialogs_; }
  Services& services() { return services_; }
  // Today by the run's clock; the tables' headers take the same date.
  Date Today() const { return DateOf(services_.clock); }

  // The spreadsheet layer's state for this run: nullptr until it keeps one.
  RunOffice* office() { return office_.get(); }
  void set_office(std::unique_ptr<RunOffice> office) { office_ = std::move(office); }
  // Ends the office the run started, if any (RunTool does it at the end of
  // every run); a failure to end it changes nothing the tool wrote.
  void EndOffice();
  // tl, the host's shared work array (cells from 1 as tl[i - 1]): the
  // host makes it once, with kTlCells cells, all NIL; tools overwrite cells
  // and never resize it.
  static constexpr size_t kTlCells = 200;
  Array& tl() { return tl_; }

  // The current runtime. With no RuntimeScope alive, throws HostError (a
  // fault of the caller, never of the data).
  static Runtime& Current();

 private:
  Settings settings_;
  std::unique_ptr<Dialogs> dialogs_;
  Services services_;
  std::unique_ptr<RunOffice> office_;
  Workspace tables_;
  Array tl_ = Array(kTlCells);
};

// True while a RuntimeScope is alive (so Runtime::Current() may be called).
bool HasCurrentRuntime();

// Makes a runtime current for its lifetime; scopes nest.
class RuntimeScope {
 public:
  explicit RuntimeScope(Runtime& runtime);
  ~RuntimeScope();
  RuntimeScope(const RuntimeScope&) = delete;
  RuntimeScope& operator=(const RuntimeScope&) = delete;

 private:
  Runtime* previous_;
};

// Shorthands on the current runtime.
Value& Qsys(int index);
Value& Qpl(int index);

enum class ToolOutcome { kCompleted = 0, kEndedEarly = 1, kError = 2 };

// The host runtime's error handler around one tool: runs tool (true = ran to
// its end) with runtime current. A HostError or any other exception is shown
// as an error box naming the fault; every table is closed and the run's
// office ended in every case, before the box shows.
// ToolInterrupted counts as an early end. The box is kind "3", icon "B";
// an exception other than HostError is prefixed "Błąd wykonania: ".
ToolOutcome RunTool(Runtime& runtime, const std::function<bool()>& tool);

}  // namespace zyl::host

#endif  // ZYL_HOST_RUNTIME_RUNTIME_H_
