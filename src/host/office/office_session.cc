// The run's office: started on the first Application of a run (or earlier,
// by StartExcelEarly) and shared by every later one, since starting an
// office costs one to two seconds. The runtime owns it, so it ends with the
// run.
#include <map>
#include <memory>
#include <string>

#include "host/base/error.h"
#include "host/office/office.h"
#include "host/office/office_process.h"
#include "host/office/office_step.h"
#include "host/office/office_uno.h"
#include "host/runtime/runtime.h"
#include "host/runtime/settings.h"

namespace zyl::host {
namespace {

class StartedOffice : public RunOffice {
 public:
  void End() override {
    std::unique_ptr<OfficeProcess> not_connected = std::move(starting);
    if (not_connected) not_connected->End();
    std::shared_ptr<OfficeBackend> ending = std::move(backend);
    backend.reset();
    if (ending) ending->Shutdown();
  }

  std::unique_ptr<OfficeProcess> starting;  // started early, not yet connected
  std::shared_ptr<OfficeBackend> backend;
  std::map<long, long> windows;  // hwnd -> process id
  long last_hwnd = 0x10000;
};

StartedOffice& State() {
  Runtime& run = Runtime::Current();
  if (run.office() == nullptr) run.set_office(std::make_unique<StartedOffice>());
  auto* state = dynamic_cast<StartedOffice*>(run.office());
  if (state == nullptr) throw HostError("Środowisko hosta z obcym stanem arkusza");
  return *state;
}

// Ends the current run's office at process exit (a run that never came
// back), so no server outlives the tool.
struct EndAtExit {
  ~EndAtExit() {
    if (HasCurrentRuntime()) Runtime::Current().EndOffice();
  }
};

// Made after the bridge's own statics (the launch makes them), so it runs
// before they go.
void EndOfficeAtExit() { static EndAtExit end_at_exit; }

std::string OfficeProgram() {
  return Runtime::Current().settings().Tool("office_program", "soffice");
}

std::unique_ptr<OfficeBackend> StartOffice(StartedOffice& state) {
  Runtime& run = Runtime::Current();
  if (run.services().office) return run.services().office();
  std::unique_ptr<OfficeProcess> early = std::move(state.starting);
  std::unique_ptr<OfficeBackend> office;
  if (early && early->Running()) {
    office = ConnectLibreOffice(std::move(early));
  } else {
    // Gone before the step (or never started): started now, as without it.
    if (early) early->End();
    office = StartLibreOffice(OfficeProgram());
  }
  if (office) EndOfficeAtExit();
  return office;
}

std::shared_ptr<OfficeBackend> OfficeForRun() {
  StartedOffice& state = State();
  if (state.backend && !state.backend->Alive()) state.End();
  if (!state.backend) {
    std::unique_ptr<OfficeBackend> started = StartOffice(state);
    if (!started) return nullptr;
    state.backend = std::move(started);
  }
  return state.backend;
}

}  // namespace

std::unique_ptr<Application> Application::Create() {
  std::shared_ptr<OfficeBackend> backend = OfficeForRun();
  if (!backend) return nullptr;
  return std::make_unique<Application>(std::move(backend));
}

Application::Application(std::shared_ptr<OfficeBackend> backend)
    : backend_(std::move(backend)), workbooks_(std::make_unique<Workbooks>(backend_.get())) {
  StartedOffice& state = State();
  hwnd_ = ++state.last_hwnd;
  state.windows[hwnd_] = backend_->ProcessId();
}

long GETPROCESSIDFROMWINDOW(long hwnd) {
  if (!HasCurrentRuntime()) return 0;  // no run, no window of one
  const auto& windows = State().windows;
  auto it = windows.find(hwnd);
  return it == windows.end() ? 0 : it->second;
}

bool KILLPROCESS(long pid) {
  if (pid <= 0) return false;
  if (!HasCurrentRuntime()) return EndStartedProcessGroup(pid);
  StartedOffice& state = State();
  if (state.backend && state.backend->ProcessId() == pid) {
    // The run's later steps use the same office; it ends with the run.
    if (!state.backend->Alive()) state.End();
    return true;
  }
  return EndStartedProcessGroup(pid);
}

void StartExcelEarly() {
  if (!HasCurrentRuntime() || Runtime::Current().services().office) return;
  StartedOffice& state = State();
  if (state.starting || (state.backend && state.backend->Alive())) return;
  state.starting = LaunchLibreOffice(OfficeProgram());
  if (state.starting) EndOfficeAtExit();
}

void EndRunOffice() {
  if (HasCurrentRuntime()) Runtime::Current().EndOffice();
}

}  // namespace zyl::host
