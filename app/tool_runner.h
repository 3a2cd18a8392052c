#ifndef ZYL_APP_TOOL_RUNNER_H_
#define ZYL_APP_TOOL_RUNNER_H_

#include <functional>
#include <string>

#include "host/base/value.h"
#include "host/runtime/runtime.h"

namespace zyl::app {

// The command's exit status for a tool's outcome: 0 ran to its end, 1 ended
// early, 2 error.
int ExitStatus(host::ToolOutcome outcome);

// Whether a tool's result means it ran to its end: a logical false is an
// early end; true, no value (the tools that return none) and anything else
// count as completed.
bool RanToEnd(const host::Value& result);

// Runs tool inside runtime as the host runs one (RunTool: errors shown,
// tables closed) and gives the exit status.
int RunToolForExit(host::Runtime& runtime, const std::function<host::Value()>& tool);

// The tools library: $ZYL_LIBRARY when set, else
// <folder of the executable>/../lib/libzyl_tools.so.
std::string ToolsLibraryPath();

// The project's CDN 2021 template: $ZYL_SHARE/Szablon_2021.3_PiK.xls when
// ZYL_SHARE is set, else <folder of the executable>/../share/zyl/ (where
// the build places it, beside bin/ and lib/).
std::string CdnTemplatePath();

// The home to use: option when not empty, else $ZYL_HOME, else the user's
// data folder ($XDG_DATA_HOME/zyl, else ~/.local/share/zyl), where a demo
// home is written on first use (*created is then set). HostError when no
// folder can be found or the demo home cannot be written.
std::string ResolveHome(const std::string& option, bool* created);

}  // namespace zyl::app

#endif  // ZYL_APP_TOOL_RUNNER_H_
