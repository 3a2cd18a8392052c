#include "host/lib/dialogs_terminal.h"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "host/base/error.h"
#include "host/base/string_helpers.h"
#include "host/lib/chooser_state.h"
#include "host/lib/line_editor.h"
#include "host/lib/operator_paths.h"
#include "host/lib/texts.h"

namespace zyl::host {
namespace {

// Ctrl-C presses not yet taken by the tool; the handler only counts.
std::atomic<int> g_interrupts{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void OnInterrupt(int) {
  if (g_interrupts.fetch_add(1) + 1 >= 3) {
    // The tool does not answer: let the operator end the process.
    std::signal(SIGINT, SIG_DFL);
    std::raise(SIGINT);
  }
}

// SIGTERM and SIGHUP (a shutdown, a closed terminal) count as the second
// Ctrl-C at once: the tool ends at its next step with every cleanup done.
// A second one while the tool still runs ends the process.
extern "C" void OnTerminate(int signal) {
  if (g_interrupts.fetch_add(2) + 2 >= 4) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
  }
}

std::string KindLabel(const AlarmBox& box) {
  std::string label;
  if (box.kind == "3") {
    label = "BŁĄD";
  } else if (box.kind == "4") {
    label = "Pytanie";
  } else if (box.kind == "1") {
    label = "Proszę czekać";
  } else {
    label = "Informacja";
  }
  // A longer icon is the box's title.
  if (Utf8Length(box.icon) > 1) label += " (" + box.icon + ")";
  return label;
}

bool IsMonthCode(std::string_view text) {
  if (text.size() != 6) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  int month = (text[4] - '0') * 10 + (text[5] - '0');
  return month >= 1 && month <= 12;
}

bool MonthInRange(std::string_view month, std::string_view first, std::string_view last) {
  return IsMonthCode(month) && (Trim(first).empty() || month >= Trim(first)) &&
         (Trim(last).empty() || month <= Trim(last));
}

std::string ButtonList(const std::vector<std::string>& buttons) {
  std::string list;
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (i) list += ", ";
    list += std::to_string(i + 1) + " " + TerminalText(buttons[i]);
  }
  return list;
}

}  // namespace

std::string TerminalText(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown;
  shown.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 && c != '\n') {
      shown += "\\x";
      shown += kHex[c >> 4];
      shown += kHex[c & 0xF];
    } else if (c == 0xC2 && i + 1 < text.size() &&
               static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      const unsigned char code = static_cast<unsigned char>(text[++i]);
      shown += "\\u00";
      shown += kHex[code >> 4];
      shown += kHex[code & 0xF];
    } else {
      shown += static_cast<char>(c);
    }
  }
  return shown;
}

TerminalDialogs::TerminalDialogs(TerminalOptions options)
    : TerminalDialogs(std::move(options), std::cin, std::cerr, isatty(STDIN_FILENO) == 1,
                      isatty(STDERR_FILENO) == 1) {
  line_editor_ = interactive_ && in_place_;
}

TerminalDialogs::TerminalDialogs(TerminalOptions options, std::istream& in, std::ostream& out,
                                 bool interactive, bool progress_in_place)
    : options_(std::move(options)),
      in_(in),
      out_(out),
      interactive_(interactive),
      in_place_(progress_in_place) {}

