#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/base/error.h"
#include "host/table/table.h"
#include "host/table/workspace.h"
#include "support/dbf_fixture.h"
#include "support/test_files.h"

namespace zyl::host {
namespace {

using test::Fields;
using test::MakeTable;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;
using ::testing::AnyOf;
using ::testing::HasSubstr;

const char* kFields = "lpp_p C 5; nazw C 10; kw N 9 2; ile N 3; od D; ok L";

TEST(TableFieldsTest, PutAndGetEveryKind) {
  TempDir dir;
  std::string path = dir.File("t.dbf");
  Workspace::Create(path, Fields(kFields));
  Workspace ws;
  Table& t = ws.Open(path, "t", OpenMode::kReadWrite);
  EXPECT_EQ(t.RecCount(), 0u);
  EXPECT_TRUE(t.Eof());
  EXPECT_TRUE(t.Bof());
  t.AppendBlank();
  struct Case {
    const char* field;
    Value put;
    Value got;
    const char* raw;
  } cases[] = {
      {"lpp_p", "12", "12   ", "12   "},
      {"nazw", "Źdźbło żółte", "Źdźbło żół", nullptr},  // cut to the width
      {"kw", 1234.565, 1234.57, "  1234.57"},
      {"kw", -0.001, 0.0, "     0.00"},
      {"kw", -12.5, -12.5, "   -12.50"},
      {"ile", 999, 999.0, "999"},
      {"ile", 12.5, 13.0, " 13"},
      {"od", Date::FromYmd(2024, 2, 29), Date::FromYmd(2024, 2, 29), "20240229"},
      {"od", Date(), Date(), "        "},
      {"ok", true, true, "T"},
      {"ok", Value(), false, " "},
      {"nazw", Value(), "          ", "          "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    t.Put(c.field, c.put);
    EXPECT_EQ(t.Get(c.field), c.got);
    if (c.raw != nullptr) {
      EXPECT_EQ(t.Raw(t.FieldPos(c.field)), c.raw);
    }
  }
  EXPECT_EQ(t.Get(2), Value("          "));  // by position, counted from 1
  EXPECT_EQ(t.FieldPos("NAZW"), 2);
  EXPECT_EQ(t.FieldPos("brak"), 0);

  struct Bad {
    const char* field;
    Value value;
  } bad[] = {
      {"ile", 1000},  // too wide: an error, never a cut number
      {"kw", 1e7},      {"ile", -100},        {"kw", "12"},          // wrong kind
      {"kw", HUGE_VAL}, {"kw", -HUGE_VAL},    {"kw", std::nan("")},  // no number at all
      {"lpp_p", 12},    {"od", "2024-01-01"}, {"brak", 1},           // no such field
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.field);
    EXPECT_THROW(t.Put(b.field, b.value), HostError);
  }
  EXPECT_EQ(t.Raw(3), "   -12.50");  // a refused write leaves the field
  EXPECT_THROW(t.Number("nazw"), HostError);
  EXPECT_THROW(t.Get(7), HostError);
  EXPECT_THROW(t.Get(0), HostError);
  try {
    t.Get("brak");
    FAIL();
  } catch (const HostError& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("brak"), std::string::npos);
  }
}

// A refused read or write names the file, the record and the field, so the
// operator can find the damaged row.
TEST(TableFieldsTest, FieldErrorsNameTheFileTheRecordAndTheField) {
  TempDir dir;
  std::string path = dir.File("t.dbf");
  Workspace::Create(path, Fields(kFields));
  Workspace ws;
  Table& t = ws.Open(path, "t", OpenMode::kReadWrite);
  for (int i = 0; i < 3; ++i) t.AppendBlank();
  t.Goto(2);
  struct Case {
    const char* field;
    std::function<void()> act;
  } cases[] = {
      {"nazw", [&] { t.Number("nazw"); }},
      {"od", [&] { t.Text("od"); }},
      {"ile", [&] { t.Put("ile", 1000); }},
      {"kw", [&] { t.Put("kw", "12"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    try {
      c.act();
      ADD_FAILURE() << "no error";
    } catch (const HostError& e) {
      EXPECT_NE(std::string(e.what()).find("Tabela " + path + ", rekord 2: "), std::string::npos)
          << e.what();
      const std::string field = c.field;
      EXPECT_THAT(e.what(),
                  AnyOf(HasSubstr("pole " + field + " "), HasSubstr("pola " + field + ":")));
    }
  }
}

// Number fields as other programs leave them: every byte of a 20-wide field
// with 2 decimals set by hand (a text field whose kind byte is turned to N).
// The xBase form reads exactly; anything after a leading number is not read,
// so an exponent or "inf" never makes an infinite value.
TEST(TableFieldsTest, NumberFieldsReadTheXbaseFormOnly) {
  static const struct {
    const char* bytes;
    double value;
  } cases[] = {
      {"", 0},
      {"1234.56", 1234.56},
      {"             -0.01", -0.01},
      {"  .5", 0.5},
      {"5.", 5},
      {"+7.25", 7.25},
      {"-0", -0.0},
      {"007", 7},
      {"   123456789012.34 ", 123456789012.34},
      {"12345678901234567890", 12345678901234567890.0},  // past 18 digits
      {"-1234567890123456.789", -1234567890123456.789},
      {"1e308", 1},  // the leading number; "e308" is not read
      {"-1E5", -1},
      {"12abc", 12},
      {"1,50", 1},
      {"1.2.3", 1.2},
      {"0x1F", 0},
      {"12 34", 12},
  };
  std::vector<std::vector<Value>> rows;
  for (const auto& c : cases) rows.push_back({c.bytes});
  for (const char* bad : {"inf", "-inf", "nan", "abc", "-", ".", "**********"})
    rows.push_back({bad});
  TempDir dir;
  const std::string path = dir.File("n.dbf");
  MakeTable(path, Fields("n C 20"), rows);
  std::string bytes = ReadBytes(path);
  bytes[32 + 11] = 'N';  // the first field descriptor's kind and decimals
  bytes[32 + 17] = 2;
  WriteBytes(path, bytes);

  Workspace ws;
  Table& t = ws.Open(path, "n", OpenMode::kReadOnly);
  t.IndexOn({"n", "n"});  // a key over a bad number orders; it never throws
  t.SetOrder("");
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].bytes);
    t.Goto(static_cast<uint32_t>(i + 1));
    const double got = t.Number(1);
    EXPECT_EQ(got, cases[i].value);
    EXPECT_EQ(std::signbit(got), std::signbit(cases[i].value));
    EXPECT_EQ(t.Get(1), Value(cases[i].value));
  }
  for (uint32_t r = std::size(cases) + 1; r <= t.RecCount(); ++r) {
    t.Goto(r);
    SCOPED_TRACE(r);
    for (auto read : {+[](Table& n) { n.Number(1); }, +[](Table& n) { n.Get(1); }}) {
      try {
        read(t);
        ADD_FAILURE() << "read as " << t.Get(1).number();
      } catch (const HostError& e) {
        EXPECT_THAT(e.what(), HasSubstr("Tabela " + path + ", rekord " + std::to_string(r) +
                                        ": pole n nie zawiera liczby"));
      }
    }
  }
}

TEST(TableFieldsTest, DeleteAndRecall) {
  TempDir dir;
  std::string path = dir.File("t.dbf");
  MakeTable(path, Fields(kFields), {{"1"}, {"2"}, {"3"}});
  Workspace ws;
  Table& t = ws.Open(path, "t", OpenMode::kReadWrite);
  t.Goto(2);
  t.Delete();
  EXPECT_TRUE(t.Deleted());
  t.GoTop();
  t.Skip();
  EXPECT_EQ(t.RecNo(), 3u);
  t.Goto(2);
  t.Recall();
  t.GoTop();
  t.Skip();
  EXPECT_EQ(t.RecNo(), 2u);
}

// Records appended whole read as Put would have written them, join the
// built orders, and a value a field refuses writes none of the batch.
TEST(TableFieldsTest, AppendRecordsWritesWholeRecordsOnce) {
  TempDir dir;
  std::string path = dir.File("t.dbf");
  MakeTable(path, Fields("kod C 4; ile N 5 1; od D"), {{"0002"}});
  Workspace ws;
  Table& t = ws.Open(path, "t", OpenMode::kReadWrite);
  t.IndexOn({"kod", "kod"});
  t.AppendRecords({{{1, Value("0003")}, {2, Value(12.5)}},
                   {{3, Value(Date::FromYmd(2024, 2, 29))}, {1, Value("0001")}}});
  EXPECT_EQ(t.RecCount(), 3u);
  EXPECT_EQ(t.RecNo(), 3u) << "stands on the last";
  std::vector<std::string> order;
  for (t.GoTop(); !t.Eof(); t.Skip()) order.push_back(t.Text(1));
  EXPECT_EQ(order, (std::vector<std::string>{"0001", "0002", "0003"}));
  t.Goto(2);
  EXPECT_EQ(t.Raw(2), " 12.5");
  EXPECT_EQ(t.Raw(3), "        ");
  t.Goto(3);
  EXPECT_EQ(t.DateOf(3), Date::FromYmd(2024, 2, 29));
  EXPECT_EQ(t.Raw(2), "     ");

  EXPECT_THROW(t.AppendRecords({{{1, Value("0004")}}, {{2, Value(123456.0)}}}), HostError);
  EXPECT_THROW(t.AppendRecords({{{2, Value("tekst")}}}), HostError);
  EXPECT_EQ(t.RecCount(), 3u);
  ws.CloseAll();
  Table& again = ws.Open(path, "t", OpenMode::kReadOnly);
  EXPECT_EQ(again.RecCount(), 3u) << "the header counts every record written";
}

TEST(TableFieldsTest, ReadOnlyRefusesWrites) {
  TempDir dir;
  std::string path = dir.File("t.dbf");
  MakeTable(path, Fields(kFields), {{"1", "a"}});
  std::string before = ReadBytes(path);
  Workspace ws;
  Table& t = ws.Open(path, "t", OpenMode::kReadOnly);
  EXPECT_TRUE(t.read_only());
  EXPECT_THROW(t.Put("nazw", "b"), HostError);
  EXPECT_THROW(t.AppendBlank(), HostError);
  EXPECT_THROW(t.Delete(), HostError);
  EXPECT_EQ(t.Text("nazw"), "a         ");
  ws.CloseAll();
  EXPECT_EQ(ReadBytes(path), before);
}

TEST(TableFieldsTest, ReadOnlyOpensUnwritableFile) {
  TempDir dir;
  std::string path = dir.File("t.dbf");
  MakeTable(path, Fields(kFields), {{"1"}});
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  Workspace ws;
  EXPECT_EQ(ws.Open(path, "t", OpenMode::kReadOnly).RecCount(), 1u);
  if (geteuid() != 0) {
    EXPECT_THROW(ws.Open(path, "u", OpenMode::kReadWrite), HostError);
  }
}

TEST(TableCrashTest, HeaderCountDecides) {
  TempDir dir;
  std::string path = dir.File("t.dbf");
  MakeTable(path, Fields("a C 3"), {{"one"}, {"two"}});
  std::string good = ReadBytes(path);
  // A record written whole but not yet counted, as a process that died
  // between the two writes of an append leaves it.
  WriteBytes(path, good.substr(0, good.size() - 1) + " new\x1A");
  {
    Workspace ws;
    Table& t = ws.Open(path, "t", OpenMode::kReadWrite);
    EXPECT_EQ(t.RecCount(), 2u);
    t.AppendBlank();  // reuses the place of the uncounted record
    t.Put("a", "3rd");
  }
  std::string after = ReadBytes(path);
  EXPECT_EQ(after.size(), good.size() + 4);
  EXPECT_EQ(after.substr(after.size() - 5), " 3rd\x1A");
  EXPECT_EQ(static_cast<unsigned char>(after[4]), 3);

  // Fewer bytes than the count needs: damaged, and the file is left alone.
  std::string cut = good.substr(0, good.size() - 3);
  WriteBytes(path, cut);
  Workspace ws;
  try {
    ws.Open(path, "t", OpenMode::kReadWrite);
    FAIL();
  } catch (const HostError& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("krótszy"), std::string::npos);
  }
  EXPECT_EQ(ws.Find("t"), nullptr);
  EXPECT_EQ(ReadBytes(path), cut);
}

