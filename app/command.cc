#include "app/command.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "app/args.h"
#include "app/demo/home.h"
#include "app/tool_runner.h"
#include "host/broken_pipe.h"
#include "host/dialogs_terminal.h"
#include "host/error.h"
#include "host/module.h"
#include "host/runtime.h"
#include "host/settings.h"
#include "host/texts.h"

namespace zyl::app {
namespace {

void ListTable(const host::ModuleProcedure* table, size_t count, std::ostream& out) {
  for (size_t i = 0; i < count; ++i) {
    if (table[i].procedure == nullptr) continue;
    out << "  " << host::PadRight(table[i].name, 26)
        << (table[i].short_name != nullptr ? table[i].short_name : "") << "\n";
  }
}

void ListTools(const host::LoadedModule& module, std::ostream& out) {
  const host::ModuleDescriptor& d = module.descriptor();
  out << "Narzędzia (nazwa, skrót):\n";
  ListTable(d.publics, d.public_count, out);
  ListTable(d.tools, d.tool_count, out);
}

// Paths the operator gives are relative to the current folder, while the
// runtime reads relative paths against the home: make them absolute. A path
// in the host's form ("h:\\...") goes through the drive map as it is.
std::optional<std::string> OperatorPath(const std::optional<std::string>& path) {
  if (!path || path->empty()) return path;
  const bool host_form = path->size() >= 2 && (*path)[1] == ':';
  if (host_form) return path;
  return std::filesystem::absolute(*path).lexically_normal().string();
}

int RunNamedTool(const Command& command) {
  // The module outlives the runtime: objects of its classes die first.
  std::unique_ptr<host::LoadedModule> module = host::LoadedModule::Load(ToolsLibraryPath());
  const host::ModuleProcedure* procedure = module->Find(command.tool);
  if (procedure == nullptr) {
    std::cerr << "zyl: nieznane narzędzie " << command.tool << " (zyl list wypisuje narzędzia)\n";
    return 2;
  }
  bool created = false;
  const std::string home = *OperatorPath(ResolveHome(command.home, &created));
  if (created) std::cerr << "zyl: utworzono przykładowy katalog domowy " << home << "\n";

  host::TerminalOptions options;
  options.yes = command.yes;
  options.answers.assign(command.answers.begin(), command.answers.end());
  options.chosen_file = OperatorPath(command.choose);
  host::Runtime runtime(host::Settings::Load(home),
                        std::make_unique<host::TerminalDialogs>(std::move(options)));
  host::TerminalDialogs::InstallInterruptHandler();

  host::Array args;
  for (const std::string& arg : command.tool_args) args.emplace_back(arg);
  return RunToolForExit(runtime, [&] { return module->Call(*procedure, args); });
}

}  // namespace

int RunCommand(const std::vector<std::string>& args) {
  // A closed output pipe (zyl list | head) or a dead office is an error to
  // report, not a signal that ends the run before its cleanup.
  host::IgnoreBrokenPipes();
  Command command;
  std::string error;
  if (!ParseArguments(args, &command, &error)) {
    std::cerr << "zyl: " << error << "\n\n" << kUsage;
    return 2;
  }
  try {
    switch (command.kind) {
      case CommandKind::kHelp:
        std::cout << kUsage << "\n";
        ListTools(*host::LoadedModule::Load(ToolsLibraryPath()), std::cout);
        return 0;
      case CommandKind::kList:
        ListTools(*host::LoadedModule::Load(ToolsLibraryPath()), std::cout);
        return 0;
      case CommandKind::kDemo:
        WriteDemoHome(command.demo_dir, command.demo);
        std::cerr << "zyl: zapisano katalog domowy z firmą pokazową w " << command.demo_dir << "\n";
        return 0;
      case CommandKind::kRun:
        return RunNamedTool(command);
    }
  } catch (const host::HostError& e) {
    std::cerr << "zyl: " << e.what() << "\n";
  } catch (const std::exception& e) {
    std::cerr << "zyl: błąd: " << e.what() << "\n";
  }
  return 2;
}

}  // namespace zyl::app
