/*
 * Brackets one spreadsheet step: the first function obtains the application and its process id,
 * and the second quits the application and hands that id back.
 */
#include "host/office/office_step.h"

#include <utility>

#include "host/runtime/dialogs.h"
#include "host/runtime/pause.h"

namespace zyl::host {

std::unique_ptr<Application> StartExcel(long* pid, OfficeWindow window) {
  std::unique_ptr<Application> app = Application::Create();
  if (!app) {
    ALARM("3", "B", kNoExcel, 20);
    return nullptr;
  }
  if (window == OfficeWindow::kHidden) {
    app->set_displayAlerts(false);
    app->set_visible(false);
  } else {
    app->set_visible(true);
  }
  *pid = GETPROCESSIDFROMWINDOW(app->hwnd());
  return app;
}

void EndExcel(std::unique_ptr<Application> app, long pid, int pause_hundredths) {
  app->quit();
  if (pause_hundredths > 0) PAUSE(pause_hundredths);
  app->destroy();
  app.reset();
  // A pid of 0 means no process is known for the window, so nothing is ended.
  if (pid != 0) KILLPROCESS(pid);
}

}  // namespace zyl::host
