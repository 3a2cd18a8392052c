#include "app/tool_runner.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "host/dialogs_scripted.h"
#include "host/error.h"
#include "host/runtime.h"
#include "host/settings.h"

namespace zyl::app {
namespace {

using host::Value;

TEST(ToolRunnerTest, ExitStatusFollowsTheToolsOutcome) {
  static const struct {
    const char* what;
    std::function<Value()> tool;
    int status;
    bool error_box;
  } cases[] = {
      {"no value", [] { return Value(); }, 0, false},
      {"true", [] { return Value(true); }, 0, false},
      {"false", [] { return Value(false); }, 1, false},
      {"a number", [] { return Value(3); }, 0, false},
      {"host error", []() -> Value { throw host::HostError("Brak pliku p_p.dbf"); }, 2, true},
      {"other error", []() -> Value { throw std::runtime_error("zepsute"); }, 2, true},
      {"interrupted", []() -> Value { throw host::ToolInterrupted(); }, 1, false},
  };
  for (const auto& c : cases) {
    auto dialogs = std::make_unique<host::ScriptedDialogs>();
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
  ASSERT_EQ(seen->Texts("3").size(), 1u);
  EXPECT_NE(seen->Texts("3")[0].find("p_p.dbf"), std::string::npos);
}

}  // namespace
}  // namespace zyl::app
