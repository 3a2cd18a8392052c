#ifndef ZYL_APP_ARGS_H_
#define ZYL_APP_ARGS_H_

#include <optional>
#include <string>
#include <vector>

#include "app/demo/firm.h"

namespace zyl::app {

enum class CommandKind { kRun, kDemo, kList, kHelp, kVersion };

// What the operator asked for on the command line.
struct Command {
  CommandKind kind = CommandKind::kHelp;
  // kRun
  std::string home;                   // "" when not given
  std::optional<std::string> choose;  // the file chooser's answer
  bool yes = false;
  std::vector<std::string> answers;  // in the order given
  std::vector<std::string> months;   // --month answers, in the order given
  std::string tool;
  std::vector<std::string> tool_args;  // passed to the tool as texts
  // kDemo
  std::string demo_dir;
  DemoOptions demo;
};

// Parses the arguments after the program name. Options take their value as
// the next argument or after "="; a repeated --home or --choose counts as
// its last value. On success fills *command and returns
// true; on a bad argument returns false with the operator's message in
// *error (the caller shows it with the usage text).
bool ParseArguments(const std::vector<std::string>& args, Command* command, std::string* error);

// The usage text, ending with a newline.
extern const char kUsage[];

// The program's version, as `zyl --version` shows it.
extern const char kVersion[];

}  // namespace zyl::app

#endif  // ZYL_APP_ARGS_H_
