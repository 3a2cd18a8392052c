#include "host/runtime/dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>

#include "host/base/error.h"
#include "host/lib/dialogs_terminal.h"
#include "host/runtime/runtime.h"
#include "host/testing/dialogs_scripted.h"
#include "support/dbf_fixture.h"
#include "support/test_files.h"

namespace zyl::host {
namespace {

using Type = DialogEvent::Type;
const std::vector<std::string> kButtons = {"Eksportuj", "Rezygnuje"};

TEST(MatchButtonTest, ByNumberOrTextIgnoringCase) {
  static const struct {
    const char* answer;
    int button;
  } cases[] = {
      {"1", 1}, {"2", 2}, {" rezygnuje ", 2}, {"EKSPORTUJ", 1}, {"3", 0},
      {"0", 0}, {"", 0},  {"Eksport", 0},     {"1x", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchButton(c.answer, kButtons), c.button) << c.answer;
  EXPECT_EQ(MatchButton("przerwij", {"Przerwij", "Kontynuuj"}), 1);
  EXPECT_EQ(MatchButton("rezygnuję", {"Potwierdź", "Rezygnuję"}), 2);
  EXPECT_EQ(MatchButton("REZYGNUJĘ", {"Potwierdź", "Rezygnuję"}), 2);
}

class HostDialogsTest : public ::testing::Test {
 protected:
  HostDialogsTest()
      : runtime_(Settings(), std::make_unique<ScriptedDialogs>()),
        dialogs_(static_cast<ScriptedDialogs&>(runtime_.dialogs())),
        scope_(runtime_) {}
  Runtime runtime_;
  ScriptedDialogs& dialogs_;
  RuntimeScope scope_;
};

TEST_F(HostDialogsTest, BoxesAndQuestionsAreRecordedAndAnswered) {
  dialogs_.Answer("rezygnuje");
  dialogs_.Answer("1");
  EXPECT_EQ(ALARM("2", "I", "Ilość=3;druga", 200), 0);
  EXPECT_EQ(ALARM("4", "P", "Eksportować?", kButtons), 2);
  EXPECT_EQ(ALARM("4", "P", "Jeszcze raz?", kButtons), 1);
  EXPECT_EQ(ALARM("4", "P", "Bez odpowiedzi?", kButtons), 0);  // queue empty: closed
  EXPECT_EQ(ALARM("3", "B", "Błąd", 20), 0);

  EXPECT_EQ(dialogs_.Texts("2"), std::vector<std::string>{"Ilość=3;druga"});
  EXPECT_EQ(dialogs_.Texts("3"), std::vector<std::string>{"Błąd"});
  ASSERT_EQ(dialogs_.Boxes("4").size(), 3u);
  EXPECT_EQ(dialogs_.Boxes("4")[0].buttons, kButtons);
  EXPECT_EQ(dialogs_.Boxes("3")[0].width, 20);
  std::vector<int> answers;
  for (const DialogEvent& e : dialogs_.Of(Type::kAlarm)) answers.push_back(e.answer);
  EXPECT_EQ(answers, (std::vector<int>{0, 2, 1, 0, 0}));
  EXPECT_EQ(AlarmLines("Ilość=3;druga"), (std::vector<std::string>{"Ilość=3", "druga"}));
  // "\L" is the box's alignment mark, not text; only a leading one is.
  EXPECT_EQ(AlarmLines("\\L  12 -> a;\\L"), (std::vector<std::string>{"  12 -> a", "\\L"}));

  dialogs_.Answer("Może");
  EXPECT_THROW(ALARM("4", "P", "Eksportować?", kButtons), HostError);
}

TEST_F(HostDialogsTest, WaitNoticeProgressAndStatusAreRecordedInOrder) {
  {
    WaitNotice wait = ALARM_WAIT("I", "Trwa eksport plików;Proszę czekać...");
    EXPECT_EQ(dialogs_.open_waits(), 1);
    LICZNIK(17, "01 Komornik");
    LICZNIK("02 kadry");
    LICZNIK();
    EXPECT_TRUE(dialogs_.progress_open());
    LICZNIK("S");
    WaitNotice moved = std::move(wait);
    EXPECT_EQ(dialogs_.open_waits(), 1);
  }  // the notice closes with its object, once
  EXPECT_EQ(dialogs_.open_waits(), 0);
  EXPECT_EQ(BELKA("Pierwszy"), "");
  EXPECT_EQ(BELKA("Drugi"), "Pierwszy");

  std::vector<Type> types;
  for (const DialogEvent& e : dialogs_.events()) types.push_back(e.type);
  EXPECT_EQ(types, (std::vector<Type>{Type::kWaitOpen, Type::kProgressStart, Type::kProgressStep,
                                      Type::kProgressStep, Type::kProgressClose, Type::kWaitClose,
                                      Type::kStatus, Type::kStatus}));
  EXPECT_EQ(dialogs_.events()[1].number, 17);
  EXPECT_EQ(dialogs_.events()[2].text, "02 kadry");
  EXPECT_FALSE(dialogs_.progress_open());
}

TEST_F(HostDialogsTest, InterruptsFileAndMonthChoosers) {
  dialogs_.InterruptAt(3);
  dialogs_.EndToolAt(5);
  EXPECT_FALSE(NIC());
  EXPECT_FALSE(NIC());
  EXPECT_TRUE(NIC());
  EXPECT_FALSE(NIC());
  EXPECT_THROW(NIC(), ToolInterrupted);
  EXPECT_EQ(dialogs_.nic_calls(), 5);

  dialogs_.QueueFile("/tmp/enova_konfiguracja.txt");
  dialogs_.QueueFile(std::nullopt);
  std::string path = "enova_konfiguracja.txt";
  EXPECT_TRUE(WEZ_PLIK("SVenova", "Plik konfiguracji", &path, {{"Tekst", "*.txt"}}, "txt"));
  EXPECT_EQ(path, "/tmp/enova_konfiguracja.txt");
  EXPECT_FALSE(WEZ_PLIK("SVenova", "Plik konfiguracji", &path, {}, "txt"));
  EXPECT_FALSE(WEZ_PLIK("SVenova", "Plik konfiguracji", &path, {}, "txt"));  // queue empty
  EXPECT_EQ(path, "/tmp/enova_konfiguracja.txt");                            // a cancel leaves it
  auto requests = dialogs_.Of(Type::kFileRequest);
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].file.proposed, "enova_konfiguracja.txt");
  EXPECT_EQ(requests[0].file.key, "SVenova");
  EXPECT_EQ(requests[0].file.filters[0].second, "*.txt");

