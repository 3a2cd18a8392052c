#include "host/runtime/runtime.h"

#include <vector>

#include "host/base/commit_run.h"
#include "host/base/error.h"

namespace zyl::host {
namespace {

// The host runs one tool at a time on one thread.
Runtime* g_current = nullptr;

void ShowError(Runtime& runtime, const std::string& message) {
  AlarmBox box;
  box.kind = "3";
  box.icon = "B";
  box.text = message;
  box.width = 200;
  try {
    runtime.dialogs().Alarm(box);
  } catch (...) {
    // The operator ended the tool at the error box: the outcome stands.
  }
}

}  // namespace

Runtime::Runtime(Settings settings, std::unique_ptr<Dialogs> dialogs, Services services)
    : settings_(std::move(settings)),
      dialogs_(std::move(dialogs)),
      services_(std::move(services)),
      tables_([this] { return Today(); }) {
  if (!dialogs_) throw HostError("Środowisko hosta bez okien dialogowych");
}

Runtime::~Runtime() {
  EndOffice();
  if (g_current == this) g_current = nullptr;
}

void Runtime::EndOffice() {
  if (!office_) return;
  try {
    office_->End();
  } catch (...) {
    // An office that fails to end changes nothing the run wrote.
  }
}

Runtime& Runtime::Current() {
  if (g_current == nullptr) throw HostError("Brak bieżącego środowiska hosta (RuntimeScope)");
  return *g_current;
}

bool HasCurrentRuntime() { return g_current != nullptr; }

RuntimeScope::RuntimeScope(Runtime& runtime) : previous_(g_current) { g_current = &runtime; }

RuntimeScope::~RuntimeScope() { g_current = previous_; }

Value& Qsys(int index) { return Runtime::Current().settings().Qsys(index); }
Value& Qpl(int index) { return Runtime::Current().settings().Qpl(index); }

ToolOutcome RunTool(Runtime& runtime, const std::function<bool()>& tool) {
  RuntimeScope scope(runtime);
  BeginCommitRun();
  ToolOutcome outcome = ToolOutcome::kError;
  std::string error;
  try {
    outcome = tool() ? ToolOutcome::kCompleted : ToolOutcome::kEndedEarly;
  } catch (const ToolErrorShown&) {
    outcome = ToolOutcome::kError;
  } catch (const ToolInterrupted&) {
    outcome = ToolOutcome::kEndedEarly;
  } catch (const HostError& e) {
    error = e.what();
  } catch (const std::exception& e) {
    error = std::string("Błąd wykonania: ") + e.what();
  } catch (...) {
    error = "Błąd wykonania: nieznany błąd";
  }
  // What the run delivered is durable before it says how it ended.
  try {
    FlushCommittedFolders();
  } catch (const std::exception& e) {
    if (error.empty()) error = e.what();
  }
  // Tables first, so no file stays held while the operator reads the box.
  try {
    runtime.tables().CloseAll();
  } catch (const std::exception& e) {
    if (error.empty()) error = e.what();
    outcome = ToolOutcome::kError;
  }
  // The run's office ends with the run, whatever the tool left open.
  runtime.EndOffice();
  if (!error.empty()) {
    outcome = ToolOutcome::kError;
    ShowError(runtime, error);
  }
  return outcome;
}

}  // namespace zyl::host
