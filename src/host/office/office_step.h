#ifndef ZYL_HOST_OFFICE_OFFICE_STEP_H_
#define ZYL_HOST_OFFICE_OFFICE_STEP_H_

#include <memory>

#include "host/office/office.h"

namespace zyl::host {

// The operator's message when the spreadsheet office cannot be started.
inline constexpr const char* kNoExcel =
    "Brak zainstalowanej aplikacji Excel!;Eksport danych nie jest możliwy";

// How a step shows its office: the enova steps work unseen, with alerts off;
// the CDN workbook is filled in a visible office (alerts left as they are).
enum class OfficeWindow { kHidden, kVisible };

// For a tool that will reach a spreadsheet step, called once the run is
// known to go on: starts the run's office now, so that its start overlaps
// the tool's own work, and the first StartExcel connects to it. Shows
// nothing; an office that cannot start is told by StartExcel, as without
// it. A run that never reaches the step ends it with its other offices.
// Test offices (Services::office) start at the step, as before.
void StartExcelEarly();

// The office of one spreadsheet step: the application, its settings made,
// and *pid := its process id (GETPROCESSIDFROMWINDOW). When it cannot be
// started: the error box kNoExcel (kind "3", icon "B", width 20) and
// nullptr.
std::unique_ptr<Application> StartExcel(long* pid, OfficeWindow window = OfficeWindow::kHidden);

// Ends a step's office: quit, a pause of pause_hundredths (the enova steps
// wait 10; 0 for none), release, then KILLPROCESS (pid) when not 0.
void EndExcel(std::unique_ptr<Application> app, long pid, int pause_hundredths = 10);

}  // namespace zyl::host

#endif  // ZYL_HOST_OFFICE_OFFICE_STEP_H_