  dialogs_.QueueMonth("202203");
  EXPECT_EQ(WEZ_MC("202201", "202101", "202212"), "202203");
  EXPECT_EQ(WEZ_MC("202201", "202101", "202212"), "");
}

// ---- The terminal.

struct Terminal {
  explicit Terminal(TerminalOptions options, std::string input = "", bool interactive = false,
                    bool in_place = false)
      : in(std::move(input)), dialogs(std::move(options), in, out, interactive, in_place) {}
  std::istringstream in;
  std::ostringstream out;
  TerminalDialogs dialogs;
};

int Ask(Terminal& t) { return t.dialogs.Alarm({"4", "P", "Eksportować?", kButtons, 0}); }

class TerminalDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override { TerminalDialogs::ResetInterrupts(); }
  void TearDown() override { TerminalDialogs::ResetInterrupts(); }
};

TEST_F(TerminalDialogsTest, QuestionsTakeAnswersGivenInAdvanceThenTheTerminal) {
  static const struct {
    const char* name;
    bool yes;
    std::vector<std::string> answers;
    const char* typed;
    bool interactive;
    std::vector<int> expected;  // two questions in a row
  } cases[] = {
      {"--yes", true, {}, "", false, {1, 1}},
      {"--answer by name", false, {"REZYGNUJE"}, "", false, {2, 0}},
      {"--answer by number, then --yes", true, {"2"}, "", false, {2, 1}},
      {"no terminal, no answer", false, {}, "2\n", false, {0, 0}},
      {"typed name and number", false, {}, "eksportuj\n2\n", true, {1, 2}},
      {"typed wrong, then right", false, {}, "tak\n\n2\n", true, {2, 0}},
      {"EOF closes", false, {}, "", true, {0, 0}},
  };
  for (const auto& c : cases) {
    TerminalOptions options;
    options.yes = c.yes;
    options.answers.assign(c.answers.begin(), c.answers.end());
    Terminal t(options, c.typed, c.interactive);
    EXPECT_EQ(Ask(t), c.expected[0]) << c.name;
    EXPECT_EQ(Ask(t), c.expected[1]) << c.name;
    EXPECT_NE(t.out.str().find("Pytanie: Eksportować?\n  1) Eksportuj\n  2) Rezygnuje\n"),
              std::string::npos)
        << c.name << t.out.str();
  }

  TerminalOptions wrong;
  wrong.answers = {"Może"};
  Terminal t(wrong);
  EXPECT_THROW(Ask(t), HostError);
}