TEST(TableCrashTest, CreateReplacesWholeOrNotAtAll) {
  TempDir dir;
  std::string path = dir.File("t.dbf");
  MakeTable(path, Fields("a C 3"), {{"one"}});
  EXPECT_THROW(Workspace::Create(path, Fields("a C 0")), HostError);
  EXPECT_THROW(Workspace::Create(path, Fields("a C 3; A N 3")), HostError);
  EXPECT_THROW(Workspace::Create(path, {{"zła nazwa", 'C', 3, 0}}), HostError);
  EXPECT_THROW(Workspace::Create(dir.File("no/such/t.dbf"), Fields("a C 3")), HostError);
  Workspace ws;
  EXPECT_EQ(ws.Open(path, "t", OpenMode::kReadOnly).RecCount(), 1u);
  ws.CloseAll();
  Workspace::Create(path, Fields("b N 4 1"));
  Table& t = ws.Open(path, "t", OpenMode::kReadOnly);
  EXPECT_EQ(t.RecCount(), 0u);
  EXPECT_EQ(t.Field(1).name, "b");
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1);  // no temporary left behind
}

TEST(TableLockTest, LocksHoldBetweenProcesses) {
  TempDir dir;
  std::string path = dir.File("t.dbf");
  MakeTable(path, Fields("a C 3"), {{"1"}, {"2"}});
  Workspace ws;
  Table& t = ws.Open(path, "t", OpenMode::kReadWrite);
  t.Goto(1);
  ASSERT_TRUE(t.Lock());
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The child reports through its exit code: bit 0 the held record was
    // refused, bit 1 the free one was granted, bit 2 the file read fine.
    int code = 0;
    try {
      Workspace child_ws;
      Table& c = child_ws.Open(path, "t", OpenMode::kReadWrite);
      c.Goto(1);
      if (!c.Lock()) code |= 1;
      if (c.Text("a") == "1  ") code |= 4;
      c.Goto(2);
      if (c.Lock()) code |= 2;
    } catch (...) {
      code = 64;
    }
    _exit(code);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
  t.Unlock();
  Workspace other;  // a second opening is a second holder, even in-process
  Table& o = other.Open(path, "o", OpenMode::kReadWrite);
  o.Goto(1);
  EXPECT_TRUE(o.Lock());
  EXPECT_FALSE(t.Lock());
}

}  // namespace
}  // namespace zyl::host
