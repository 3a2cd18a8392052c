#ifndef ZYL_HOST_TESTING_DIALOGS_SCRIPTED_H_
#define ZYL_HOST_TESTING_DIALOGS_SCRIPTED_H_

#include <deque>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/runtime/dialogs.h"

namespace zyl::host {

// One thing a tool did with the operator, in the order it happened.
struct DialogEvent {
  enum class Type {
    kAlarm,          // box; answer = the button chosen (0 closed)
    kWaitOpen,       // box; number = notice id
    kWaitClose,      // number = notice id
    kProgressStart,  // number = total, text = title
    kProgressStep,   // text = label
    kProgressClose,
    kStatus,       // text = the new status text
    kFileRequest,  // file; text = the path chosen, answer 0 = cancelled
    kMonthRequest  // text = proposed|first|last; chosen in `chosen`
  };
  Type type = Type::kAlarm;
  AlarmBox box = {};
  FileRequest file = {};
  std::string text = {};
  std::string chosen = {};
  int number = 0;
  int answer = 0;
};

// Dialogs for tests: records every dialog and answers from queues.
class ScriptedDialogs : public Dialogs {
 public:
  // Answers of the next questions, in order: a button's text (any case) or
  // its number. A question with the queue empty counts as closed (0). An
  // answer that names no button of its question throws HostError.
  void Answer(std::string button_or_number) { answers_.push_back(std::move(button_or_number)); }
  // Next file-chooser answers; nullopt cancels. Empty queue: cancel.
  void QueueFile(std::optional<std::string> path) { files_.push_back(std::move(path)); }
  // Next month-chooser answers; "" cancels. Empty queue: cancel.
  void QueueMonth(std::string month) { months_.push_back(std::move(month)); }
  // NIC returns true on its call number `call` (from 1).
  void InterruptAt(int call) { interrupt_calls_.insert(call); }
  // NIC throws ToolInterrupted on its call number `call` (a second Ctrl-C).
  void EndToolAt(int call) { end_call_ = call; }

  const std::vector<DialogEvent>& events() const { return events_; }
  // The texts of the message boxes of kind ("2", "3", "4"; "1" wait notices).
  std::vector<std::string> Texts(std::string_view kind) const;
  // The boxes of kind, whole.
  std::vector<AlarmBox> Boxes(std::string_view kind) const;
  // Events of one type.
  std::vector<DialogEvent> Of(DialogEvent::Type type) const;
  int nic_calls() const { return nic_calls_; }
  bool progress_open() const { return progress_depth_ > 0; }
  // Displays open at once: one opened while another is open nests in it.
  int progress_depth() const { return progress_depth_; }
  int open_waits() const { return static_cast<int>(open_waits_.size()); }
  const std::string& status() const { return status_; }
  // Answers not used yet: a test may check that the tool asked all it should.
  size_t pending_answers() const { return answers_.size(); }

  int Alarm(const AlarmBox& box) override;
  int OpenWait(const AlarmBox& box) override;
  void CloseWait(int id) override;
  void ProgressStart(int total, std::string_view title) override;
  void ProgressStep(std::string_view label) override;
  void ProgressClose() override;
  bool InterruptRequested() override;
  std::string StatusBar(std::string_view text) override;
  bool ChooseFile(const FileRequest& request, std::string* path) override;
  std::string ChooseMonth(std::string_view proposed, std::string_view first,
                          std::string_view last) override;

 private:
  std::vector<DialogEvent> events_;
  std::deque<std::string> answers_;
  std::deque<std::optional<std::string>> files_;
  std::deque<std::string> months_;
  std::set<int> interrupt_calls_;
  int end_call_ = 0;
  int nic_calls_ = 0;
  int next_wait_ = 1;
  std::set<int> open_waits_;
  int progress_depth_ = 0;
  std::string status_;
};

}  // namespace zyl::host

#endif  // ZYL_HOST_TESTING_DIALOGS_SCRIPTED_H_
