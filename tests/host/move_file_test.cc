#include "host/lib/move_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "host/base/error.h"
#include "support/dbf_fixture.h"
#include "support/test_files.h"

namespace zyl::host {
namespace {

namespace fs = std::filesystem;

class MoveFileTest : public ::testing::Test {
 protected:
  void Put(const std::string& name, const std::string& bytes) {
    test::WriteBytes(dir_ + name, bytes);
  }
  std::string Get(const std::string& name) { return test::ReadBytes(dir_ + name); }
  bool Has(const std::string& name) { return fs::exists(fs::symlink_status(dir_ + name)); }

  test::TempDir tmp_;
  std::string dir_ = tmp_.path() + "/";
};

// What the copy and the delete gave: the target whole, the source gone;
// a link's target written and the link kept.
TEST_F(MoveFileTest, TheTargetTakesTheFileAndTheSourceIsGone) {
  fs::create_directories(dir_ + "work");
  fs::create_directories(dir_ + "out");
  fs::create_directories(dir_ + "real");
  fs::create_symlink("../real/linked.xml", dir_ + "out/link.xml");
  std::string big(300000, 'x');
  big[4567] = '\0';
  static const struct {
    const char* target;
    const char* lands;
    bool old_target;
  } cases[] = {
      {"out/new.xml", "out/new.xml", false},
      {"out/old.xml", "out/old.xml", true},
      {"out/link.xml", "real/linked.xml", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    if (c.old_target) Put(c.lands, "old");
    Put("work/file.xml", big);
    MoveFile(dir_ + "work/file.xml", dir_ + c.target);
    EXPECT_FALSE(Has("work/file.xml"));
    EXPECT_EQ(Get(c.lands), big);
  }
  EXPECT_TRUE(fs::is_symlink(dir_ + "out/link.xml"));
}

// A move that cannot be made is an error and changes nothing: the source
// stays, an old target is as it was.
TEST_F(MoveFileTest, FailuresLeaveSourceAndTarget) {
  fs::create_directories(dir_ + "folder.xml");
  fs::create_symlink("loop.xml", dir_ + "loop.xml");
  Put("old.xml", "old");
  static const struct {
    const char* source;
    const char* target;
  } cases[] = {
      {"none.xml", "old.xml"},         // no source
      {"src.xml", "missing/dst.xml"},  // no folder for the target
      {"src.xml", "folder.xml"},       // a folder under the name
      {"src.xml", "loop.xml"},         // a link that names itself
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    if (std::string(c.source) == "src.xml") Put("src.xml", "new");
    EXPECT_THROW(MoveFile(dir_ + c.source, dir_ + c.target), HostError);
    if (std::string(c.source) == "src.xml") {
      EXPECT_EQ(Get("src.xml"), "new");
    }
    EXPECT_EQ(Get("old.xml"), "old");
    EXPECT_TRUE(fs::is_directory(dir_ + "folder.xml"));
  }
}

// A second name of the same file is moved onto as a copy would be: one
// name is left.
TEST_F(MoveFileTest, ASecondNameOfTheSourceIsReplaced) {
  Put("a.xml", "bytes");
  fs::create_hard_link(dir_ + "a.xml", dir_ + "b.xml");
  MoveFile(dir_ + "a.xml", dir_ + "b.xml");
  EXPECT_FALSE(Has("a.xml"));
  EXPECT_EQ(Get("b.xml"), "bytes");
}

}  // namespace
}  // namespace zyl::host