TEST_F(TerminalDialogsTest, MessagesBreakLinesAndMarkErrors) {
  Terminal t({});
  t.dialogs.Alarm({"3", "B", "Brak pliku;a:\\3\\osoby.xls", {}, 200});
  t.dialogs.Alarm({"2", "Eksport", "Gotowe", {}, 200});
  EXPECT_EQ(t.out.str(), "BŁĄD: Brak pliku\n  a:\\3\\osoby.xls\nInformacja (Eksport): Gotowe\n");
}

TEST_F(TerminalDialogsTest, FileChooser) {
  test::TempDir dir;
  const std::string work = dir.File("work");
  const std::string out = dir.File("out");
  std::filesystem::create_directories(work);
  std::filesystem::create_directories(out);
  test::WriteBytes(out + "/enova_konfiguracja.txt", "UMZ=TAK\n");
  FileRequest request{"SVenova", "Plik konfiguracji", "enova_konfiguracja.txt", {}, "txt"};
  TerminalOptions at_home;
  at_home.chooser_state = dir.File("zyl.state");
  at_home.start_folder = work;
  std::string path;
  {
    TerminalOptions options;
    options.chosen_file = "/srv/enova_konfiguracja.txt";
    Terminal t(options);
    EXPECT_TRUE(t.dialogs.ChooseFile(request, &path));
    EXPECT_EQ(path, "/srv/enova_konfiguracja.txt");      // a script's answer is not checked here
    EXPECT_FALSE(t.dialogs.ChooseFile(request, &path));  // --choose answers one chooser
  }
  {
    Terminal t({}, "/x/y.txt\n", false);
    EXPECT_FALSE(t.dialogs.ChooseFile(request, &path));  // no terminal: cancelled
    EXPECT_NE(t.out.str().find("--choose"), std::string::npos);
  }
  {
    // The work folder's file does not exist: Enter on the proposal, a
    // folder and a missing file are asked again; the folder of the choice
    // is remembered.
    Terminal t(at_home,
               "\n" + out + "\n" + out + "/brak.txt\n" + out + "/./enova_konfiguracja.txt\n", true);
    EXPECT_TRUE(t.dialogs.ChooseFile(request, &path));
    EXPECT_EQ(path, out + "/enova_konfiguracja.txt");
    const std::string shown = t.out.str();
    EXPECT_NE(shown.find("Ścieżka pliku [" + work + "/enova_konfiguracja.txt]: "),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("Nie ma pliku " + work + "/enova_konfiguracja.txt.\n"), std::string::npos)
        << shown;
    EXPECT_NE(shown.find("Nie ma pliku " + out + " (to jest folder).\n"), std::string::npos)
        << shown;
    EXPECT_NE(shown.find("Nie ma pliku " + out + "/brak.txt.\n"), std::string::npos) << shown;
  }
  {
    // The next chooser under the same key proposes the folder of the last
    // choice; Enter takes it. End of input cancels.
    Terminal t(at_home, "\n", true);
    EXPECT_TRUE(t.dialogs.ChooseFile(request, &path));
    EXPECT_EQ(path, out + "/enova_konfiguracja.txt");
    EXPECT_FALSE(t.dialogs.ChooseFile(request, &path));
    EXPECT_NE(t.out.str().find("> (rezygnacja)"), std::string::npos);
  }
  {
    // Another key starts in the work folder; no proposal: an empty answer
    // cancels.
    FileRequest other{"SVinny", "Plik", "", {}, ""};
    Terminal t(at_home, "\n", true);
    EXPECT_FALSE(t.dialogs.ChooseFile(other, &path));
    EXPECT_EQ(t.out.str().find("Nie ma pliku"), std::string::npos) << t.out.str();
  }
}