void TerminalDialogs::InstallInterruptHandler() {
  struct sigaction action = {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a prompt waiting for input wakes up on Ctrl-C.
  action.sa_flags = 0;
  sigaction(SIGINT, &action, nullptr);
  action.sa_handler = OnTerminate;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
}

void TerminalDialogs::NoteInterrupt() { OnInterrupt(SIGINT); }

void TerminalDialogs::ResetInterrupts() { g_interrupts.store(0); }

void TerminalDialogs::CheckEnd() {
  if (g_interrupts.load() >= 2) {
    g_interrupts.store(0);
    EndLine();
    out_ << "Przerwano na żądanie operatora.\n";
    throw ToolInterrupted();
  }
}

bool TerminalDialogs::ReadLine(std::string* line) {
  out_.flush();
  if (std::getline(in_, *line)) return true;
  const bool interrupted = g_interrupts.load() > 0;
  in_.clear();
  if (&in_ == &std::cin) clearerr(stdin);
  if (interrupted) {
    // Ctrl-C at a prompt: the operator wants out, not an answer.
    g_interrupts.store(0);
    out_ << "\nPrzerwano na żądanie operatora.\n";
    throw ToolInterrupted();
  }
  return false;
}

void TerminalDialogs::EndLine() {
  if (undrawn_) DrawProgress(label_);  // the display's last state, always
  if (line_open_) {
    out_ << '\n';
    line_open_ = false;
    drawn_width_ = 0;
  }
}

void TerminalDialogs::Print(const AlarmBox& box) {
  EndLine();
  std::vector<std::string> lines = AlarmLines(TerminalText(box.text));
  std::string label = TerminalText(KindLabel(box));
  out_ << label << ": " << lines[0] << '\n';
  for (size_t i = 1; i < lines.size(); ++i) out_ << "  " << lines[i] << '\n';
}

int TerminalDialogs::Alarm(const AlarmBox& box) {
  // A notice or an error box is no step of the tool: a Ctrl-C that comes
  // while it shows (after the output is complete, say) must not turn the
  // result into an early end. A question is where the tool goes on.
  const bool question = box.kind == "4" && !box.buttons.empty();
  if (question) CheckEnd();
  Print(box);
  if (!question) {
    out_.flush();
    return 0;
  }
  for (size_t i = 0; i < box.buttons.size(); ++i) {
    out_ << "  " << i + 1 << ") " << TerminalText(box.buttons[i]) << '\n';
  }
  int chosen = 0;
  if (!options_.answers.empty()) {
    const std::string answer = options_.answers.front();
    options_.answers.pop_front();
    chosen = MatchButton(answer, box.buttons);
    if (chosen == 0) {
      throw HostError("Odpowiedź \"" + answer +
                      "\" (opcja --answer) nie pasuje do żadnego przycisku pytania: " +
                      ButtonList(box.buttons));
    }
  } else if (options_.yes) {
    chosen = 1;
  } else if (interactive_) {
    while (true) {
      out_ << "Wybierz numer lub nazwę przycisku: ";
      std::string line;
      if (!ReadLine(&line)) {
        out_ << '\n';
        break;
      }
      chosen = MatchButton(line, box.buttons);
      if (chosen != 0) break;
      out_ << "Nie ma takiego przycisku (" << ButtonList(box.buttons) << ").\n";
    }
  }
  if (chosen == 0) {
    out_ << "> (pytanie zamknięte bez odpowiedzi)\n";
  } else {
    out_ << "> " << TerminalText(box.buttons[chosen - 1]) << '\n';
  }
  out_.flush();
  return chosen;
}

int TerminalDialogs::OpenWait(const AlarmBox& box) {
  CheckEnd();
  Print(box);
  out_.flush();
  return next_wait_++;
}

void TerminalDialogs::CloseWait(int) {}

void TerminalDialogs::ProgressStart(int total, std::string_view title) {
  CheckEnd();
  EndLine();
  if (progress_open_) outer_.push_back({total_, count_, last_shown_, title_});
  progress_open_ = true;
  total_ = total;
  count_ = 0;
  last_shown_ = -1;
  title_ = TerminalText(title);
  if (in_place_) {
    DrawProgress("");
  } else {
    out_ << title_ << '\n';
    out_.flush();
  }
}

void TerminalDialogs::DrawProgress(std::string_view label) {
  const int percent = Percent();
  if (in_place_) {
    constexpr int kBar = 20;
    const int filled = percent * kBar / 100;
    std::string text = title_ + " [" + std::string(filled, '#') + std::string(kBar - filled, '.') +
                       "] " + std::to_string(percent) + "%";
    if (!label.empty()) text += " " + std::string(label);
    const size_t width = Utf8Length(text);
    out_ << '\r' << text;
    if (width < drawn_width_) out_ << std::string(drawn_width_ - width, ' ');
    drawn_width_ = width;
    line_open_ = true;
    out_.flush();
    undrawn_ = false;
    drawn_percent_ = percent;
    drawn_label_ = std::string(label);
    drawn_at_ = std::chrono::steady_clock::now();
    return;
  }
  // Not a terminal (a log): one line per tenth of the way.
  const int tenth = percent / 10;
  if (tenth == last_shown_ && count_ != total_) return;
  last_shown_ = tenth;
  out_ << title_ << ": " << percent << "%";
  if (!label.empty()) out_ << ' ' << label;
  out_ << '\n';
  out_.flush();
}

int TerminalDialogs::Percent() const {
  // In 64 bits: a step count past 21 million would overflow the product.
  return total_ > 0 ? static_cast<int>(std::min<int64_t>(100, count_ * 100 / total_)) : 0;
}

void TerminalDialogs::ProgressStep(std::string_view label) {
  CheckEnd();
  if (!progress_open_) return;
  ++count_;
  const std::string shown = TerminalText(Trim(label));
  // A redraw and flush per step was most of a long tool's output (10 MB
  // over 300,000 records); the terminal shows no more than this.
  if (in_place_ && Percent() == drawn_percent_) {
    undrawn_ = shown != drawn_label_;
    if (!undrawn_) return;
    if (std::chrono::steady_clock::now() - drawn_at_ < kRedrawEvery) {
      label_ = shown;
      return;
    }
  }
  DrawProgress(shown);
}

void TerminalDialogs::ProgressClose() {
  if (!progress_open_) return;
  EndLine();
  if (outer_.empty()) {
    progress_open_ = false;
    out_.flush();
    return;
  }
  const Progress outer = std::move(outer_.back());
  outer_.pop_back();
  total_ = outer.total;
  count_ = outer.count;
  last_shown_ = -1;  // shown again, whatever tenth it stood at
  title_ = outer.title;
  DrawProgress("");
}

bool TerminalDialogs::InterruptRequested() {
  int pending = g_interrupts.load();
  if (pending >= 2) CheckEnd();
  if (pending == 1) {
    if (g_interrupts.compare_exchange_strong(pending, 0)) return true;
    CheckEnd();  // a second Ctrl-C came in between
  }
  return false;
}

void TerminalDialogs::SafePoint() {
  if (g_interrupts.load() >= 2) CheckEnd();
}

std::string TerminalDialogs::StatusBar(std::string_view text) {
  CheckEnd();
  std::string previous = std::exchange(status_, std::string(text));
  if (!Trim(text).empty() && status_ != previous) {
    EndLine();
    out_ << "[" << TerminalText(status_) << "]\n";
    out_.flush();
  }
  return previous;
}

bool TerminalDialogs::ReadPath(const std::string& prompt, std::string_view mask,
                               std::string* line) {
  if (!line_editor_) {
    out_ << prompt;
    return ReadLine(line);
  }
  out_.flush();
  if (ReadEditedPath(prompt, mask, line)) return true;
  if (g_interrupts.load() > 0) {
    g_interrupts.store(0);
    out_ << "\nPrzerwano na żądanie operatora.\n";
    throw ToolInterrupted();
  }
  return false;
}

// The proposed name in the folder of the last choice under the dialog's key,
// else in the start folder: a full path, so that Enter on it means a file.
std::string TerminalDialogs::ProposedPath(const FileRequest& request) const {
  if (request.proposed.empty()) return "";
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::path(request.proposed).is_absolute()) return request.proposed;
  std::string folder = ChooserState(options_.chooser_state).Folder(request.key);
  if (folder.empty() || !fs::is_directory(folder, ec)) folder = options_.start_folder;
  if (folder.empty() || !fs::is_directory(folder, ec)) folder = ".";
  return OperatorPath((fs::path(folder) / request.proposed).string());
}

