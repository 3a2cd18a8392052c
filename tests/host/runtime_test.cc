/*
 * Checks how a runtime becomes the current one and how RunTool wraps a tool's run. RuntimeScope
 * objects nest, and Qsys and Qpl work on whichever runtime is current. RunTool makes its runtime
 * current, turns the tool's result or exception into an outcome and perhaps an error box, and
 * leaves no table open and no runtime current.
 */
#include "host/runtime/runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "host/base/error.h"
#include "host/testing/dialogs_scripted.h"
#include "support/dbf_fixture.h"

namespace zyl::host {
namespace {

TEST(RuntimeTest, ScopesMakeARuntimeCurrentAndNest) {
  EXPECT_FALSE(HasCurrentRuntime());
  EXPECT_THROW(Runtime::Current(), HostError);
  Runtime outer(Settings(), std::make_unique<ScriptedDialogs>());
  Runtime inner(Settings(), std::make_unique<ScriptedDialogs>());
  {
    RuntimeScope a(outer);
    Qsys(34) = 7;
    {
      RuntimeScope b(inner);
      EXPECT_EQ(&Runtime::Current(), &inner);
      EXPECT_TRUE(Qsys(34).is_nil());
      Qpl(3) = 2.5;
    }
    EXPECT_EQ(&Runtime::Current(), &outer);
    EXPECT_EQ(Qsys(34).number(), 7);
  }
  EXPECT_FALSE(HasCurrentRuntime());
  // The value written through the free Qpl while inner was current belongs to that runtime, so it
  // outlives the scope.
  EXPECT_EQ(inner.settings().Qpl(3).number(), 2.5);
}

TEST(RunToolTest, OutcomesErrorBoxesAndTablesClosedInEveryCase) {
  test::TempDir dir;
  const std::string table = dir.File("t.dbf");
  test::MakeTable(table, test::Fields("lpp C 6"), {{"000001"}});

  static const struct {
    const char* name;
    int ends;  // 0 true, 1 false, 2 interrupted, 3 HostError, 4 other exception
    ToolOutcome outcome;
    const char* box;  // the error box's text, "" for none
  } cases[] = {
      {"completed", 0, ToolOutcome::kCompleted, ""},
      {"ended early", 1, ToolOutcome::kEndedEarly, ""},
      {"interrupted", 2, ToolOutcome::kEndedEarly, ""},
      {"host error", 3, ToolOutcome::kError, "W tabeli t.dbf brak pola p6"},
      {"other error", 4, ToolOutcome::kError, "Błąd wykonania: vector::at"},
  };
  for (const auto& c : cases) {
    auto owned = std::make_unique<ScriptedDialogs>();
    // The pointer is moved into the runtime below, so this reference is taken first; it stays
    // usable while runtime lives.
    ScriptedDialogs& dialogs = *owned;
    Runtime runtime(Settings(), std::move(owned));
    ToolOutcome outcome = RunTool(runtime, [&] {
      EXPECT_EQ(&Runtime::Current(), &runtime);
      // The table is opened before the switch, so each way of ending leaves RunTool something to
      // close.
      runtime.tables().Open(table, "t", OpenMode::kReadOnly);
      switch (c.ends) {
        case 1:
          return false;
        case 2:
          throw ToolInterrupted();
        case 3:
          throw HostError(c.box);
        case 4:
          throw std::out_of_range("vector::at");
      }
      return true;
    });
    EXPECT_EQ(outcome, c.outcome) << c.name;
    EXPECT_TRUE(runtime.tables().Aliases().empty()) << c.name;
    EXPECT_FALSE(HasCurrentRuntime()) << c.name;
    if (*c.box) {
      ASSERT_EQ(dialogs.Boxes("3").size(), 1u) << c.name;
      EXPECT_EQ(dialogs.Boxes("3")[0].icon, "B");
      EXPECT_EQ(dialogs.Boxes("3")[0].text, c.box);
    } else {
      // Ending early or being interrupted must show nothing at all, not merely no error box.
      EXPECT_TRUE(dialogs.events().empty()) << c.name;
    }
  }
}

}  // namespace
}  // namespace zyl::host
