#include "app/command.h"

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <optional>

#include "app/args.h"
#include "app/demo/home.h"
#include "app/tool_runner.h"
#include "host/base/broken_pipe.h"
#include "host/base/error.h"
#include "host/lib/chooser_state.h"
#include "host/lib/dialogs_terminal.h"
#include "host/lib/texts.h"
#include "host/runtime/module.h"
#include "host/runtime/qsys.h"
#include "host/runtime/runtime.h"
#include "host/runtime/settings.h"

namespace zyl::app {
namespace {

void ListTable(const host::ModuleProcedure* table, size_t count, bool public_names,
               std::ostream& out) {
  for (size_t i = 0; i < count; ++i) {
    if (table[i].procedure == nullptr) continue;
    // A public name without a short name is a service of the library to
    // other libraries (a class such as KVO_PRC), not a tool to run.
    if (public_names && table[i].short_name == nullptr) continue;
    out << "  " << host::PadRight(table[i].name, 26)
        << (table[i].short_name != nullptr ? table[i].short_name : "") << "\n";
  }
}

void ListTools(const host::LoadedModule& module, std::ostream& out) {
  const host::ModuleDescriptor& d = module.descriptor();
  out << "Narzędzia (nazwa, skrót):\n";
  ListTable(d.publics, d.public_count, true, out);
  ListTable(d.tools, d.tool_count, false, out);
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

// Tool arguments that are the operator's paths (counted from 0), made
// absolute as --choose is.
struct PathArguments {
  const char* tool;
  std::initializer_list<size_t> positions;
};
const PathArguments kPathArguments[] = {
    {"PODZIEL_PLIK", {0, 2}},
};

// The file chooser's first folder: the home's work folder, when it can be
// resolved (a work folder on an unmapped drive is the tool's error to give).
std::string StartFolder(host::Settings& settings) {
  try {
    return settings.NativePath(settings.Qsys(host::qsys::kWorkFolder).TextOr());
  } catch (const host::HostError&) {
    return "";
  }
}

host::Array ToolArguments(const host::ModuleProcedure& procedure,
                          const std::vector<std::string>& texts) {
  host::Array args;
  for (size_t i = 0; i < texts.size(); ++i) {
    bool path = false;
    for (const PathArguments& p : kPathArguments) {
      if (host::SameName(p.tool, procedure.name)) {
        for (size_t pos : p.positions) path = path || pos == i;
      }
    }
    args.emplace_back(path ? *OperatorPath(texts[i]) : texts[i]);
  }
  return args;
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
  options.months.assign(command.months.begin(), command.months.end());
  host::Settings settings = host::Settings::Load(home);
  options.chooser_state = home + "/" + host::ChooserState::kFileName;
  options.start_folder = StartFolder(settings);
  host::Runtime runtime(std::move(settings),
                        std::make_unique<host::TerminalDialogs>(std::move(options)));
  host::TerminalDialogs::InstallInterruptHandler();

  const host::Array args = ToolArguments(*procedure, command.tool_args);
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
      case CommandKind::kVersion:
        std::cout << "zyl " << kVersion << "\n";
        return 0;
      case CommandKind::kList:
        ListTools(*host::LoadedModule::Load(ToolsLibraryPath()), std::cout);
        return 0;
      case CommandKind::kDemo:
        if (!WriteDemoHome(command.demo_dir, command.demo).duno_workbooks) {
          std::cerr << "zyl: nie uruchomiono arkusza kalkulacyjnego: katalog DUNO (a:\\3\\) "
                       "zostaje bez skoroszytów osoby.xls i dane.xlsx\n";
        }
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