// Whatever a firm's files hold, nothing the terminal shows can drive it:
// C0 controls but the line end, and C1 controls, are shown escaped in boxes,
// buttons, progress captions and the chooser's title.
TEST_F(TerminalDialogsTest, ControlCharactersAreShownEscaped) {
  static const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"Kowalski", "Kowalski"},
      {"\x1b]0;tytuł\x07", "\\x1B]0;tytuł\\x07"},
      {"\x1b[2J\r\tNowak", "\\x1B[2J\\x0D\\x09Nowak"},
      {"a\nb", "a\nb"},
      {"\xc2\x9b"
       "31m\xc2\x85",
       "\\u009B31m\\u0085"},
      {"Łąka \xc2\xa0żółw", "Łąka \xc2\xa0żółw"},  // U+00A0 is no control
  };
  for (const auto& c : cases) EXPECT_EQ(TerminalText(c.text), c.shown) << c.shown;

  Terminal t({}, "", false, true);
  t.dialogs.Alarm({"2", "\x1b[2J", "Brak osoby:;\x1b[31mNowak\x07", {}, 200});
  t.dialogs.ProgressStart(2, "Eksport\x1b[H");
  t.dialogs.ProgressStep("\x07krok");
  t.dialogs.ProgressClose();
  t.dialogs.ChooseFile({"K", "Tytuł\x1b[2J", "", {}, ""}, nullptr);
  const std::string shown = t.out.str();
  EXPECT_EQ(shown.find('\x1b'), std::string::npos) << shown;
  EXPECT_EQ(shown.find('\x07'), std::string::npos) << shown;
  EXPECT_NE(shown.find("Informacja (\\x1B[2J): Brak osoby:\n  \\x1B[31mNowak\\x07\n"),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find("Eksport\\x1B[H ["), std::string::npos) << shown;
  EXPECT_NE(shown.find("\\x07krok"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Wybór pliku: Tytuł\\x1B[2J"), std::string::npos) << shown;

  // The scripted dialogs keep the text as it was passed.
  ScriptedDialogs scripted;
  scripted.Alarm({"2", "I", "\x1b[2J", {}, 200});
  EXPECT_EQ(scripted.Texts("2").at(0), "\x1b[2J");
}

TEST_F(TerminalDialogsTest, MonthChooser) {
  TerminalOptions options;
  options.months = {"202205", "202399"};
  Terminal t(options, "", false);
  EXPECT_EQ(t.dialogs.ChooseMonth("202201", "202101", "202212"), "202205");
  EXPECT_THROW(t.dialogs.ChooseMonth("202201", "202101", "202212"), HostError);
  EXPECT_EQ(t.dialogs.ChooseMonth("202201", "202101", "202212"), "");

  Terminal typed({}, "2022\n202113\n202111\n", true);
  EXPECT_EQ(typed.dialogs.ChooseMonth("202201", "202101", "202212"), "202111");
}

// The tool's default is proposed only when it may be picked: outside the
// offered months an empty answer picks nothing, and --yes takes nothing.
TEST_F(TerminalDialogsTest, MonthChooserProposesOnlyAMonthItOffers) {
  static const struct {
    const char* proposed;
    bool yes;
    const char* typed;
    const char* chosen;
    const char* prompt;
  } cases[] = {
      {"202203", true, "", "202203", nullptr},
      {"202301", true, "", "", nullptr},
      {"202203", false, "\n", "202203", "Miesiąc [202203]: "},
      {"202301", false, "\n202204\n", "202204", "Miesiąc: "},
      {"202301", false, "\n", "", "Miesiąc: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.proposed) + (c.yes ? " --yes" : ""));
    TerminalOptions options;
    options.yes = c.yes;
    Terminal t(options, c.typed, !c.yes);
    EXPECT_EQ(t.dialogs.ChooseMonth(c.proposed, "202201", "202212"), c.chosen);
    if (c.prompt != nullptr) {
      EXPECT_NE(t.out.str().find(c.prompt), std::string::npos) << t.out.str();
    }
    EXPECT_EQ(t.out.str().find("202301]"), std::string::npos) << t.out.str();
  }
}

TEST_F(TerminalDialogsTest, ProgressInPlaceOnATerminalAndOccasionalLinesInALog) {
  Terminal tty({}, "", false, true);
  tty.dialogs.ProgressStart(4, "Eksport");
  for (int i = 0; i < 4; ++i) tty.dialogs.ProgressStep("krok");
  tty.dialogs.Alarm({"2", "I", "Koniec", {}, 200});
  tty.dialogs.ProgressClose();
  const std::string drawn = tty.out.str();
  EXPECT_NE(drawn.find("\rEksport [##########..........] 50% krok"), std::string::npos) << drawn;
  EXPECT_NE(drawn.find("100% krok\nInformacja: Koniec\n"), std::string::npos) << drawn;

  Terminal log({});
  log.dialogs.ProgressStart(200, "Eksport");
  for (int i = 0; i < 200; ++i) log.dialogs.ProgressStep("");
  log.dialogs.ProgressClose();
  const std::string lines = log.out.str();
  EXPECT_EQ(lines.find('\r'), std::string::npos);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1 + 11) << lines;  // title, 0..100%
  EXPECT_NE(lines.find("Eksport: 100%\n"), std::string::npos) << lines;
}

// A redraw per step wrote about 10 MB to the terminal over 300,000 records.
// The line is drawn when its percent changes, a new label at most ten times
// a second, and the last state always, before anything else is shown.
TEST_F(TerminalDialogsTest, ProgressInPlaceDrawsWhatChangesAndAlwaysItsLastState) {
  Terminal records({}, "", false, true);
  records.dialogs.ProgressStart(300'000, "Naprawiam...");
  for (int i = 0; i < 300'000; ++i) records.dialogs.ProgressStep("");
  records.dialogs.ProgressClose();
  const std::string drawn = records.out.str();
  EXPECT_LT(drawn.size(), 10'000u);
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), '\r'), 1 + 100);  // 0% .. 100%
  EXPECT_TRUE(drawn.ends_with("] 100%\n")) << drawn.substr(drawn.size() - 80);

  Terminal files({}, "", false, true);
  files.dialogs.ProgressStart(1'000'000, "Obliczam....");
  for (int i = 1; i <= 1000; ++i) files.dialogs.ProgressStep("plik" + std::to_string(i) + ".prg");
  files.dialogs.Alarm({"2", "I", "Koniec", {}, 200});
  const std::string labels = files.out.str();
  EXPECT_LT(std::count(labels.begin(), labels.end(), '\r'), 500) << "a redraw per label";
  EXPECT_NE(labels.find("] 0% plik1000.prg\nInformacja: Koniec\n"), std::string::npos)
      << labels.substr(labels.size() - 120);
}

// The enova export's display stays open while the conversion pass and the
// payroll lists show their own: closing the inner one brings the outer back
// at its own count, so none of its steps is lost.
TEST_F(TerminalDialogsTest, NestedProgressReturnsToTheOuterDisplayAtItsCount) {
  Terminal log({});
  log.dialogs.ProgressStart(17, "Obliczenia");
  log.dialogs.ProgressStep("01 Komornik");
  log.dialogs.ProgressStep("03 Wszystkie urzedy...");
  log.dialogs.ProgressStart(2, "Konwersja");
  log.dialogs.ProgressStep("02 kadry");
  log.dialogs.ProgressStep("03 Urzędy skarbowe");
  log.dialogs.ProgressClose();
  log.dialogs.ProgressStep("07 lista urzedow");
  log.dialogs.ProgressStep("05 koszty");
  log.dialogs.ProgressClose();
  log.dialogs.ProgressStep("po zamknięciu");  // no display open: nothing shown
  const std::string lines = log.out.str();
  EXPECT_NE(lines.find("Konwersja: 100% 03 Urzędy skarbowe\nObliczenia: 11%\n"), std::string::npos)
      << lines;
  EXPECT_NE(lines.find("Obliczenia: 23% 05 koszty\n"), std::string::npos) << lines;
  EXPECT_EQ(lines.find("po zamknięciu"), std::string::npos) << lines;

  ScriptedDialogs scripted;
  scripted.ProgressStart(17, "Obliczenia");
  scripted.ProgressStart(2, "Konwersja");
  EXPECT_EQ(scripted.progress_depth(), 2);
  scripted.ProgressClose();
  EXPECT_TRUE(scripted.progress_open());
  scripted.ProgressClose();
  EXPECT_FALSE(scripted.progress_open());
}

// Percent as count * 100 in 32 bits went negative past 21,474,836 steps
// (and the in-place bar then asked for a string of negative length).
TEST_F(TerminalDialogsTest, ProgressOfMoreThanTwentyOneMillionSteps) {
  constexpr int kSteps = 22'000'000;
  Terminal log({});
  log.dialogs.ProgressStart(kSteps, "Rekordy");
  for (int i = 0; i < kSteps; ++i) log.dialogs.ProgressStep("");
  log.dialogs.ProgressClose();
  const std::string lines = log.out.str();
  EXPECT_EQ(lines.find('-'), std::string::npos) << lines;
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1 + 11) << lines;
}

TEST_F(TerminalDialogsTest, FirstCtrlCAsksSecondEndsTheTool) {
  Terminal t({});
  EXPECT_FALSE(t.dialogs.InterruptRequested());
  TerminalDialogs::NoteInterrupt();
  EXPECT_TRUE(t.dialogs.InterruptRequested());
  EXPECT_FALSE(t.dialogs.InterruptRequested());  // taken once

  TerminalDialogs::NoteInterrupt();
  TerminalDialogs::NoteInterrupt();
  EXPECT_THROW(t.dialogs.ProgressStep(""), ToolInterrupted);
  EXPECT_FALSE(t.dialogs.InterruptRequested());  // the next tool starts afresh

  TerminalDialogs::NoteInterrupt();
  TerminalDialogs::NoteInterrupt();
  EXPECT_THROW(t.dialogs.InterruptRequested(), ToolInterrupted);

  // Ctrl-C while a notice shows ends nothing: the notice is no step; the
  // tool's next step ends it.
  TerminalDialogs::NoteInterrupt();
  TerminalDialogs::NoteInterrupt();
  EXPECT_EQ(t.dialogs.Alarm(AlarmBox{"2", "I", "Eksport zakończony", {}, 200}), 0);
  EXPECT_EQ(t.dialogs.Alarm(AlarmBox{"3", "B", "Błąd", {}, 200}), 0);
  EXPECT_THROW(t.dialogs.Alarm(AlarmBox{"4", "P", "Dalej?", {"Tak", "Nie"}, 0}), ToolInterrupted);

  // A tool without an interrupt check runs on after one Ctrl-C; a request
  // to end the process (SIGTERM counts as two) ends it at its safe point.
  TerminalDialogs::NoteInterrupt();
  EXPECT_NO_THROW(t.dialogs.SafePoint());
  TerminalDialogs::NoteInterrupt();
  EXPECT_THROW(t.dialogs.SafePoint(), ToolInterrupted);
  EXPECT_NO_THROW(t.dialogs.SafePoint());

  // Ctrl-C while a prompt waits for the operator ends the tool.
  Terminal prompt({}, "", true);
  TerminalDialogs::NoteInterrupt();
  EXPECT_THROW(Ask(prompt), ToolInterrupted);
}

}  // namespace
}  // namespace zyl::host
