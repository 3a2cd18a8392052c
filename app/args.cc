#include "app/args.h"

#include <charconv>
#include <cstdint>
#include <string_view>

namespace zyl::app {

const char kUsage[] =
    "Użycie:\n"
    "  zyl [--home KATALOG] [--choose PLIK] [--month RRRRMM] [--yes] [--answer PRZYCISK]...\n"
    "      NARZĘDZIE [ARGUMENT]...\n"
    "  zyl demo KATALOG [--employees N] [--holders N] [--years N] [--seed N]\n"
    "  zyl list | --help\n"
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
    "\n"
    "Kod wyjścia: 0 narzędzie doszło do końca, 1 zakończyło się wcześniej, 2 błąd.\n";

namespace {

struct ArgReader {
  const std::vector<std::string>& args;
  size_t next = 0;
  bool AtEnd() const { return next >= args.size(); }
};

// Splits "--name=value"; *inline_value is set when "=" was there.
std::string_view OptionName(std::string_view arg, std::optional<std::string>* inline_value) {
  const size_t eq = arg.find('=');
  if (arg.substr(0, 2) != "--" || eq == std::string_view::npos) return arg;
  *inline_value = std::string(arg.substr(eq + 1));
  return arg.substr(0, eq);
}

bool TakeValue(ArgReader& in, std::string_view name, std::optional<std::string> inline_value,
               std::string* value, std::string* error) {
  if (inline_value) {
    *value = *inline_value;
  } else if (in.AtEnd()) {
    *error = "Opcja " + std::string(name) + " wymaga wartości";
    return false;
  } else {
    *value = in.args[in.next++];
  }
  return true;
}

bool ParseNumber(std::string_view name, const std::string& text, uint64_t min, uint64_t max,
                 uint64_t* out, std::string* error) {
  uint64_t n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || n < min || n > max) {
    *error = "Opcja " + std::string(name) + ": oczekiwano liczby od " + std::to_string(min) +
             " do " + std::to_string(max) + ", podano \"" + text + "\"";
    return false;
  }
  *out = n;
  return true;
}

bool IsMonthCode(std::string_view text) {
  if (text.size() != 6) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  const int month = (text[4] - '0') * 10 + (text[5] - '0');
  return month >= 1 && month <= 12;
}

bool ParseDemo(ArgReader& in, Command* command, std::string* error) {
  command->kind = CommandKind::kDemo;
  struct NumberOption {
    const char* name;
    uint64_t min;
    uint64_t max;
  };
  static constexpr NumberOption kOptions[] = {
      {"--employees", kMinDemoEmployees, kMaxDemoPersons},
      {"--holders", kMinDemoHolders, kMaxDemoPersons},
      {"--years", 1, kMaxDemoYears},
      {"--seed", 0, UINT64_MAX},
  };
  while (!in.AtEnd()) {
    const std::string& arg = in.args[in.next++];
    std::optional<std::string> inline_value;
    const std::string_view name = OptionName(arg, &inline_value);
    if (name.substr(0, 1) != "-" || name == "-") {
      if (!command->demo_dir.empty()) {
        *error = "Nadmiarowy argument: " + arg;
        return false;
      }
      command->demo_dir = arg;
      continue;
    }
    const NumberOption* option = nullptr;
    for (const NumberOption& o : kOptions) {
      if (name == o.name) option = &o;
    }
    if (option == nullptr) {
      *error = "Nieznana opcja: " + arg;
      return false;
    }
    std::string text;
    uint64_t n = 0;
    if (!TakeValue(in, name, inline_value, &text, error) ||
        !ParseNumber(name, text, option->min, option->max, &n, error)) {
      return false;
    }
    if (name == "--employees") command->demo.employees = static_cast<int>(n);
    if (name == "--holders") command->demo.holders = static_cast<int>(n);
    if (name == "--years") command->demo.years = static_cast<int>(n);
    if (name == "--seed") command->demo.seed = n;
  }
  if (command->demo_dir.empty()) {
    *error = "Podaj katalog dla danych pokazowych";
    return false;
  }
  return true;
}

bool ParseRun(ArgReader& in, Command* command, std::string* error) {
  command->kind = CommandKind::kRun;
  while (!in.AtEnd()) {
    const std::string& arg = in.args[in.next++];
    if (!command->tool.empty()) {
      // Everything after the tool's name is the tool's.
      command->tool_args.push_back(arg);
      continue;
    }
    std::optional<std::string> inline_value;
    const std::string_view name = OptionName(arg, &inline_value);
    if (name.substr(0, 1) != "-") {
      command->tool = arg;
      continue;
    }
    if (name == "--yes" && !inline_value) {
      command->yes = true;
      continue;
    }
    std::string value;
    if (name == "--home" || name == "--choose" || name == "--answer" || name == "--month") {
      if (!TakeValue(in, name, inline_value, &value, error)) return false;
      if (name == "--month") {
        if (!IsMonthCode(value)) {
          *error = "Opcja --month: oczekiwano miesiąca RRRRMM, podano \"" + value + "\"";
          return false;
        }
        command->months.push_back(value);
        continue;
      }
      if (name == "--home") command->home = value;
      if (name == "--choose") command->choose = value;
      if (name == "--answer") command->answers.push_back(value);
      continue;
    }
    *error = "Nieznana opcja: " + arg;
    return false;
  }
  if (command->tool.empty()) {
    *error = "Podaj nazwę narzędzia";
    return false;
  }
  return true;
}

}  // namespace

bool ParseArguments(const std::vector<std::string>& args, Command* command, std::string* error) {
  *command = Command();
  if (args.empty()) {
    *error = "Podaj narzędzie albo polecenie";
    return false;
  }
  ArgReader in{args};
  const std::string& first = args[0];
  if (first == "--help" || first == "-h" || first == "list") {
    command->kind = first == "list" ? CommandKind::kList : CommandKind::kHelp;
    if (args.size() > 1) {
      *error = "Nadmiarowy argument: " + args[1];
      return false;
    }
    return true;
  }
  if (first == "demo") {
    in.next = 1;
    return ParseDemo(in, command, error);
  }
  return ParseRun(in, command, error);
}

}  // namespace zyl::app
