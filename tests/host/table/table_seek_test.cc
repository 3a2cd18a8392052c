/*
 * Exercises how a Table moves through its records: by key, by order, past deleted and filtered
 * rows, along a relation, and after writes that change keys. The fixture builds six rows, marks
 * one deleted and indexes them, and its tests compare the record numbers the cursor visits with
 * expected lists. Two further tests stand apart from the fixture: one evaluates key expressions on
 * a single record, the other opens, selects and closes tables under aliases in a Workspace.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/base/error.h"
#include "host/table/table.h"
#include "host/table/workspace.h"
#include "support/dbf_fixture.h"

namespace zyl::host {
namespace {

using test::Fields;
using test::MakeTable;
using test::TempDir;

// Payroll-shaped rows: employee, month code, amount. Record 4 is deleted.
class TableSeekTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.File("ph.dbf");
    MakeTable(path_, Fields("lpp_p C 5; wmc C 6; kwota N 10 2; od D; ok L"),
              {
                  {"00002", "202201", 100.5, "2022-01-03", true},   // 1
                  {"00001", "202202", 200.0, "2022-02-01", false},  // 2
                  {"00001", "202201", 300.0, "", true},             // 3
                  {"00003", "202201", 400.0, "2022-01-10", true},   // 4 deleted
                  {"00002", "202112", 500.0, "2021-12-01", false},  // 5
                  {"Łódź", "202201", 600.0, "", true},              // 6
              },
              {4});
    t_ = &ws_.Open(path_, "ph", OpenMode::kReadWrite);
    // Keys are 11 characters, such as 00001202201 for record 3, and the new order becomes the
    // current one. Sorted, the records stand as 3, 2, 5, 1, 4, 6, which the expected lists below
    // follow with 4 left out.
    t_->IndexOn({"lmc", "lpp_p+wmc"});
  }

  // Moves the shared cursor and leaves it past the last record, so a test that needs a position
  // must set it again after the call.
  std::vector<uint32_t> Walk() {
    std::vector<uint32_t> seen;
    for (t_->GoTop(); !t_->Eof(); t_->Skip()) seen.push_back(t_->RecNo());
    return seen;
  }

  // Members are destroyed in reverse order, so the workspace goes before the folder that holds its
  // file. t_ points to a table that ws_ keeps.
  TempDir dir_;
  std::string path_;
  Workspace ws_;
  Table* t_ = nullptr;
};

TEST_F(TableSeekTest, SeekCases) {
  // The 0 of a miss is never compared: a miss leaves the cursor one past the last record, here 7.
  struct Case {
    const char* key;
    bool found;
    uint32_t recno;
  } cases[] = {
      {"00001202201", true, 3},  // exact
      {"00001", true, 3},        // prefix: first in key order
      {"00002", true, 5},          {"0000", true, 3}, {"", true, 3},
      {"00003", false, 0},                             // only a deleted record has it
      {"00009", false, 0},                             // miss
      {"00001202201   ", true, 3},                     // blanks past the key change nothing
      {"00001202201X", false, 0},  {"Łódź", true, 6},  // a Polish key is converted to 852
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(t_->Seek(c.key), c.found);
    EXPECT_EQ(t_->Found(), c.found);
    if (c.found) {
      EXPECT_EQ(t_->RecNo(), c.recno);
      EXPECT_FALSE(t_->Eof());
    } else {
      EXPECT_TRUE(t_->Eof());
      EXPECT_EQ(t_->RecNo(), t_->RecCount() + 1);
    }
  }
}

TEST_F(TableSeekTest, MissReadsBlankRecord) {
  ASSERT_FALSE(t_->Seek("99999"));
  EXPECT_EQ(t_->Text("lpp_p"), "     ");
  EXPECT_EQ(t_->Number("kwota"), 0);
  EXPECT_TRUE(t_->DateOf("od").empty());
  EXPECT_FALSE(t_->Logical("ok"));
  EXPECT_TRUE(t_->Get("wmc").is_text());
  EXPECT_FALSE(t_->Deleted());
  // There is no record behind the blank one, so a write has nowhere to go and must throw.
  EXPECT_THROW(t_->Put("kwota", 1.0), HostError);
}

TEST_F(TableSeekTest, MovementPassesOverDeleted) {
  EXPECT_EQ(Walk(), (std::vector<uint32_t>{3, 2, 5, 1, 6}));
  t_->SetOrder("");
  EXPECT_EQ(Walk(), (std::vector<uint32_t>{1, 2, 3, 5, 6}));
  t_->Goto(4);  // Goto alone reaches a deleted record
  EXPECT_EQ(t_->RecNo(), 4u);
  EXPECT_TRUE(t_->Deleted());
  t_->Skip();
  EXPECT_EQ(t_->RecNo(), 5u);
}

TEST_F(TableSeekTest, SkipBackwardsAndBof) {
  t_->GoBottom();
  EXPECT_EQ(t_->RecNo(), 6u);
  std::vector<uint32_t> seen;
  // Skip(-1) on record 3 sets Bof without moving, which ends the loop after 3 has been recorded
  // once.
  for (; !t_->Bof(); t_->Skip(-1)) seen.push_back(t_->RecNo());
  EXPECT_EQ(seen, (std::vector<uint32_t>{6, 1, 5, 2, 3}));
  EXPECT_EQ(t_->RecNo(), 3u);  // bof leaves the cursor on the first record
  t_->Seek("nothing");
  t_->Skip(-1);  // from the blank record back to the last one
  EXPECT_EQ(t_->RecNo(), 6u);
  t_->Skip(2);
  EXPECT_TRUE(t_->Eof());
  t_->GoTop();
  // From 3 through 2 and 5 to 1, in key order.
  t_->Skip(3);
  EXPECT_EQ(t_->RecNo(), 1u);
}

TEST_F(TableSeekTest, FilterTakesEffectOnMovement) {
  t_->SetFilter([](const Table& t) { return t.Logical("ok"); });
  EXPECT_EQ(Walk(), (std::vector<uint32_t>{3, 1, 6}));
  // Under the filter 00002 passes over record 5, the first match by key, and lands on 1.
  // 00001202202 exists, but only in record 2, which the filter rejects.
  struct Case {
    const char* key;
    bool found;
    uint32_t recno;
  } cases[] = {{"00001", true, 3}, {"00002", true, 1}, {"00001202202", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(t_->Seek(c.key), c.found);
    if (c.found)
      EXPECT_EQ(t_->RecNo(), c.recno);
    else
      EXPECT_TRUE(t_->Eof());
  }
  t_->ClearFilter();
  EXPECT_EQ(Walk().size(), 5u);
}

TEST_F(TableSeekTest, LocateAndContinue) {
  auto january = [](const Table& t) { return t.Text("wmc") == "202201"; };
  std::vector<uint32_t> seen;
  // Continue repeats the condition given to Locate and goes on from the cursor, so the loop body
  // must not move t_.
  for (bool ok = t_->Locate(january); ok; ok = t_->Continue()) seen.push_back(t_->RecNo());
  EXPECT_EQ(seen, (std::vector<uint32_t>{3, 1, 6}));  // key order, 4 deleted
  EXPECT_TRUE(t_->Eof());
  EXPECT_FALSE(t_->Found());
  EXPECT_FALSE(t_->Locate([](const Table& t) { return t.Number("kwota") > 1000; }));
  EXPECT_TRUE(t_->Eof());
}

TEST_F(TableSeekTest, RelationSeeksChildOnEachMovement) {
  std::string pp = dir_.File("pp.dbf");
  MakeTable(pp, Fields("lpp C 5; nazwisko C 20"), {{"00001", "Żółć"}, {"00002", "Kowalski"}});
  Table& child = ws_.Open(pp, "pp", OpenMode::kReadOnly);
  // The relation seeks in the child's current order, so the child has to be indexed on the
  // matching field first.
  child.IndexOn({"lpp", "lpp"});
  t_->SetRelation(&child, "lpp_p");
  struct Step {
    uint32_t parent;
    const char* name;  // "" for the child's blank record
  } steps[] = {{3, "Żółć"}, {2, "Żółć"}, {5, "Kowalski"}, {1, "Kowalski"}, {6, ""}};
  t_->GoTop();
  for (const Step& s : steps) {
    SCOPED_TRACE(s.parent);
    ASSERT_EQ(t_->RecNo(), s.parent);
    if (*s.name == 0) {
      EXPECT_TRUE(child.Eof());
    } else {
      EXPECT_EQ(child.Text("nazwisko").substr(0, std::string(s.name).size()), s.name);
    }
    t_->Skip();
  }
  ws_.Close("pp");  // the parent lets go of a closed child
  t_->GoTop();
  EXPECT_EQ(t_->RecNo(), 3u);
}

TEST_F(TableSeekTest, IndexFollowsWrites) {
  // str aligns the amount to the right, so text order agrees with number order: 50.00 behind five
  // blanks sorts before 100.50 behind four.
  t_->IndexOn({"kwota", "str(kwota,10,2)"});
  t_->SetOrder("lmc");
  ASSERT_TRUE(t_->Seek("00002202201"));
  t_->Put("lpp_p", "00000");  // moves record 1 to the top of lmc
  EXPECT_EQ(t_->RecNo(), 1u);
  EXPECT_EQ(Walk(), (std::vector<uint32_t>{1, 3, 2, 5, 6}));
  EXPECT_FALSE(t_->Seek("00002202201"));
  EXPECT_TRUE(t_->Seek("00000"));

  t_->AppendBlank();
  uint32_t added = t_->RecNo();
  EXPECT_EQ(added, 7u);
  t_->Put("lpp_p", "00001");
  t_->Put("wmc", "202112");
  t_->Put("kwota", 50.0);
  // Record 7's key 00001202112 falls between record 1's 00000202201 and record 3's 00001202201.
  EXPECT_EQ(Walk(), (std::vector<uint32_t>{1, 7, 3, 2, 5, 6}));
  ASSERT_TRUE(t_->Seek("00001202112"));
  EXPECT_EQ(t_->RecNo(), added);

  t_->SetOrder("kwota");  // the other order followed the same writes
  EXPECT_EQ(Walk(), (std::vector<uint32_t>{7, 1, 2, 3, 5, 6}));
}

TEST_F(TableSeekTest, OrdersByName) {
  EXPECT_TRUE(t_->HasOrder("LMC"));
  EXPECT_THROW(t_->SetOrder("none"), HostError);
  EXPECT_THROW(t_->IndexOn({"bad", "lpp_p+brak"}), HostError);
  t_->SetOrder("0");
  EXPECT_THROW(t_->Seek("00001"), HostError);
  t_->SetOrder("lmc");
  t_->Seek("00001202202");
  EXPECT_EQ(t_->CurrentKey(), "00001202202");
  // A key of no bytes at all: every record matches it.
  t_->IndexOn({"none", "left(lpp_p,0)"});
  // With all keys equal the record number decides, so the seek lands on 1 and not on 3, which
  // comes before it in lmc.
  EXPECT_TRUE(t_->Seek(""));
  EXPECT_EQ(t_->RecNo(), 1u);
}

TEST(KeyExpressionTest, Functions) {
  TempDir dir;
  std::string path = dir.File("k.dbf");
  MakeTable(path, Fields("nazw C 8; kw N 8 2; od D; ok L"),
            {{"  żaba ", 12.5, "2023-04-05", true}});
  Workspace ws;
  Table& t = ws.Open(path, "k", OpenMode::kReadOnly);
  // A key keeps the full width its expression can have: the trimmed name plus one character is
  // filled up to 8 + 1 = 9. str(kw,5) rounds 12.5 to 13, and str(kw,3,1) gives stars because 12.5
  // needs four places.
  struct Case {
    const char* expression;
    const char* key;
  } cases[] = {
      {"nazw", "  żaba  "},
      {"upper(nazw)", "  ŻABA  "},
      {"UPPER(ALLTRIM(nazw))+'x'", "ŻABAx    "},
      {"trim(nazw)+\"|\"", "  żaba|  "},
      {"ltrim(nazw)", "żaba    "},
      {"left(nazw,4)", "  ża"},
      {"right(nazw,3)", "a  "},
      {"substr(nazw,3,3)", "żab"},
      {"kw", "   12.50"},
      {"str(kw,5)", "   13"},
      {"str(kw,3,1)", "***"},
      {"dtos(od)+nazw", "20230405  żaba  "},
      {"od", "20230405"},
      {"ok", "T"},
      {"k->nazw", "  żaba  "},
      {"(nazw+nazw)", "  żaba    żaba  "},
  };
  for (const Case& c : cases) EXPECT_EQ(t.EvaluateKey(c.expression), c.key) << c.expression;
  const std::string huge = "1" + std::string(400, '0');  // past any double
  for (const std::string& bad :
       {std::string(""), std::string("nazw+"), std::string("upper(nazw"), std::string("foo(nazw)"),
        std::string("dtos(nazw)"), std::string("str(nazw)"), std::string("nazw nazw"),
        std::string("'open"), "left(nazw," + huge + ")", std::string("left(nazw,99999999999)"),
        std::string("substr(nazw,1.2.3)")}) {
    EXPECT_THROW(t.EvaluateKey(bad), HostError) << bad;
  }
}

TEST(WorkspaceTest, AreasAndRegisteredOrders) {
  TempDir dir;
  std::string path = dir.File("pa.dbf");
  MakeTable(path, Fields("lpp_p C 5; od D"),
            {{"00002", "2020-01-01"}, {"00001", "2021-05-01"}, {"00001", "2019-03-01"}});
  Workspace ws;
  ws.RegisterOrders(path, {{"ppp", "lpp_p+dtos(od)"}, {"od", "dtos(od)"}});
  // The path is spelled differently from the registered one and must still find its orders, so
  // they are matched by the file meant and not by the text given.
  Table& pa = ws.Open(dir.path() + "/./pa.dbf", "PA", OpenMode::kReadOnly);
  EXPECT_EQ(pa.order(), "ppp");  // the first registered tag
  // The open leaves the cursor on the first key, 0000120190301, rather than on record 1.
  EXPECT_EQ(pa.RecNo(), 3u);
  ASSERT_TRUE(pa.Seek("0000120210501"));
  EXPECT_EQ(pa.RecNo(), 2u);
  Table& od = ws.Open(path, "od", OpenMode::kReadOnly, "od");
  EXPECT_EQ(od.RecNo(), 3u);
  EXPECT_EQ(ws.Selected(), &od);
  EXPECT_EQ(&ws.Select("pa"), &pa);
  EXPECT_EQ(&ws.Get("Pa"), &pa);
  // The list is sorted without regard to case: by byte value PA would come before od.
  EXPECT_EQ(ws.Aliases(), (std::vector<std::string>{"od", "PA"}));
  EXPECT_THROW(ws.Get("pp"), HostError);
  EXPECT_THROW(ws.Open(path, "x", OpenMode::kReadOnly, "none"), HostError);
  EXPECT_EQ(ws.Find("x"), nullptr);
  ws.Close("PA");
  // Closing the selected table leaves none selected, although od is still open.
  EXPECT_EQ(ws.Selected(), nullptr);
  EXPECT_EQ(ws.Find("pa"), nullptr);
  // Orders live in memory only: the folder holds the table and nothing else.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
}

}  // namespace
}  // namespace zyl::host
