/*
 * Turns a tool's outcome into the process exit status and finds the tools library, the CDN
 * template and the home directory. For the paths, an environment setting comes before the default:
 * the first two default to places relative to the program file, the home to the user's data
 * directory, where a demo home is written if none is there.
 */
#include "app/tool_runner.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/demo/home.h"
#include "host/base/error.h"
#include "host/base/system_errors.h"
#include "host/runtime/qsys.h"
#include "host/runtime/settings.h"

namespace zyl::app {
namespace {

std::string Env(const char* name) {
  // An unset variable and an empty one look the same to the callers, so both lead to the default.
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

int ExitStatus(host::ToolOutcome outcome) {
  switch (outcome) {
    case host::ToolOutcome::kCompleted:
      return 0;
    case host::ToolOutcome::kEndedEarly:
      return 1;
    case host::ToolOutcome::kError:
      return 2;
  }
  // Reached only by a value outside the enumerators, which counts as an error.
  return 2;
}

// Only a logical false means an early end; a result of another type, such as a number or text,
// counts as completed.
bool RanToEnd(const host::Value& result) { return !(result.is_logical() && !result.logical()); }

int RunToolForExit(host::Runtime& runtime, const std::function<host::Value()>& tool) {
  return ExitStatus(host::RunTool(runtime, [&] { return RanToEnd(tool()); }));
}

std::string ToolsLibraryPath() {
  const std::string configured = Env("ZYL_LIBRARY");
  if (!configured.empty()) return configured;
  std::error_code ec;
  // The link names the running program, whatever the current directory: /opt/zyl/bin/zyl leads to
  // /opt/zyl/lib/libzyl_tools.so.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec)
    throw host::HostError("Nie można ustalić katalogu programu: " + host::SystemErrorText(ec));
  return (exe.parent_path() / ".." / "lib" / "libzyl_tools.so").lexically_normal().string();
}

std::string CdnTemplatePath() {
  const std::string configured = Env("ZYL_SHARE");
  if (!configured.empty()) return configured + "/" + host::kCdnTemplateFile;
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec)
    throw host::HostError("Nie można ustalić katalogu programu: " + host::SystemErrorText(ec));
  return (exe.parent_path() / ".." / "share" / "zyl" / host::kCdnTemplateFile)
      .lexically_normal()
      .string();
}

std::string ResolveHome(const std::string& option, bool* created) {
  *created = false;
  if (!option.empty()) return option;
  const std::string configured = Env("ZYL_HOME");
  if (!configured.empty()) return configured;
  std::string data = Env("XDG_DATA_HOME");
  if (data.empty()) {
    const std::string home = Env("HOME");
    if (home.empty()) {
      throw host::HostError(
          "Nie ustalono katalogu domowego: podaj --home, ustaw ZYL_HOME albo HOME");
    }
    data = home + "/.local/share";
  }
  const std::string dir = data + "/zyl";
  std::error_code ec;
  // The settings file, not the directory, marks an existing home. The flag is set after the demo
  // is written, so it stays false if writing throws.
  if (!std::filesystem::exists(dir + "/" + host::Settings::kFileName, ec)) {
    WriteDemoHome(dir, DemoOptions());
    *created = true;
  }
  return dir;
}

}  // namespace zyl::app
