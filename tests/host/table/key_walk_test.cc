#include "host/table/key_walk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/table/workspace.h"
#include "support/dbf_fixture.h"

namespace zyl::host {
namespace {

using test::Fields;
using test::MakeTable;
using test::TempDir;
using ::testing::ElementsAreArray;

// Keys that share prefixes, a deleted record inside a block, the last
// block at the very end of the table.
class KeyWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeTable(dir_.File("palu.dbf"), Fields("lpp_p C 5; kwota N 6"),
              {
                  {"12", 1},     // 1
                  {"123", 2},    // 2
                  {"12", 3},     // 3
                  {"7", 4},      // 4
                  {"12", 5},     // 5 deleted
                  {"", 6},       // 6
                  {"99999", 7},  // 7
                  {"99999", 8},  // 8
                  {"\t", 9},     // 9
              },
              {5});
    t_ = &ws_.Open(dir_.File("palu.dbf"), "palu", OpenMode::kReadOnly);
    t_->IndexOn({"ppp", "lpp_p"});
  }

  std::vector<uint32_t> Walk(const std::string& key) {
    std::vector<uint32_t> seen;
    for (KeyWalk walk(*t_, "lpp_p", key); walk.Valid(); walk.Next()) seen.push_back(t_->RecNo());
    return seen;
  }

  TempDir dir_;
  Workspace ws_;
  Table* t_ = nullptr;
};

TEST_F(KeyWalkTest, WalksExactlyTheRecordsOfOneKey) {
  struct Case {
    const char* key;
    std::vector<uint32_t> records;
  } cases[] = {
      {"12", {1, 3}},     // not 123, not the deleted 5
      {"12   ", {1, 3}},  // blanks at the end aside
      {"123", {2}},       //
      {"1", {}},          // a prefix is no key
      {"99999", {7, 8}},  // ends with the table
      {"", {}},           // blank: no key, though record 6 is blank
      {"   ", {}},        //
      {"\t", {9}},        // a tab is a character, as every key test reads it
      {"55", {}},         // miss
  };
  for (const Case& c : cases) {
    EXPECT_THAT(Walk(c.key), ElementsAreArray(c.records)) << "key \"" << c.key << "\"";
  }
  // The walk leaves the table where it stopped: past the end after the last block.
  Walk("99999");
  EXPECT_TRUE(t_->Eof());
}

TEST_F(KeyWalkTest, SeekWholeFindsTheWholeKeyOrStandsOnTheBlankRecord) {
  EXPECT_TRUE(SeekWhole(*t_, "lpp_p", "123"));
  EXPECT_EQ(t_->RecNo(), 2u);
  for (const char* miss : {"1", "", "55"}) {
    EXPECT_FALSE(SeekWhole(*t_, "lpp_p", miss)) << miss;
    EXPECT_TRUE(t_->Eof()) << miss;
    EXPECT_EQ(t_->Number("kwota"), 0) << miss;  // the blank record
  }
}

}  // namespace
}  // namespace zyl::host

namespace zyl::host {
namespace {

TEST(SeekNumberTest, FindsTheWholeNumberInANumericOrder) {
  test::TempDir dir;
  test::MakeTable(dir.File("usa.dbf"), test::Fields("nr N 4; kod C 4"),
                  {{0, "zero"}, {12, "a"}, {123, "b"}, {1, "c"}, {12, "d"}});
  Workspace ws;
  Table& t = ws.Open(dir.File("usa.dbf"), "usa", OpenMode::kReadOnly);
  t.IndexOn({"nr", "nr"});
  static const struct {
    double number;
    uint32_t recno;  // 0: not found
  } cases[] = {{12, 2}, {1, 4}, {123, 3}, {0, 1}, {2, 0}, {12345, 0}, {-1, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(SeekNumber(t, "nr", c.number), c.recno != 0) << c.number;
    EXPECT_EQ(t.RecNo(), c.recno != 0 ? c.recno : t.RecCount() + 1) << c.number;
  }
}

}  // namespace
}  // namespace zyl::host
