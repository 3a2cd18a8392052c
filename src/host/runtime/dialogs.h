#ifndef ZYL_HOST_RUNTIME_DIALOGS_H_
#define ZYL_HOST_RUNTIME_DIALOGS_H_

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zyl::host {

// One message box of the host (ALARM). ";" in text breaks a line.
struct AlarmBox {
  std::string kind;  // "1" wait notice, "2" information, "3" error, "4" question
  std::string icon;  // "I", "B", "P", ... or a title
  std::string text;
  std::vector<std::string> buttons;  // kind "4" only
  int width = 0;
};

// A file-chooser request (WEZ_PLIK).
struct FileRequest {
  std::string key;  // the dialog's key, such as "SVurdo"
  std::string title;
  std::string proposed;                                      // proposed file name or path
  std::vector<std::pair<std::string, std::string>> filters;  // {description, mask}
  std::string extension;
};

// The operator interface of the host. Two implementations: the terminal
// (dialogs_terminal.h) and a scripted one for tests (dialogs_scripted.h).
class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // Kinds "2" and "3": shown, returns 0 once closed. Kind "4": returns the
  // number of the chosen button (from 1), 0 when the box was closed.
  virtual int Alarm(const AlarmBox& box) = 0;

  // A kind "1" wait notice; stays until CloseWait with the id returned.
  virtual int OpenWait(const AlarmBox& box) = 0;
  virtual void CloseWait(int id) = 0;

  // LICZNIK: start (total steps, title), step (label may be empty), close.
  virtual void ProgressStart(int total, std::string_view title) = 0;
  virtual void ProgressStep(std::string_view label) = 0;
  virtual void ProgressClose() = 0;

  // NIC: true once when the operator asked to interrupt since the last call.
  virtual bool InterruptRequested() = 0;

  // A safe point of a tool that has no interrupt check: throws
  // ToolInterrupted when the process was asked to end (SIGTERM, SIGHUP, a
  // second Ctrl-C). A single Ctrl-C is left to NIC, which such a tool does
  // not call, so it runs on as it would without one.
  virtual void SafePoint() {}

  // BELKA: shows a status-bar text and returns the previous one.
  virtual std::string StatusBar(std::string_view text) = 0;

  // WEZ_PLIK: true and the chosen path in *path; false on cancel.
  virtual bool ChooseFile(const FileRequest& request, std::string* path) = 0;

  // WEZ_MC: a month code between first and last; "" on cancel.
  virtual std::string ChooseMonth(std::string_view proposed, std::string_view first,
                                  std::string_view last) = 0;
};

// The lines of a box text: ";" breaks a line. A leading "\L" asks the box
// to align its lines left; the terminal always does, so it is not shown.
std::vector<std::string> AlarmLines(std::string_view text);

// The button an answer names: its number (from 1) or its text, without
// regard to case or surrounding blanks; 0 when it names none.
int MatchButton(std::string_view answer, const std::vector<std::string>& buttons);

// ---- The host library's dialog functions, on the current runtime's dialogs.

// Kinds "2" and "3" (and "4" without buttons, which only informs).
int ALARM(std::string_view kind, std::string_view icon, std::string_view text, int width = 200);
// Kind "4": the chosen button's number, 0 when closed.
int ALARM(std::string_view kind, std::string_view icon, std::string_view text,
          const std::vector<std::string>& buttons);

// A kind "1" wait notice: open until destroy() or the end of the object.
class WaitNotice {
 public:
  WaitNotice() = default;
  explicit WaitNotice(int id) : id_(id) {}
  WaitNotice(WaitNotice&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
  WaitNotice& operator=(WaitNotice&& other) noexcept;
  ~WaitNotice() { destroy(); }
  void destroy();

 private:
  int id_ = 0;
};
WaitNotice ALARM_WAIT(std::string_view icon, std::string_view text);

void LICZNIK(int total, std::string_view title);
void LICZNIK(std::string_view label = "");  // "S" closes the display
bool NIC();
// Dialogs::SafePoint of the current runtime.
void SAFE_POINT();
std::string BELKA(std::string_view text);
bool WEZ_PLIK(std::string_view key, std::string_view title, std::string* path,
              const std::vector<std::pair<std::string, std::string>>& filters,
              std::string_view extension);
std::string WEZ_MC(std::string_view proposed, std::string_view first, std::string_view last);

}  // namespace zyl::host

#endif  // ZYL_HOST_RUNTIME_DIALOGS_H_
