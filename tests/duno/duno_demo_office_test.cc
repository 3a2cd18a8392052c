// The export as the operator runs it on the demo home: zyl demo, then
// zyl duno, the workbooks and tables read back by independent readers.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "support/dbf_fixture.h"
#include "support/python_script.h"
#include "support/test_files.h"

namespace zyl::duno {
namespace {

int Shell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Zyl(const std::string& args) {
  return std::string(ZYL_BIN_DIR) + "/zyl " + args + " </dev/null >/dev/null 2>&1";
}

// Marks: every row of the list marked exactly when its PESEL is in neither
// register (an empty cell equals no field, which holds blanks) or repeats
// an earlier row; nothing at or below the list's end. Rows: only employees
// found, all four cases of the relief columns among them.
constexpr const char kCheck[] = R"PY(
import sys, xlrd, openpyxl, dbfread
home = sys.argv[1]
firm = home + '/h/zyl22/firma1/'
def pesels(name, field):
    return {r[field] for r in dbfread.DBF(firm + name, encoding='cp852')}
emp, hold = pesels('p_p.dbf', 'P6'), pesels('p_up.dbf', 'P10')
book = xlrd.open_workbook(home + '/a/3/osoby.xls', formatting_info=True)
s = book.sheet_by_index(0)
seen, bad, found_emp = set(), [], set()
ended = False
for r in range(2, s.nrows):
    row = s.row_values(r)
    number = row[1] if isinstance(row[1], float) else 0
    status = row[7] if len(row) > 7 else ''
    if ended or number < 0.000001:
        if not ended and status: bad.append('end row %d marked' % (r + 1))
        ended = True
        continue
    p = row[6]
    if isinstance(p, float): p = '%011d' % int(p)
    # A blank field holds blanks: an empty cell equals none.
    unmatched = p in seen or p == '' or (p not in emp and p not in hold)
    if p not in seen and p in emp: found_emp.add(p)
    seen.add(p)
    want = 'Brak pracownika w Zyl' if unmatched else ''
    if status != want: bad.append('row %d: %r want %r' % (r + 1, status, want))
print('marks', 'ok' if not bad else ';'.join(bad))
data = openpyxl.load_workbook(home + '/a/3/dane.xlsx').worksheets[0]
col = lambda letters: openpyxl.utils.column_index_from_string(letters)
cases, strangers, rows = set(), set(), 0
for r in range(15, data.max_row + 1):
    a = data.cell(r, 1).value
    if a is None: continue
    rows += 1
    if a.split('/')[0] not in found_emp: strangers.add(a)
    v = lambda c: data.cell(r, col(c)).value
    if v('AF') is not None: cases.add(1)
    elif v('AQ') and v('AV') == v('AQ') and v('AW') == v('AR'): cases.add(4)
    elif v('AV') == 0 and v('AW') == 0: cases.add(3)
    elif 0 < v('AV') < v('AQ'): cases.add(2)
print('rows', 'some' if rows else 'none')
print('strangers', len(strangers))
print('cases', ''.join(str(c) for c in sorted(cases)))
print('headers', data.cell(14, 1).value, data.parent.worksheets[1].title)
)PY";

TEST(DunoDemoTest, TheDemoHomeExportsItsMatchedEmployees) {
  test::TempDir dir;
  const std::string home = dir.path() + "/home";
  ASSERT_EQ(Shell(Zyl("demo " + home)), 0);
  const std::string tables = home + "/h/zyl22/firma1";
  const auto before = test::Snapshot(tables);
  ASSERT_EQ(Shell(Zyl("--home " + home + " duno")), 0);
  EXPECT_EQ(test::RunPython(kCheck, {home}),
            "marks ok\nrows some\nstrangers 0\ncases 1234\nheaders PESEL/Nazwisko/Imię "
            "Instrukcja\n");
  EXPECT_EQ(test::Snapshot(tables), before);
  EXPECT_EQ(test::Snapshot(home + "/a/3").size(), 2u);
  // The short name and the tool's own name run the same export.
  EXPECT_EQ(Shell(Zyl("--home " + home + " EKSPORT_DUNO")), 0);
}

}  // namespace
}  // namespace zyl::duno
