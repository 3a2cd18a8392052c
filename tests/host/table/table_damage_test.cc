/*
 * Opens damaged, shrinking, missing and foreign table files and checks that each refusal is a
 * HostError naming the file and the fault, while harmless variations still open. Several tests
 * take the bytes of one small good table, change them at fixed header offsets, write them to a
 * temporary folder and open them in a new Workspace. The shrinking test instead cuts the file
 * after a successful open, first on a bare Workspace and then through RunTool. The last test uses
 * seeded random damage.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <random>
#include <string>

#include "host/base/error.h"
#include "host/lib/texts.h"
#include "host/runtime/runtime.h"
#include "host/table/table.h"
#include "host/table/workspace.h"
#include "host/testing/dialogs_scripted.h"
#include "support/dbf_fixture.h"
#include "support/test_files.h"

namespace zyl::host {
namespace {

using test::Fields;
using test::MakeTable;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// Two fields (header 97 bytes), three records of 9 bytes.
std::string GoodTable(const TempDir& dir) {
  // The file is 125 bytes: 32 + 2 * 32 + 1 of header, 3 * (1 + 5 + 3) of records and one end mark.
  // The offsets and sizes used by the tests rest on these numbers, so new fields or rows change
  // what the damage hits.
  std::string path = dir.File("good.dbf");
  MakeTable(path, Fields("a C 5; n N 3"), {{"one", 1}, {"two", 2}, {"three", 3}});
  return ReadBytes(path);
}

// Writes v low byte first: 60000 (0xEA60) becomes 60 EA. The string is not grown, so at + 1 must
// lie inside it, and v must fit 16 bits.
void Set16(std::string& b, size_t at, int v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>(v >> 8);
}

TEST(TableDamageTest, DamagedFilesAreReportedByName) {
  TempDir dir;
  const std::string good = GoodTable(dir);
  // Each fault text belongs to the check that must report the case. A count of 40 needs 97 + 40 *
  // 9 = 457 bytes, and the file has 125. A header length of 80 is below the 97 that two fields
  // take, while 60000 is reported as a file shorter than its header. A record length of 10
  // disagrees with 1 + 5 + 3 = 9.
  struct Case {
    const char* name;
    std::function<void(std::string&)> damage;
    const char* fault;  // a part of the message
  } cases[] = {
      {"empty", [](std::string& b) { b.clear(); }, "krótszy niż nagłówek"},
      {"cut header", [](std::string& b) { b.resize(20); }, "krótszy niż nagłówek"},
      {"cut descriptors", [](std::string& b) { b.resize(70); }, "krótszy niż nagłówek"},
      {"cut record", [](std::string& b) { b.resize(b.size() - 6); }, "krótszy niż wynika"},
      {"count too big", [](std::string& b) { b[4] = 40; }, "krótszy niż wynika"},
      {"header length 0", [](std::string& b) { Set16(b, 8, 0); }, "długość nagłówka"},
      {"header length short", [](std::string& b) { Set16(b, 8, 80); }, "długość nagłówka"},
      {"header length huge", [](std::string& b) { Set16(b, 8, 60000); }, "krótszy niż nagłówek"},
      {"record length 0", [](std::string& b) { Set16(b, 10, 0); }, "długość rekordu"},
      {"record length off", [](std::string& b) { Set16(b, 10, 10); }, "sumą szerokości"},
      {"width 0", [](std::string& b) { b[32 + 16] = 0; }, "szerokość 0"},
      {"no terminator", [](std::string& b) { b[96] = 'X'; }, "znacznika"},
      {"no field name", [](std::string& b) { b[32] = 0; }, "nie ma nazwy"},
      {"bad kind", [](std::string& b) { b[32 + 11] = '1'; }, "typ"},
      {"dBase 7", [](std::string& b) { b[0] = 0x04; }, "format"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = good;
    c.damage(bytes);
    std::string path = dir.File("bad.dbf");
    WriteBytes(path, bytes);
    Workspace ws;
    try {
      // Read-write mode would let the open change the file, which gives the byte comparison below
      // its meaning.
      ws.Open(path, "bad", OpenMode::kReadWrite);
      ADD_FAILURE() << "opened";
    } catch (const HostError& e) {
      std::string message = e.what();
      EXPECT_NE(message.find(path), std::string::npos) << message;
      EXPECT_NE(message.find("uszkodzona"), std::string::npos) << message;
      EXPECT_NE(message.find(c.fault), std::string::npos) << message;
    }
    EXPECT_EQ(ws.Find("bad"), nullptr);
    EXPECT_EQ(ReadBytes(path), bytes);  // the file is left as it was
  }
}

// Steps through the text by the length of each decoded character; a negative code marks a
// malformed sequence. Empty text is valid.
bool ValidUtf8(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const Utf8Char c = DecodeUtf8(text, i);
    if (c.code < 0) return false;
    i += c.length;
  }
  return true;
}

// The names of a damaged header reach the message as UTF-8: letters from
// the table's code page (852 here), control bytes escaped.
TEST(TableDamageTest, FieldNamesOfADamagedHeaderReachTheMessageAsUtf8) {
  TempDir dir;
  std::string bytes = GoodTable(dir);
  const char name[] = {'P', '\xA5', '\x01', '\xFF', 'x', 0};
  // Five bytes replace five, so later offsets such as the width at 32 + 16 stay valid. The zero
  // width set next is the fault that makes the open quote this name.
  bytes.replace(32, 5, name, 5);
  bytes[32 + 16] = 0;  // width 0
  const std::string path = dir.File("bad.dbf");
  WriteBytes(path, bytes);
  Workspace ws;
  try {
    ws.Open(path, "bad", OpenMode::kReadOnly);
    ADD_FAILURE() << "opened";
  } catch (const HostError& e) {
    const std::string message = e.what();
    EXPECT_TRUE(ValidUtf8(message)) << message;
    EXPECT_NE(message.find("pole pą\\x01\u00A0x ma szerokość 0"), std::string::npos) << message;
  }
}

// Another program shrinks a table while a tool reads it (packs it, empties
// it): the reads of the vanished part fail naming the table, whatever
// reads them (a field, a scan, an order being built), and the process
// lives on. Through the runtime, the tool ends with its error box.
TEST(TableDamageTest, TableShrunkWhileReadFailsNamingTheTable) {
  TempDir dir;
  const std::string path = dir.File("big.dbf");
  std::vector<std::vector<Value>> rows;
  for (int i = 0; i < 20000; ++i) rows.push_back({"k" + std::to_string(i % 977), i % 1000});
  MakeTable(path, Fields("a C 5; n N 3"), rows);
  const std::string bytes = ReadBytes(path);
  struct Case {
    const char* name;
    std::function<void(Table&)> read;
  } cases[] = {
      {"scan",
       [](Table& t) {
         for (t.GoTop(); !t.Eof(); t.Skip()) t.Text(1);
       }},
      {"numbers",
       [](Table& t) {
         for (t.Goto(1); !t.Eof(); t.Skip()) t.Number("n");
       }},
      {"order",
       [](Table& t) {
         t.IndexOn({"a", "a"});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(path, bytes);
    Workspace ws;
    Table& t = ws.Open(path, "big", OpenMode::kReadOnly);
    EXPECT_EQ(t.Text(1), "k0   ");
    // Exactly the 97 header bytes stay, so the 20000 records counted at the open no longer have
    // bytes behind them.
    ASSERT_EQ(truncate(path.c_str(), 97), 0);
    try {
      c.read(t);
      ADD_FAILURE() << "read to the end";
    } catch (const HostError& e) {
      EXPECT_NE(std::string(e.what()).find("Tabela " + path + " zmieniła się w trakcie odczytu"),
                std::string::npos)
          << e.what();
    }
  }

  WriteBytes(path, bytes);
  auto owned = std::make_unique<ScriptedDialogs>();
  // The runtime takes ownership of the dialogs, so this plain pointer is kept to inspect them and
  // is valid only while the runtime lives.
  ScriptedDialogs* dialogs = owned.get();
  Runtime runtime(Settings(), std::move(owned));
  // The tool body does not catch the HostError; RunTool turns it into the kError outcome and the
  // single dialog text checked below.
  const ToolOutcome outcome = RunTool(runtime, [&] {
    Table& t = Runtime::Current().tables().Open(path, "big", OpenMode::kReadOnly);
    if (truncate(path.c_str(), 97) != 0) return false;
    for (t.GoTop(); !t.Eof(); t.Skip()) t.Number("n");
    return true;
  });
  EXPECT_EQ(outcome, ToolOutcome::kError);
  ASSERT_EQ(dialogs->Texts("3").size(), 1u);
  EXPECT_NE(dialogs->Texts("3")[0].find(path), std::string::npos);
  EXPECT_EQ(runtime.tables().Find("big"), nullptr);
}

// A date field narrower than its eight bytes: reading it ran past the
// record, here past the end of the file, which ends on a page boundary.
TEST(TableDamageTest, NarrowDateFieldIsReportedNotReadPastItsEnd) {
  TempDir dir;
  constexpr int kRecords = 1333;  // 97 + 1333 * 3 = 4096 bytes, no end mark
  std::string bytes(97, '\0');
  bytes[0] = 0x03;
  // 1333 is 0x0535, so byte 4 gets 0x35 and byte 5 gets 0x05; the upper count bytes stay zero.
  bytes[4] = static_cast<char>(kRecords & 0xFF);
  bytes[5] = static_cast<char>(kRecords >> 8);
  Set16(bytes, 8, 97);
  Set16(bytes, 10, 3);
  bytes[32] = 'A';
  bytes[32 + 11] = 'C';
  bytes[32 + 16] = 1;
  bytes[64] = 'D';
  bytes[64 + 11] = 'D';
  bytes[64 + 16] = 1;
  bytes[96] = 0x0D;
  for (int i = 0; i < kRecords; ++i) bytes += " x2";
  ASSERT_EQ(bytes.size(), 4096u);
  std::string path = dir.File("narrow.dbf");
  WriteBytes(path, bytes);
  Workspace ws;
  try {
    Table& t = ws.Open(path, "n", OpenMode::kReadOnly);
    // The last record's date is the final byte of the file, offset 4095, so an eight-byte read
    // would go 7 bytes past it.
    t.Goto(kRecords);
    t.Get("d");
    ADD_FAILURE() << "opened";
  } catch (const HostError& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("typu D ma szerokość 1"), std::string::npos) << e.what();
  }
}

TEST(TableDamageTest, MissingOrUnopenableFile) {
  TempDir dir;
  // The folder appears in both modes because the system refuses to open a directory for writing,
  // while a read-only open succeeds and the file kind must be checked separately.
  struct Case {
    std::string path;
    OpenMode mode;
    const char* fault;
  } cases[] = {
      {dir.File("none.dbf"), OpenMode::kReadOnly, "nie istnieje"},
      {dir.path(), OpenMode::kReadOnly, "nie jest zwykłym plikiem"},
      {dir.path(), OpenMode::kReadWrite, "Nie można otworzyć"},
  };
  for (const Case& c : cases) {
    Workspace ws;
    try {
      ws.Open(c.path, "x", c.mode);
      ADD_FAILURE() << c.path;
    } catch (const HostError& e) {
      EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
    }
  }
}

TEST(TableDamageTest, ForeignHeadersOpen) {
  TempDir dir;
  const std::string good = GoodTable(dir);
  struct Case {
    const char* name;
    std::function<void(std::string&)> change;
  } cases[] = {
      {"FoxPro memo version", [](std::string& b) { b[0] = static_cast<char>(0xF5); }},
      {"dBase IV memo version", [](std::string& b) { b[0] = static_cast<char>(0x8B); }},
      {"dBase III memo version", [](std::string& b) { b[0] = static_cast<char>(0x83); }},
      {"Visual FoxPro backlink",
       [](std::string& b) {
         b[0] = 0x30;
         // The 263 extra bytes sit between the terminator and the first record, so records start
         // at 360 and must be found by the header length, not by the field count.
         Set16(b, 8, 97 + 263);
         b.insert(97, std::string(263, '\0'));
       }},
      {"no end mark", [](std::string& b) { b.pop_back(); }},
      {"bytes after the records", [](std::string& b) { b += "garbage"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = good;
    c.change(bytes);
    std::string path = dir.File("foreign.dbf");
    WriteBytes(path, bytes);
    Workspace ws;
    Table& t = ws.Open(path, "f", OpenMode::kReadOnly);
    ASSERT_EQ(t.RecCount(), 3u);
    t.Goto(3);
    EXPECT_EQ(t.Text("a"), "three");
    EXPECT_EQ(t.Number("n"), 3);
  }
}

// Flipped and cut bytes never crash: the open fails with HostError, or the
// table reads and indexes without fault.
TEST(TableDamageTest, FuzzedFilesNeverCrash) {
  TempDir dir;
  const std::string good = GoodTable(dir);
  // A fixed seed gives the same 400 files on each run, so a failure can be repeated.
  std::mt19937 rng(20240601);
  std::string path = dir.File("fuzz.dbf");
  for (int round = 0; round < 400; ++round) {
    std::string bytes = good;
    int flips = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < flips; ++i) bytes[rng() % bytes.size()] = static_cast<char>(rng() & 0xFF);
    // Every third round also cuts the file, to between 0 and 125 bytes; the + 1 lets the full
    // length come up.
    if (round % 3 == 0) bytes.resize(rng() % (bytes.size() + 1));
    WriteBytes(path, bytes);
    Workspace ws;
    // Only HostError is swallowed: another exception would fail the test, and a crash would end
    // the whole program.
    try {
      Table& t = ws.Open(path, "z", OpenMode::kReadWrite);
      for (int f = 1; f <= t.FieldCount(); ++f)
        t.IndexOn({"i" + std::to_string(f), t.Field(f).name});
      for (t.GoTop(); !t.Eof(); t.Skip())
        for (int f = 1; f <= t.FieldCount(); ++f) t.Get(f);
    } catch (const HostError&) {
    }
  }
}

}  // namespace
}  // namespace zyl::host
