/*
 * Checks what surrounds the run of a tool: how its outcome becomes an exit status and perhaps an
 * error box, where the home folder comes from, and which library path is chosen. Lambdas play the
 * tools, and scripted dialogs keep the texts shown. The later tests change the process's
 * environment through ScopedEnv, which puts it back at the end of its scope.
 */
#include "app/tool_runner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app_test_util.h"
#include "host/base/error.h"
#include "host/runtime/runtime.h"
#include "host/runtime/settings.h"
#include "host/testing/dialogs_scripted.h"

namespace zyl::app {
namespace {

using host::Value;

TEST(ToolRunnerTest, ExitStatusFollowsTheToolsOutcome) {
  static const struct {
    const char* what;
    std::function<Value()> tool;
    int status;
    // Whether RunToolForExit has to show a box itself. ToolErrorShown ends with 2 like the other
    // errors, but its box has been seen already and must not appear twice.
    bool error_box;
  } cases[] = {
      {"no value", [] { return Value(); }, 0, false},
      {"true", [] { return Value(true); }, 0, false},
      {"false", [] { return Value(false); }, 1, false},
      {"a number", [] { return Value(3); }, 0, false},
      {"host error", []() -> Value { throw host::HostError("Brak pliku p_p.dbf"); }, 2, true},
      {"other error", []() -> Value { throw std::runtime_error("zepsute"); }, 2, true},
      {"interrupted", []() -> Value { throw host::ToolInterrupted(); }, 1, false},
      {"the tool's own error box", []() -> Value { throw host::ToolErrorShown(); }, 2, false},
  };
  for (const auto& c : cases) {
    auto dialogs = std::make_unique<host::ScriptedDialogs>();
    // The runtime takes over the dialogs, so this plain pointer is good only while the runtime
    // lives.
    host::ScriptedDialogs* seen = dialogs.get();
    host::Runtime runtime(host::Settings(), std::move(dialogs));
    EXPECT_EQ(RunToolForExit(runtime, c.tool), c.status) << c.what;
    EXPECT_EQ(seen->Texts("3").size(), c.error_box ? 1u : 0u) << c.what;
  }
}

TEST(ToolRunnerTest, TheErrorBoxCarriesTheMessage) {
  auto dialogs = std::make_unique<host::ScriptedDialogs>();
  host::ScriptedDialogs* seen = dialogs.get();
  host::Runtime runtime(host::Settings(), std::move(dialogs));
  RunToolForExit(runtime, []() -> Value { throw host::HostError("Uszkodzony plik p_p.dbf"); });
  // Stops the test here if there is no box, before [0] would read an empty list.
  ASSERT_EQ(seen->Texts("3").size(), 1u);
  EXPECT_NE(seen->Texts("3")[0].find("p_p.dbf"), std::string::npos);
}

}  // namespace
}  // namespace zyl::app

namespace zyl::app {
namespace {

// Sets an environment variable for one test and restores it after.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string before the change, since setenv may invalidate what getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      // A variable that was not set before is removed again, not left as an empty string.
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(ToolRunnerTest, HomeComesFromTheOptionThenZylHomeThenADemoInTheDataFolder) {
  TempDir data;
  ScopedEnv xdg("XDG_DATA_HOME", data.path().c_str());
  // Starts as true, so that the first false below proves the call wrote it.
  bool created = true;
  {
    ScopedEnv zyl_home("ZYL_HOME", "/srv/zyl");
    EXPECT_EQ(ResolveHome("/opt/dom", &created), "/opt/dom");
    EXPECT_FALSE(created);
    EXPECT_EQ(ResolveHome("", &created), "/srv/zyl");
    EXPECT_FALSE(created);
  }
  // The end of the block brought back any ZYL_HOME of the surrounding environment, so it has to be
  // removed for the fallback to be reached.
  ScopedEnv zyl_home("ZYL_HOME", nullptr);
  EXPECT_EQ(ResolveHome("", &created), data / "zyl");
  EXPECT_TRUE(created);
  EXPECT_TRUE(std::filesystem::exists(data / "zyl/zyl.toml"));
  // The second time the home is there already.
  EXPECT_EQ(ResolveHome("", &created), data / "zyl");
  EXPECT_FALSE(created);
}

TEST(ToolRunnerTest, TheLibraryIsBesideTheProgramUnlessConfigured) {
  {
    ScopedEnv library("ZYL_LIBRARY", "/opt/zyl/libinne.so");
    EXPECT_EQ(ToolsLibraryPath(), "/opt/zyl/libinne.so");
  }
  ScopedEnv library("ZYL_LIBRARY", nullptr);
  const std::filesystem::path path = ToolsLibraryPath();
  EXPECT_EQ(path.filename(), "libzyl_tools.so");
  EXPECT_EQ(path.parent_path().filename(), "lib");
}

}  // namespace
}  // namespace zyl::app
