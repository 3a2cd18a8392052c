/*
 * Checks the text ShownPath gives for a path, using the drive map of the current runtime.
 */
#include "host/runtime/shown_path.h"

#include <gtest/gtest.h>

#include "host/runtime/runtime.h"
#include "host/testing/dialogs_scripted.h"

namespace zyl::host {
namespace {

TEST(ShownPathTest, AHostPathShowsResolvedWithItsHostFormAfter) {
  Settings settings;
  settings.set_home("/dom");
  settings.drives()["h"] = "/srv/h";
  Runtime runtime(std::move(settings), std::make_unique<ScriptedDialogs>());
  RuntimeScope scope(runtime);
  struct Case {
    const char* path;
    const char* shown;
  };
  // NativePath throws a HostError for an unknown drive, but ShownPath must return such a path
  // unchanged, so that it can still be displayed.
  for (const Case& c : {
           Case{"h:\\zyl22\\tmp\\firmy_st.txt",
                "/srv/h/zyl22/tmp/firmy_st.txt (h:\\zyl22\\tmp\\firmy_st.txt)"},
           Case{"/srv/h/zyl22/x.txt", "/srv/h/zyl22/x.txt"},    // already native
           Case{"q:\\nieznany\\x.txt", "q:\\nieznany\\x.txt"},  // no such drive
       }) {
    EXPECT_EQ(ShownPath(c.path), c.shown);
  }
}

}  // namespace
}  // namespace zyl::host
