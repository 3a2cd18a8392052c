/*
 * Turns the arguments into a Command or into one Polish message for the operator. CLI11 splits the
 * words and fills variables bound by reference, so their values count only after app.parse
 * returns. ParseArguments then checks months, takes what the parser left over and settles the kind
 * in a fixed order: help or version, list, demo, then running a tool. Number and month texts are
 * checked here rather than by the parser, which keeps those messages in the operator's words.
 */
#include "app/args.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>

namespace zyl::app {

const char kUsage[] =
    "Użycie:\n"
    "  zyl [--home KATALOG] [--choose PLIK] [--month RRRRMM] [--yes] [--answer PRZYCISK]...\n"
    "      NARZĘDZIE [ARGUMENT]...\n"
    "  zyl demo KATALOG [--employees N] [--holders N] [--years N] [--seed N]\n"
    "  zyl list | --help | --version\n"
    "\n"
    "  NARZĘDZIE        nazwa narzędzia (MOXEL1, ...) lub jego skrót (r2, ...);\n"
    "                   wielkość liter nie ma znaczenia\n"
    "  --home KATALOG   katalog domowy (domyślnie $ZYL_HOME, inaczej przykładowy katalog\n"
    "                   w $XDG_DATA_HOME/zyl lub ~/.local/share/zyl, tworzony przy pierwszym "
    "użyciu)\n"
    "  --choose PLIK    plik wskazany w oknie wyboru pliku\n"
    "  --yes            każde pytanie otrzymuje odpowiedź pierwszym przyciskiem\n"
    "  --answer PRZYCISK następne pytanie otrzymuje odpowiedź przyciskiem o tej nazwie\n"
    "  --month RRRRMM   miesiąc wskazany w następnym oknie wyboru miesiąca\n"
    "  demo KATALOG     zapisuje przykładowy katalog domowy z firmą pokazową\n"
    "  list             wypisuje narzędzia modułu\n"
    "  --version        wypisuje wersję programu\n"
    "\n"
    "Kod wyjścia: 0 narzędzie doszło do końca, 1 zakończyło się wcześniej, 2 błąd.\n";

// ZYL_VERSION must expand to a string literal, since it initialises a char array.
const char kVersion[] = ZYL_VERSION;

namespace {

// Reads a whole decimal number within min and max, both inclusive. *out is written only on success
// and *error only on failure. For --years (1 to 20), "7" and "007" give 7, while "21", "-1", "+3"
// and "7x" fail.
bool ParseNumber(std::string_view name, const std::string& text, uint64_t min, uint64_t max,
                 uint64_t* out, std::string* error) {
  uint64_t n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // from_chars stops at the first character that is no digit, so the end pointer must be compared
  // too: "7x" parses as 7 without an error code. A number too big for 64 bits comes back in ec.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || n < min || n > max) {
    *error = "Opcja " + std::string(name) + ": oczekiwano liczby od " + std::to_string(min) +
             " do " + std::to_string(max) + ", podano \"" + text + "\"";
    return false;
  }
  *out = n;
  return true;
}

// Accepts six digits whose last two are 01 to 12: "202203" passes, "202213" and "2022-3" do not.
// The year is not limited.
bool IsMonthCode(std::string_view text) {
  if (text.size() != 6) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  const int month = (text[4] - '0') * 10 + (text[5] - '0');
  return month >= 1 && month <= 12;
}

// An option given more than once collects every value, each occurrence
// taking exactly one.
CLI::Option* AddRepeated(CLI::App* app, const char* name, std::vector<std::string>* values) {
  // A vector option would by default go on taking words, so "--home X r2" could swallow the tool's
  // name. The limit of one value per occurrence leaves r2 to the tool. The vector is bound by
  // pointer and must outlive the parse.
  return app->add_option(name, *values)
      ->expected(1)
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

// Arguments the parser left over: an option it does not know, or one word
// too many.
std::string LeftOverMessage(const std::vector<std::string>& left) {
  // The list must not be empty. A lone "-" counts as an argument, not as an option.
  const std::string& first = left.front();
  if (first.substr(0, 1) == "-" && first != "-") return "Nieznana opcja: " + first;
  return "Nadmiarowy argument: " + first;
}

// The parser's errors in the operator's words. It names the option first
// ("--home: 1 required TEXT missing", "yes was given a disallowed flag
// override").
std::string OperatorMessage(const CLI::ParseError& e, const std::vector<std::string>& args) {
  const std::string what = e.what();
  // Cuts at the first colon or space, which gives "--home" in the first example above and "yes",
  // without dashes, in the second.
  const std::string name = what.substr(0, what.find_first_of(": "));
  if (what.ends_with("missing")) return "Opcja " + name + " wymaga wartości";
  if (what.find("flag override") != std::string::npos) {
    // Finds the word as the operator typed it, such as "--yes=1", because the parser's text does
    // not carry it in that form.
    for (const std::string& arg : args) {
      if (arg.rfind("--" + name + "=", 0) == 0) return "Nieznana opcja: " + arg;
    }
  }
  return "Błędny argument: " + what;
}

// Numbers of the demo firm, read as texts so that a bad one gets the
// operator's message naming the allowed range.
struct DemoNumber {
  // Written with its dashes, since the same text registers the option, looks it up and names it in
  // messages.
  const char* name;
  uint64_t min;
  uint64_t max;
};
// The order is fixed: ParseArguments stores the values by index, 0 for employees up to 3 for the
// seed.
constexpr DemoNumber kDemoNumbers[] = {
    {"--employees", kMinDemoEmployees, kMaxDemoPersons},
    {"--holders", kMinDemoHolders, kMaxDemoPersons},
    {"--years", 1, kMaxDemoYears},
    {"--seed", 0, UINT64_MAX},
};

}  // namespace

// *command is reset first, but a failed call can leave it partly filled, so read it only after
// true.
bool ParseArguments(const std::vector<std::string>& args, Command* command, std::string* error) {
  *command = Command();
  if (args.empty()) {
    *error = "Podaj narzędzie albo polecenie";
    return false;
  }

  CLI::App app("zyl");
  app.set_help_flag();  // the usage text is ours, in Polish
  // Everything from the tool's name on is the tool's, options included.
  app.prefix_command();
  bool help = false;
  bool version = false;
  std::vector<std::string> homes;
  std::vector<std::string> chooses;
  app.add_flag("-h,--help", help);
  app.add_flag("--version", version)->disable_flag_override();
  CLI::Option* yes = app.add_flag("--yes", command->yes)->disable_flag_override();
  // The options that make sense for a tool run; demo refuses each of them by going through this
  // list.
  const CLI::Option* run_options[] = {
      yes,
      AddRepeated(&app, "--home", &homes),
      AddRepeated(&app, "--choose", &chooses),
      AddRepeated(&app, "--answer", &command->answers),
      AddRepeated(&app, "--month", &command->months),
  };

  CLI::App* list = app.add_subcommand("list");
  // A subcommand inherits prefix_command from its parent, so it is switched off here. Extras are
  // allowed so that they end in remaining() and get our message instead of a parser exception.
  list->prefix_command(false)->allow_extras();
  CLI::App* demo = app.add_subcommand("demo");
  demo->prefix_command(false)->allow_extras();
  demo->add_option("KATALOG", command->demo_dir);
  // One text per entry of kDemoNumbers, at the same index.
  std::string demo_numbers[std::size(kDemoNumbers)];
  for (size_t i = 0; i < std::size(kDemoNumbers); ++i) {
    demo->add_option(kDemoNumbers[i].name, demo_numbers[i]);
  }

  try {
    // The parser takes the arguments last first.
    app.parse(std::vector<std::string>(args.rbegin(), args.rend()));
  } catch (const CLI::ParseError& e) {
    *error = OperatorMessage(e, args);
    return false;
  }

  // A later --home or --choose replaces an earlier one, as before.
  if (!homes.empty()) command->home = homes.back();
  // Without --choose the optional stays unset, whereas a missing --home leaves an empty string.
  if (!chooses.empty()) command->choose = chooses.back();
  // Runs before the kind is settled, so a bad month is an error even beside --help or list.
  for (const std::string& month : command->months) {
    if (!IsMonthCode(month)) {
      *error = "Opcja --month: oczekiwano miesiąca RRRRMM, podano \"" + month + "\"";
      return false;
    }
  }

  const std::vector<std::string> rest = app.remaining();
  // Help wins when both flags are given. Neither goes together with a command or a tool: "--help
  // demo" is refused, naming demo.
  if (help || version) {
    command->kind = help ? CommandKind::kHelp : CommandKind::kVersion;
    if (!rest.empty() || list->parsed() || demo->parsed()) {
      *error = "Nadmiarowy argument: " +
               (rest.empty() ? std::string(list->parsed() ? "list" : "demo") : rest.front());
      return false;
    }
    return true;
  }
  if (list->parsed()) {
    // The tool options may stand before it (zyl --home X list): the list
    // does not depend on them.
    command->kind = CommandKind::kList;
    if (!list->remaining().empty()) {
      *error = LeftOverMessage(list->remaining());
      return false;
    }
    return true;
  }
  if (demo->parsed()) {
    command->kind = CommandKind::kDemo;
    // These would have no effect on demo, so they are refused instead of being dropped silently.
    for (const CLI::Option* option : run_options) {
      if (option->count() > 0) {
        *error = "Opcja " + option->get_name() + " nie dotyczy polecenia demo";
        return false;
      }
    }
    if (!demo->remaining().empty()) {
      *error = LeftOverMessage(demo->remaining());
      return false;
    }
    for (size_t i = 0; i < std::size(kDemoNumbers); ++i) {
      const DemoNumber& d = kDemoNumbers[i];
      // An option not given keeps the default from DemoOptions.
      if (demo->get_option(d.name)->count() == 0) continue;
      uint64_t n = 0;
      if (!ParseNumber(d.name, demo_numbers[i], d.min, d.max, &n, error)) return false;
      // The casts lose nothing: ParseNumber has held these three to at most 50000, 50000 and 20.
      // The seed keeps its 64 bits.
      if (i == 0) command->demo.employees = static_cast<int>(n);
      if (i == 1) command->demo.holders = static_cast<int>(n);
      if (i == 2) command->demo.years = static_cast<int>(n);
      if (i == 3) command->demo.seed = n;
    }
    if (command->demo_dir.empty()) {
      *error = "Podaj katalog dla danych pokazowych";
      return false;
    }
    return true;
  }

  command->kind = CommandKind::kRun;
  if (rest.empty()) {
    *error = "Podaj nazwę narzędzia";
    return false;
  }
  // An unknown option before the tool's name stops the parsing and comes first here, so it must
  // not be taken for a tool.
  if (rest.front().substr(0, 1) == "-") {
    *error = LeftOverMessage(rest);
    return false;
  }
  // The name is not checked here; RunNamedTool looks it up in the module.
  command->tool = rest.front();
  command->tool_args.assign(rest.begin() + 1, rest.end());
  return true;
}

}  // namespace zyl::app
