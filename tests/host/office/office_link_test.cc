// A workbook saved through a symbolic link, on the recording office.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "host/office/office.h"
#include "host/runtime/runtime.h"
#include "host/testing/dialogs_scripted.h"
#include "host/testing/office_recording.h"
#include "support/dbf_fixture.h"
#include "support/office_fixture.h"

namespace zyl::host {
namespace {

namespace fs = std::filesystem;

// The save used to rename over the link: the link became a plain file and
// the workbook it named kept its old content.
TEST(OfficeLinkTest, ASaveThroughALinkWritesTheLinkedWorkbook) {
  Runtime runtime(Settings(), std::make_unique<ScriptedDialogs>());
  RuntimeScope scope(runtime);
  test::TempDir dir;
  test::RecordingOffice office;
  fs::create_directories(dir.File("dane"));
  fs::create_symlink("dane/dane.xlsx", dir.File("dane.xlsx"));
  auto app = Application::Create();
  Workbook& book = app->workbooks().add();
  book.worksheets(1).Cells(1, 1).set_value("pierwszy");
  book.saveas(dir.File("dane.xlsx"));
  book.worksheets(1).Cells(1, 1).set_value("drugi");
  book.save();
  EXPECT_TRUE(fs::is_symlink(dir.File("dane.xlsx")));
  EXPECT_EQ(ReadStored(dir.File("dane/dane.xlsx")).sheets[0].cells.at({1, 1}).text(), "drugi");
  int files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.File("dane"))) ++files;
  EXPECT_EQ(files, 1);
}

}  // namespace
}  // namespace zyl::host
