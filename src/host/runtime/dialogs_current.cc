// The host's dialog functions act on the dialogs of the current runtime;
// apart from dialogs.cc, so that the dialogs themselves know no runtime.
#include "host/runtime/dialogs.h"
#include "host/runtime/runtime.h"

namespace zyl::host {
namespace {

// Throws HostError when no runtime is current, so the wrappers below need a RuntimeScope alive;
// destroy() checks for one first.
Dialogs& Current() { return Runtime::Current().dialogs(); }

}  // namespace

int ALARM(std::string_view kind, std::string_view icon, std::string_view text, int width) {
  AlarmBox box{std::string(kind), std::string(icon), std::string(text), {}, width};
  return Current().Alarm(box);
}

int ALARM(std::string_view kind, std::string_view icon, std::string_view text,
          const std::vector<std::string>& buttons) {
  AlarmBox box{std::string(kind), std::string(icon), std::string(text), buttons, 0};
  return Current().Alarm(box);
}

WaitNotice& WaitNotice::operator=(WaitNotice&& other) noexcept {
  // Without this test, moving a notice onto itself would close it. Otherwise the notice held so
  // far is closed before the new id is taken, and the source is left with 0, so one object closes
  // each notice.
  if (this != &other) {
    destroy();
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void WaitNotice::destroy() {
  // The id is cleared before closing, so an explicit destroy() followed by the destructor closes
  // the notice once. Id 0 stands for no notice.
  const int id = std::exchange(id_, 0);
  if (id == 0 || !HasCurrentRuntime()) return;
  try {
    Current().CloseWait(id);
  } catch (...) {
    // Closing a notice runs while a tool unwinds; it must not end anything.
  }
}

WaitNotice ALARM_WAIT(std::string_view icon, std::string_view text) {
  AlarmBox box{"1", std::string(icon), std::string(text), {}, 0};
  return WaitNotice(Current().OpenWait(box));
}

void LICZNIK(int total, std::string_view title) { Current().ProgressStart(total, title); }

void LICZNIK(std::string_view label) {
  // The match is exact: "s" or an empty label counts as a step.
  if (label == "S") {
    Current().ProgressClose();
  } else {
    Current().ProgressStep(label);
  }
}

bool NIC() { return Current().InterruptRequested(); }

void SAFE_POINT() { Current().SafePoint(); }

std::string BELKA(std::string_view text) { return Current().StatusBar(text); }

bool WEZ_PLIK(std::string_view key, std::string_view title, std::string* path,
              const std::vector<std::pair<std::string, std::string>>& filters,
              std::string_view extension) {
  FileRequest request;
  request.key = std::string(key);
  request.title = std::string(title);
  request.proposed = path ? *path : std::string();
  request.filters = filters;
  request.extension = std::string(extension);
  // The choice lands in a local first, so a cancelled dialog leaves the caller's *path, which also
  // supplied the proposed name, as it was.
  std::string chosen;
  if (!Current().ChooseFile(request, &chosen)) return false;
  if (path) *path = chosen;
  return true;
}

std::string WEZ_MC(std::string_view proposed, std::string_view first, std::string_view last) {
  return Current().ChooseMonth(proposed, first, last);
}

}  // namespace zyl::host
