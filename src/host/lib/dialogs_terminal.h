#ifndef ZYL_HOST_LIB_DIALOGS_TERMINAL_H_
#define ZYL_HOST_LIB_DIALOGS_TERMINAL_H_

#include <chrono>
#include <cstdint>
#include <deque>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/runtime/dialogs.h"

namespace zyl::host {

// text as the terminal shows it: control characters (C0 but the line end,
// and C1) written as \xHH and \u00HH, so that a name read from a firm's
// file cannot move the cursor, set the title or clear the screen.
std::string TerminalText(std::string_view text);

// What the zyl command's options answer in advance.
struct TerminalOptions {
  bool yes = false;                 // --yes: every question gets its first button
  std::deque<std::string> answers;  // --answer TEXT: the next question, by button text or number
  std::optional<std::string> chosen_file;  // --choose PATH: the next file chooser
  std::deque<std::string> months;          // --month RRRRMM: the next month chooser
  // The file chooser at the terminal: where it remembers the folder of the
  // last choice per dialog key (ChooserState; "" remembers nothing), and
  // the folder it proposes when none is remembered ("" for the current one).
  std::string chooser_state;
  std::string start_folder;
};

// The operator's terminal: messages and progress on the output stream
// (standard error), questions read from the input stream when it is a
// terminal. Answers given in advance come first (in order: --answer, then
// --yes); with none and no terminal a question counts as closed (0), a file
// or month chooser as cancelled. An --answer that names no button of its
// question throws HostError (the tool must not go on on a guess).
//
// Ctrl-C: the first makes NIC true once; a second one, before the tool has
// taken the first (or at a prompt), ends the tool: the next dialog call or
// NIC throws ToolInterrupted, so the tool boundary closes the tables. A
// third one ends the process at once.
class TerminalDialogs : public Dialogs {
 public:
  // On std::cin and std::cerr; asks only when standard input is a terminal,
  // redraws the progress line in place when standard error is one.
  explicit TerminalDialogs(TerminalOptions options);
  TerminalDialogs(TerminalOptions options, std::istream& in, std::ostream& out, bool interactive,
                  bool progress_in_place);

  // Installs the SIGINT handler; the handler only counts.
  static void InstallInterruptHandler();
  // What the handler does for one Ctrl-C (tests call it directly).
  static void NoteInterrupt();
  static void ResetInterrupts();

  int Alarm(const AlarmBox& box) override;
  int OpenWait(const AlarmBox& box) override;
  void CloseWait(int id) override;
  void ProgressStart(int total, std::string_view title) override;
  void ProgressStep(std::string_view label) override;
  void ProgressClose() override;
  bool InterruptRequested() override;
  void SafePoint() override;
  std::string StatusBar(std::string_view text) override;
  bool ChooseFile(const FileRequest& request, std::string* path) override;
  std::string ChooseMonth(std::string_view proposed, std::string_view first,
                          std::string_view last) override;

 private:
  void CheckEnd();
  bool ReadLine(std::string* line);
  bool ReadPath(const std::string& prompt, std::string_view mask, std::string* line);
  std::string ProposedPath(const FileRequest& request) const;
  void EndLine();
  void Print(const AlarmBox& box);
  void DrawProgress(std::string_view label);
  int Percent() const;

  TerminalOptions options_;
  std::istream& in_;
  std::ostream& out_;
  bool interactive_;
  bool in_place_;
  bool line_editor_ = false;  // Tab completion: standard input and error are the terminal
  bool line_open_ = false;    // a progress line drawn without its line end
  size_t drawn_width_ = 0;
  int next_wait_ = 1;
  // The display shown, and below it those it nests in: a display opened
  // while another is open shows on its own, and its close brings the outer
  // one back at its own count.
  struct Progress {
    int total = 0;
    int64_t count = 0;
    int last_shown = -1;
    std::string title;
  };
  bool progress_open_ = false;
  std::vector<Progress> outer_;
  int total_ = 0;
  int64_t count_ = 0;
  int last_shown_ = -1;
  std::string title_;
  std::string status_;
  // In place, the display is drawn when its percent changes, else at most
  // every kRedrawEvery; what was not drawn is drawn before anything else.
  static constexpr std::chrono::milliseconds kRedrawEvery{100};
  std::string label_;       // the last step's label
  bool undrawn_ = false;    // label_ differs from what the line shows
  int drawn_percent_ = -1;  // what the line shows
  std::string drawn_label_;
  std::chrono::steady_clock::time_point drawn_at_;
};

}  // namespace zyl::host

#endif  // ZYL_HOST_LIB_DIALOGS_TERMINAL_H_