bool TerminalDialogs::ChooseFile(const FileRequest& request, std::string* path) {
  CheckEnd();
  EndLine();
  std::string chosen;
  bool ok = false;
  out_ << "Wybór pliku: " << TerminalText(request.title);
  if (!request.filters.empty()) {
    out_ << " (";
    for (size_t i = 0; i < request.filters.size(); ++i) {
      if (i) out_ << "; ";
      out_ << TerminalText(request.filters[i].first) << " "
           << TerminalText(request.filters[i].second);
    }
    out_ << ")";
  }
  out_ << '\n';
  if (options_.chosen_file) {
    // A script's answer is not asked again: a missing file is its error.
    chosen = *std::exchange(options_.chosen_file, std::nullopt);
    ok = !chosen.empty();
  } else if (interactive_) {
    const std::string proposed = ProposedPath(request);
    const std::string mask = request.filters.empty() ? "" : request.filters.front().second;
    out_ << (line_editor_ ? "(Tab uzupełnia ścieżkę; " : "(")
         << "pusty wiersz bez propozycji albo Ctrl-D = rezygnacja)\n";
    const std::string prompt =
        "Ścieżka pliku" + (proposed.empty() ? "" : " [" + TerminalText(proposed) + "]") + ": ";
    std::string line;
    bool ended = true;  // end of input, as against an empty answer
    while (ReadPath(prompt, mask, &line)) {
      std::string typed = Trim(line);
      if (typed.empty()) typed = proposed;
      if (typed.empty()) {
        ended = false;
        break;
      }
      std::string candidate;
      try {
        candidate = OperatorPath(typed);
      } catch (const HostError& e) {
        out_ << TerminalText(e.what()) << '\n';
        continue;
      }
      std::error_code ec;
      const auto status = std::filesystem::status(candidate, ec);
      if (std::filesystem::is_regular_file(status)) {
        chosen = candidate;
        ok = true;
        ended = false;
        break;
      }
      out_ << "Nie ma pliku " << TerminalText(candidate)
           << (std::filesystem::is_directory(status) ? " (to jest folder)" : "") << ".\n";
    }
    if (!ok && ended) out_ << '\n';
    if (ok) {
      try {
        ChooserState(options_.chooser_state)
            .Remember(request.key, std::filesystem::path(chosen).parent_path().string());
      } catch (const HostError& e) {
        // Only the next proposal is lost: the choice stands.
        out_ << "(nie zapamiętano folderu: " << TerminalText(e.what()) << ")\n";
      }
    }
  } else {
    out_ << "(brak terminala: podaj plik opcją --choose ŚCIEŻKA)\n";
  }
  if (ok) {
    out_ << "> " << TerminalText(chosen) << '\n';
    if (path) *path = chosen;
  } else {
    out_ << "> (rezygnacja)\n";
  }
  out_.flush();
  return ok;
}

