// The engine against tables of other programs: python-dbf writes, dbfread
// reads. Both are installed by scripts/setup.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/table/table.h"
#include "host/table/workspace.h"
#include "support/dbf_fixture.h"

namespace zyl::host {
namespace {

using test::TempDir;

// Runs an inline script with the system Python; returns its output.
std::string RunPython(const TempDir& dir, const std::string& script, int* status) {
  std::string file = dir.File("script.py");
  std::ofstream(file) << script;
  // Error output is merged into the normal output, so a Python traceback ends up in the returned
  // text and the assertions on status can print it.
  std::string command = "/usr/bin/python3 " + file + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  *status = pclose(pipe);
  return out;
}

TEST(DbfInteropTest, ReadsTableOfPythonDbf) {
  struct Case {
    const char* codepage;
    int language_byte;  // forced into the header; -1 keeps what python-dbf wrote
    CodePage expected;
  } cases[] = {
      {"cp852", 0x64, CodePage::k852},
      {"cp1250", -1, CodePage::k1250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codepage);
    TempDir dir;
    std::string path = dir.File("a.dbf");
    std::string script = R"(
import dbf, datetime
t = dbf.Table(')" + path +
                         R"(', 'lpp_p C(5); nazw C(20); kw N(10,2); ile N(4,0); od D; ok L',
              codepage=')" +
                         c.codepage + R"(', dbf_type='db3')
t.open(dbf.READ_WRITE)
t.append(('00001', 'Żółć gęślą ŹĆŃ', 1234.56, 12, datetime.date(2023, 1, 31), True))
t.append(('00002', 'Usunięty', 0, 0, None, False))
t.append(('00003', 'Łukasz', -5.5, -7, None, False))
dbf.delete(t[1])
t.close()
if )" + std::to_string(c.language_byte) +
                         R"( >= 0:
    with open(')" + path +
                         R"(', 'r+b') as f:
        f.seek(29)
        f.write(bytes([)" +
                         std::to_string(c.language_byte) + R"(]))
)";
    int status = 0;
    std::string out = RunPython(dir, script, &status);
    // Without a clean exit there may be no table or only part of one, so the test stops here and
    // shows what Python said.
    ASSERT_EQ(status, 0) << out;

    Workspace ws;
    Table& t = ws.Open(path, "a", OpenMode::kReadOnly);
    EXPECT_EQ(t.code_page(), c.expected);
    // The count includes the deleted record, while the loop below sees only two rows.
    EXPECT_EQ(t.RecCount(), 3u);
    ASSERT_EQ(t.FieldCount(), 6);
    EXPECT_EQ(t.Field(3).name, "kw");
    EXPECT_EQ(t.Field(3).decimals, 2);
    std::vector<std::string> seen;
    for (t.GoTop(); !t.Eof(); t.Skip()) {
      // Text keeps the blanks that fill a field: the 14 characters of the first name are followed
      // by 6 to reach the width of 20, counted in characters and not in UTF-8 bytes. An empty date
      // gives an empty text. The stream's default six digits are just enough for 1234.56.
      std::ostringstream row;
      row << t.Text("lpp_p") << "|" << t.Text("nazw") << "|" << t.Number("kw") << "|"
          << t.Number("ile") << "|" << t.DateOf("od").HostText() << "|" << t.Logical("ok");
      seen.push_back(row.str());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "00001|Żółć gęślą ŹĆŃ      |1234.56|12|2023.01.31|1",
                        "00003|Łukasz              |-5.5|-7||0",
                    }));
    // Skip passed over this record, but going to it by number still reaches it, with its deletion
    // mark readable.
    t.Goto(2);
    EXPECT_TRUE(t.Deleted());
  }
}

TEST(DbfInteropTest, DbfreadReadsWhatTheEngineWrites) {
  TempDir dir;
  std::string path = dir.File("w.dbf");
  Workspace::Create(path, test::Fields("lpp_p C 5; nazw C 20; kw N 12 2; ile N 5; od D; ok L"));
  struct Row {
    const char* lpp;
    const char* name;
    double amount;
    int count;
    Date date;
    bool ok;
  } rows[] = {
      {"00001", "Żółć gęślą jaźń", 1234.56, 12, Date::FromYmd(2023, 1, 31), true},
      {"00002", "Usunięty", 1, 1, Date(), false},
      {"00003", "ŁUKASZ Ćma", -0.05, -999, Date::FromYmd(1999, 12, 1), false},
      {"", "", 0, 0, Date(), false},
  };
  {
    // The workspace lives only in this block, so it is gone before Python opens the same file.
    Workspace ws;
    Table& t = ws.Open(path, "w", OpenMode::kReadWrite);
    for (const Row& r : rows) {
      t.AppendBlank();
      if (*r.lpp == 0) continue;  // a blank record stays as appended
      t.Put("lpp_p", r.lpp);
      t.Put("nazw", r.name);
      t.Put("kw", r.amount);
      t.Put("ile", r.count);
      t.Put("od", r.date);
      t.Put("ok", r.ok);
    }
    // Deleting only marks the record. It stays in the file, which is why dbfread reports 1 deleted
    // record and still 4 in the header.
    t.Goto(2);
    t.Delete();
  }
  int status = 0;
  // The encoding is named here, so the Polish letters come out right only if the engine stored
  // them as cp852.
  std::string out = RunPython(dir, R"(
import dbfread
# dbfread 2 passes over deleted records itself (it has no ignore_deleted).
table = dbfread.DBF(')" + path + R"(', encoding='cp852')
print(len(table.deleted), table.header.numrecords)
for r in table:
    v = [r['LPP_P'], r['NAZW'], '%.2f' % (r['KW'] or 0), str(r['ILE']),
         r['OD'].isoformat() if r['OD'] else '-', str(r['OK'])]
    print('|'.join(v))
)",
                              &status);
  ASSERT_EQ(status, 0) << out;
  // The last row is the record left as appended. Its ile and ok come back as None and its date as
  // a dash, so blank fields read as having no value, not as 0 or False; the 0.00 comes from the
  // script's own fallback for kw.
  EXPECT_EQ(out,
            "1 4\n"
            "00001|Żółć gęślą jaźń|1234.56|12|2023-01-31|True\n"
            "00003|ŁUKASZ Ćma|-0.05|-999|1999-12-01|False\n"
            "||0.00|None|-|None\n");
}

}  // namespace
}  // namespace zyl::host
