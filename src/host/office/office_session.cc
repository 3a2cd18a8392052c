// The run's office: started on the first Application of a run and shared by
// every later one, since starting an office costs one to two seconds.
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "host/office/office.h"
#include "host/office/office_process.h"
#include "host/office/office_uno.h"
#include "host/runtime.h"
#include "host/settings.h"

namespace zyl::host {
namespace {

struct RunOffice {
  const Runtime* owner = nullptr;
  std::shared_ptr<OfficeBackend> backend;
  OfficeFactory factory;         // empty: LibreOffice
  std::map<long, long> windows;  // hwnd -> process id
  long last_hwnd = 0x10000;
};

RunOffice& State() {
  static auto* state = new RunOffice;
  return *state;
}

// Ends the office at process exit, so no server outlives the tool.
struct EndAtExit {
  ~EndAtExit() { EndRunOffice(); }
};

std::unique_ptr<OfficeBackend> StartOffice() {
  RunOffice& state = State();
  if (state.factory) return state.factory();
  const std::string program = Runtime::Current().settings().Tool("office_program", "soffice");
  std::unique_ptr<OfficeBackend> office = StartLibreOffice(program);
  // Made after the bridge's own statics, so it runs before they go.
  if (office) static EndAtExit end_at_exit;
  return office;
}

std::shared_ptr<OfficeBackend> OfficeForRun() {
  // The run's office ends with the run.
  static const bool hooked = (AddEndOfRunHook([] { EndRunOffice(); }), true);
  (void)hooked;
  RunOffice& state = State();
  const Runtime* run = &Runtime::Current();
  if (state.backend && (state.owner != run || !state.backend->Alive())) EndRunOffice();
  if (!state.backend) {
    std::unique_ptr<OfficeBackend> started = StartOffice();
    if (!started) return nullptr;
    state.backend = std::move(started);
    state.owner = run;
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
  RunOffice& state = State();
  hwnd_ = ++state.last_hwnd;
  state.windows[hwnd_] = backend_->ProcessId();
}

long GETPROCESSIDFROMWINDOW(long hwnd) {
  const auto& windows = State().windows;
  auto it = windows.find(hwnd);
  return it == windows.end() ? 0 : it->second;
}

bool KILLPROCESS(long pid) {
  if (pid <= 0) return false;
  RunOffice& state = State();
  if (state.backend && state.backend->ProcessId() == pid) {
    // The run's later steps use the same office; it ends with the run.
    if (!state.backend->Alive()) EndRunOffice();
    return true;
  }
  return EndStartedProcessGroup(pid);
}

void PAUSE(int hundredths) {
  if (hundredths <= 0) return;
  if (!Runtime::Current().settings().Flag("office_pause", false)) return;
  std::this_thread::sleep_for(std::chrono::milliseconds(10L * hundredths));
}

void EndRunOffice() {
  RunOffice& state = State();
  std::shared_ptr<OfficeBackend> backend = std::move(state.backend);
  state.backend.reset();
  state.owner = nullptr;
  if (backend) backend->Shutdown();
}

void SetOfficeFactoryForTests(OfficeFactory factory) {
  EndRunOffice();
  State().factory = std::move(factory);
}

}  // namespace zyl::host