std::string TerminalDialogs::ChooseMonth(std::string_view proposed, std::string_view first,
                                         std::string_view last) {
  CheckEnd();
  EndLine();
  out_ << "Wybór miesiąca (RRRRMM) od " << TerminalText(first) << " do " << TerminalText(last)
       << '\n';
  // The picker proposes the tool's month only when it may be picked: a
  // default outside the offered months is no answer, for --yes either.
  const std::string offered = MonthInRange(Trim(proposed), first, last) ? Trim(proposed) : "";
  std::string chosen;
  if (!options_.months.empty()) {
    chosen = Trim(options_.months.front());
    options_.months.pop_front();
    if (!MonthInRange(chosen, first, last)) {
      throw HostError("Miesiąc \"" + chosen + "\" (opcja --month) nie leży między " +
                      std::string(first) + " a " + std::string(last));
    }
  } else if (options_.yes && !offered.empty()) {
    chosen = offered;
  } else if (interactive_) {
    while (true) {
      out_ << "Miesiąc" << (offered.empty() ? std::string() : " [" + offered + "]") << ": ";
      std::string line;
      if (!ReadLine(&line)) {
        out_ << '\n';
        break;
      }
      std::string month = Trim(line);
      if (month.empty()) month = offered;
      if (MonthInRange(month, first, last)) {
        chosen = month;
        break;
      }
      out_ << "Podaj miesiąc RRRRMM od " << TerminalText(first) << " do " << TerminalText(last)
           << ".\n";
    }
  }
  out_ << "> " << (chosen.empty() ? std::string("(rezygnacja)") : chosen) << '\n';
  out_.flush();
  return chosen;
}

}  // namespace zyl::host
