/*
 * Plays the operator: questions and the file and month choosers take their answers from queues
 * filled by the test, and the dialog calls add events to one list in call order. The query methods
 * filter copies out of that list. InterruptRequested stands apart: it only counts its calls and
 * records no event.
 */
#include "host/testing/dialogs_scripted.h"

#include "host/base/error.h"

namespace zyl::host {

std::vector<std::string> ScriptedDialogs::Texts(std::string_view kind) const {
  std::vector<std::string> texts;
  for (const AlarmBox& box : Boxes(kind)) texts.push_back(box.text);
  return texts;
}

std::vector<AlarmBox> ScriptedDialogs::Boxes(std::string_view kind) const {
  std::vector<AlarmBox> boxes;
  for (const DialogEvent& e : events_) {
    // Other events hold a default box, which the type test keeps out.
    if ((e.type == DialogEvent::Type::kAlarm || e.type == DialogEvent::Type::kWaitOpen) &&
        e.box.kind == kind) {
      boxes.push_back(e.box);
    }
  }
  return boxes;
}

std::vector<DialogEvent> ScriptedDialogs::Of(DialogEvent::Type type) const {
  std::vector<DialogEvent> found;
  for (const DialogEvent& e : events_) {
    if (e.type == type) found.push_back(e);
  }
  return found;
}

int ScriptedDialogs::Alarm(const AlarmBox& box) {
  DialogEvent event{.type = DialogEvent::Type::kAlarm, .box = box};
  // Only a question with buttons uses up an answer: with "2" queued, a box of kind "3" returns 0
  // and "2" waits for the next question.
  if (box.kind == "4" && !box.buttons.empty() && !answers_.empty()) {
    const std::string answer = answers_.front();
    answers_.pop_front();
    event.answer = MatchButton(answer, box.buttons);
    if (event.answer == 0) {
      // Recorded before the throw, so the test still sees the question; the unmatched answer is
      // already gone from the queue.
      events_.push_back(event);
      throw HostError("Odpowiedź testu \"" + answer + "\" nie pasuje do pytania: " + box.text);
    }
  }
  events_.push_back(event);
  return event.answer;
}

int ScriptedDialogs::OpenWait(const AlarmBox& box) {
  const int id = next_wait_++;
  open_waits_.insert(id);
  events_.push_back({.type = DialogEvent::Type::kWaitOpen, .box = box, .number = id});
  return id;
}

void ScriptedDialogs::CloseWait(int id) {
  // An id that is not open erases nothing, but the close is still recorded.
  open_waits_.erase(id);
  events_.push_back({.type = DialogEvent::Type::kWaitClose, .number = id});
}

void ScriptedDialogs::ProgressStart(int total, std::string_view title) {
  ++progress_depth_;
  events_.push_back(
      {.type = DialogEvent::Type::kProgressStart, .text = std::string(title), .number = total});
}

void ScriptedDialogs::ProgressStep(std::string_view label) {
  events_.push_back({.type = DialogEvent::Type::kProgressStep, .text = std::string(label)});
}

void ScriptedDialogs::ProgressClose() {
  // A close without a start is recorded, while the depth stays at 0.
  if (progress_depth_ > 0) --progress_depth_;
  events_.push_back({.type = DialogEvent::Type::kProgressClose});
}

bool ScriptedDialogs::InterruptRequested() {
  ++nic_calls_;
  // Calls count from 1, and 0 means no end is set. After InterruptAt(2) and EndToolAt(4), calls 1
  // and 3 give false, 2 gives true, 4 and later throw.
  if (end_call_ != 0 && nic_calls_ >= end_call_) throw ToolInterrupted();
  return interrupt_calls_.count(nic_calls_) > 0;
}

std::string ScriptedDialogs::StatusBar(std::string_view text) {
  std::string previous = std::exchange(status_, std::string(text));
  events_.push_back({.type = DialogEvent::Type::kStatus, .text = std::string(text)});
  return previous;
}

bool ScriptedDialogs::ChooseFile(const FileRequest& request, std::string* path) {
  std::optional<std::string> chosen;
  if (!files_.empty()) {
    chosen = files_.front();
    files_.pop_front();
  }
  events_.push_back({.type = DialogEvent::Type::kFileRequest,
                     .file = request,
                     .text = chosen.value_or(""),
                     .answer = chosen ? 1 : 0});
  // Both an empty queue and a queued nullopt end here, with path left untouched.
  if (!chosen) return false;
  if (path) *path = *chosen;
  return true;
}

std::string ScriptedDialogs::ChooseMonth(std::string_view proposed, std::string_view first,
                                         std::string_view last) {
  std::string chosen;
  if (!months_.empty()) {
    chosen = months_.front();
    months_.pop_front();
  }
  events_.push_back(
      {.type = DialogEvent::Type::kMonthRequest,
       .text = std::string(proposed) + "|" + std::string(first) + "|" + std::string(last),
       .chosen = chosen});
  return chosen;
}

}  // namespace zyl::host
