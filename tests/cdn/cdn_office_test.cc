// The CDN export through LibreOffice, the workbook read back by xlrd.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cdn/cdn_driver.h"
#include "cdn/cdn_fixture.h"
#include "cdn/cdn_frame.h"
#include "cdn/cdn_template.h"
#include "host/lib/catalog.h"
#include "host/office/office.h"
#include "host/runtime/runtime.h"
#include "host/testing/dialogs_scripted.h"
#include "support/dbf_fixture.h"
#include "support/office_fixture.h"
#include "support/test_files.h"
#include "support/xls_read.h"

namespace zyl::cdn {
namespace {

using host::Date;
using host::Value;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using ::testing::Not;

// The cells of one worksheet (from 1) as WorkbookCells gives them.
std::vector<std::string> SheetCells(const std::vector<std::string>& lines, int sheet) {
  std::vector<std::string> out;
  // Counts the headers passed so far, so cells under the first "sheet|" line belong to worksheet
  // 1. A number beyond the last header gives an empty list, not an error.
  int at = 0;
  for (const std::string& line : lines) {
    // Cell lines start with their row number, as in "4|2|T|E_003|[$-415]@", so this prefix is
    // enough to tell a header from a cell.
    if (line.starts_with("sheet|")) {
      ++at;
      continue;
    }
    if (at == sheet) out.push_back(line);
  }
  return out;
}

// Keeps the reader's order of cells, because callers compare the result with ElementsAreArray,
// which checks order as well as content.
std::vector<std::string> RowCells(const std::vector<std::string>& lines, int sheet, int row) {
  std::vector<std::string> out;
  for (const std::string& line : SheetCells(lines, sheet)) {
    // The bar after the number is part of the match: without it row 1 would also take in rows 10,
    // 11 and 12.
    if (line.starts_with(std::to_string(row) + "|")) out.push_back(line);
  }
  return out;
}

// Row 4 of worksheet 1.
constexpr const char* kFullEmployeeRow[] = {
    "4|1|N|3|[$-415]0",
    "4|2|T|E_003|[$-415]@",
    "4|3|T|Żółkiewska|[$-415]@",
    "4|4|T|Zofia|[$-415]@",
    "4|5|T|Maria|[$-415]@",
    "4|6|D|1985-03-04|[$-415]yyyy\\-mm\\-dd",
    "4|7|T|Łódź|[$-415]@",
    "4|8|T|Jan|[$-415]@",
    "4|9|T|Anna|[$-415]@",
    "4|10|T|Nowak|[$-415]@",
    "4|12|T|K|[$-415]@",
    "4|13|T|02211012345|[$-415]@",
    "4|14|T|123-456-32-18|[$-415]@",
    "4|15|T|ABC123456|[$-415]@",
    "4|17|T|S|General",
    "4|18|T|S|General",
    "4|20|T|Firma|[$-415]@",
    "4|21|T|1|[$-415]@",
    "4|25|T|Polska|[$-415]@",
    "4|26|T|łódzkie|[$-415]@",
    "4|27|T|łódzki|[$-415]@",
    "4|28|T|Łódź|[$-415]@",
    "4|29|T|Łódź|[$-415]@",
    "4|30|T|Piotrkowska|[$-415]@",
    "4|31|T|12a|[$-415]@",
    "4|32|T|3|[$-415]@",
    "4|33|T|00-950|[$-415]@",
    "4|34|T|Łódź|[$-415]@",
    "4|35|N|0|[$-415]0",
    "4|36|N|7|[$-415]0",
    "4|37|T|600100200|[$-415]@",
    "4|58|D|2020-02-01|[$-415]yyyy\\-mm\\-dd",
    "4|59|D|2023-06-30|[$-415]yyyy\\-mm\\-dd",
    "4|60|N|0|[$-415]0",
    "4|61|T|na czas określony|[$-415]@",
    "4|62|T|Księgowa|[$-415]@",
    "4|63|N|1|[$-415]0",
    "4|64|N|2|[$-415]0",
    "4|65|N|1|[$-415]0",
    "4|66|N|0|[$-415]0",
    "4|67|N|5000.5|[$-415]0.00",
    "4|68|N|12|[$-415]0.00",
    "4|69|N|450|[$-415]0",
    "4|70|T|S|General",
    "4|71|N|110|[$-415]0",
    "4|72|N|1|[$-415]0",
    "4|73|N|2|[$-415]0",
    "4|74|D|2021-05-01|[$-415]yyyy\\-mm\\-dd",
    "4|75|D|2021-12-31|[$-415]yyyy\\-mm\\-dd",
    "4|76|N|0|[$-415]0",
    "4|77|D|2021-02-28|[$-415]yyyy\\-mm\\-dd",
    "4|78|N|1|[$-415]0",
    "4|79|N|0|[$-415]0",
    "4|80|N|0|[$-415]0",
    "4|81|N|0|[$-415]0",
    "4|82|D|2022-03-31|[$-415]yyyy\\-mm\\-dd",
    "4|83|N|0|[$-415]0",
    "4|84|T|S|General",
    "4|85|N|0|[$-415]0",
    "4|87|N|0|[$-415]0",
    "4|89|N|0|[$-415]0",
    "4|94|N|0|[$-415]0",
    "4|97|T|263101|[$-415]@",
    "4|98|T|05 |[$-415]@",
    "4|99|D|2010-01-01|[$-415]yyyy\\-mm\\-dd",
    "4|100|N|0|[$-415]0",
    "4|103|N|0|[$-415]0",
    "4|104|D|2023-01-09|[$-415]yyyy\\-mm\\-dd",
    "4|105|N|1.25|[$-415]0.00",
    "4|106|N|1|[$-415]0.00",
    "4|107|N|0|[$-415]0",
    "4|109|T|Ulga                |[$-415]@",
    "4|110|T|1471|[$-415]@",
    "4|111|T|Łódź|[$-415]@",
    "4|112|T|Wólczańska|[$-415]@",
    "4|113|T|5|[$-415]@",
    "4|114|T|90-001|[$-415]@",
    "4|120|T|wartownik|General",
};
// Row 5 of worksheet 1.
constexpr const char* kHolderRow[] = {
    "5|1|N|4|[$-415]0",
    "5|2|T|U_001|[$-415]@",
    "5|3|T|Alfa|[$-415]@",
    "5|4|T|Ewa|[$-415]@",
    "5|5|T|Iwona|[$-415]@",
    "5|6|D|1990-12-31|[$-415]yyyy\\-mm\\-dd",
    "5|7|T|Gdańsk|[$-415]@",
    "5|10|T|Kowal|[$-415]@",
    "5|12|T|K|[$-415]@",
    "5|13|T|90123101234|[$-415]@",
    "5|17|T|S|General",
    "5|18|T|S|General",
    "5|20|T|Firma|[$-415]@",
    "5|21|T|1|[$-415]@",
    "5|25|T|Polska|[$-415]@",
    "5|26|T|pomorskie|[$-415]@",
    "5|29|T|Gdańsk|[$-415]@",
    "5|33|T|80-001|[$-415]@",
    "5|35|N|0|[$-415]0",
    "5|36|N|15|[$-415]0",
    "5|70|T|S|General",
    "5|71|N|411|[$-415]0",
    "5|72|N|0|[$-415]0",
    "5|73|N|0|[$-415]0",
    "5|84|T|S|General",
    "5|108|T|1471|[$-415]@",
    "5|109|T|X                   |[$-415]@",
    "5|110|T|1471|[$-415]@",
    "5|111|T|Łódź|[$-415]@",
    "5|112|T|Wólczańska|[$-415]@",
    "5|113|T|5|[$-415]@",
    "5|114|T|90-001|[$-415]@",
    "5|120|T|wartownik|General",
};

// Worksheets 5 to 12 of LaterSheetsReadBackCellForCell: "sheet:row|column|kind|value|format".
constexpr const char* kLaterSheets[] = {
    "5:1|1|T|nagłówek 5|General",
    "5:2|1|N|1|[$-415]0",
    "5:2|2|T|E_001|[$-415]@",
    "5:2|3|T|Nowak|[$-415]@",
    "5:2|4|T|Jan|[$-415]@",
    "5:2|5|T|Urlop wypoczynkowy|[$-415]@",
    "5:2|6|T|zaległy urlop wypoczynkowy|[$-415]@",
    "5:2|7|D|2022-02-14|[$-415]yyyy\\-mm\\-dd",
    "5:2|8|D|2022-02-18|[$-415]yyyy\\-mm\\-dd",
    "5:2|10|N|0|[$-415]0",
    "5:2|11|N|0|[$-415]0",
    "5:3|1|N|2|[$-415]0",
    "5:3|2|T|E_002|[$-415]@",
    "5:3|3|T|Łuczak|[$-415]@",
    "5:3|4|T|Ewa|[$-415]@",
    "5:3|5|T|Zwolnienie chorobowe|[$-415]@",
    "5:3|6|T|331 zasiłek chorobowy (80%)|[$-415]@",
    "5:3|7|D|2022-01-03|[$-415]yyyy\\-mm\\-dd",
    "5:3|8|D|2022-01-07|[$-415]yyyy\\-mm\\-dd",
    "5:3|9|T|Zwolnienie lekarskie ZA 1234567|[$-415]@",
    "5:3|10|N|0|[$-415]0",
    "5:3|11|N|0|[$-415]0",
    "6:1|1|T|nagłówek 6|General",
    "6:2|1|N|1|[$-415]0",
    "6:2|2|T|E_001|[$-415]@",
    "6:2|3|T|Nowak|[$-415]@",
    "6:2|4|T|Jan|[$-415]@",
    "6:2|5|N|1|[$-415]0",
    "6:2|6|N|2022|[$-415]0",
    "6:2|7|N|110|[$-415]0",
    "6:2|8|N|0|[$-415]0.00",
    "6:3|1|N|2|[$-415]0",
    "6:3|2|T|E_002|[$-415]@",
    "6:3|3|T|Łuczak|[$-415]@",
    "6:3|4|T|Ewa|[$-415]@",
    "6:3|5|N|12|[$-415]0",
    "6:3|6|N|2021|[$-415]0",
    "6:3|7|N|110|[$-415]0",
    "6:3|8|N|1000.1|[$-415]0.00",
    "6:4|1|N|3|[$-415]0",
    "6:4|2|T|E_002|[$-415]@",
    "6:4|3|T|Łuczak|[$-415]@",
    "6:4|4|T|Ewa|[$-415]@",
    "6:4|5|N|12|[$-415]0",
    "6:4|6|N|2021|[$-415]0",
    "6:4|7|N|110|[$-415]0",
    "6:4|8|N|200.2|[$-415]0.00",
    "6:5|1|N|4|[$-415]0",
    "6:5|2|T|E_002|[$-415]@",
    "6:5|3|T|Łuczak|[$-415]@",
    "6:5|4|T|Ewa|[$-415]@",
    "6:5|5|N|2|[$-415]0",
    "6:5|6|N|2022|[$-415]0",
    "6:5|7|N|110|[$-415]0",
    "6:5|8|N|3000|[$-415]0.00",
    "7:1|1|T|nagłówek 7|General",
    "7:2|1|N|1|[$-415]0",
    "7:2|2|T|E_001|[$-415]@",
    "7:2|3|T|Nowak|[$-415]@",
    "7:2|4|T|Jan|[$-415]@",
    "7:2|5|N|1|[$-415]0",
    "7:2|6|N|2022|[$-415]0",
    "7:2|7|N|110|[$-415]0",
    "7:2|8|N|0|[$-415]0.00",
    "7:2|9|N|0|[$-415]0.00",
    "7:2|10|N|0|[$-415]0.00",
    "7:2|11|N|0|[$-415]0.00",
    "7:2|12|N|0|[$-415]0.00",
    "7:2|14|N|0|[$-415]0.00",
    "7:3|1|N|2|[$-415]0",
    "7:3|2|T|E_002|[$-415]@",
    "7:3|3|T|Łuczak|[$-415]@",
    "7:3|4|T|Ewa|[$-415]@",
    "7:3|5|N|12|[$-415]0",
    "7:3|6|N|2021|[$-415]0",
    "7:3|7|N|110|[$-415]0",
    "7:3|8|N|59|[$-415]0.00",
    "7:3|9|N|0|[$-415]0.00",
    "7:3|10|N|0|[$-415]0.00",
    "7:3|11|N|0|[$-415]0.00",
    "7:3|12|N|0|[$-415]0.00",
    "7:3|14|N|61|[$-415]0.00",
    "7:4|1|N|3|[$-415]0",
    "7:4|2|T|E_002|[$-415]@",
    "7:4|3|T|Łuczak|[$-415]@",
    "7:4|4|T|Ewa|[$-415]@",
    "7:4|5|N|12|[$-415]0",
    "7:4|6|N|2021|[$-415]0",
    "7:4|7|N|110|[$-415]0",
    "7:4|8|N|0|[$-415]0.00",
    "7:4|9|N|0|[$-415]0.00",
    "7:4|10|N|0|[$-415]0.00",
    "7:4|11|N|0|[$-415]0.00",
    "7:4|12|N|0|[$-415]0.00",
    "7:4|14|N|61|[$-415]0.00",
    "7:5|1|N|4|[$-415]0",
    "7:5|2|T|E_002|[$-415]@",
    "7:5|3|T|Łuczak|[$-415]@",
    "7:5|4|T|Ewa|[$-415]@",
    "7:5|5|N|2|[$-415]0",
    "7:5|6|N|2022|[$-415]0",
    "7:5|7|N|110|[$-415]0",
    "7:5|8|N|0|[$-415]0.00",
    "7:5|9|N|0|[$-415]0.00",
    "7:5|10|N|0|[$-415]0.00",
    "7:5|11|N|0|[$-415]0.00",
    "7:5|12|N|0|[$-415]0.00",
    "7:5|14|N|61|[$-415]0.00",
    "8:1|1|T|nagłówek 8|General",
    "8:2|1|N|1|[$-415]0",
    "8:2|2|T|E_001|[$-415]@",
    "8:2|3|T|Nowak|[$-415]@",
    "8:2|4|T|Jan|[$-415]@",
    "8:2|5|N|1|[$-415]0",
    "8:2|6|N|2022|[$-415]0",
    "8:2|7|N|110|[$-415]0",
    "8:2|8|T|PIT_11|[$-415]@",
    "8:2|9|N|0|[$-415]0.00",
    "8:2|10|N|0|[$-415]0.00",
    "8:2|11|N|0|[$-415]0.00",
    "8:2|12|N|0|[$-415]0.00",
    "8:2|13|N|0|[$-415]0.00",
    "8:2|14|N|0|[$-415]0.00",
    "8:2|15|N|0|[$-415]0.00",
    "8:2|16|N|0|[$-415]0.00",
    "8:2|17|N|0|[$-415]0.00",
    "8:2|18|N|0|[$-415]0.00",
    "8:2|19|N|0|[$-415]0.00",
    "8:2|20|N|0|[$-415]0.00",
    "8:2|21|N|0|[$-415]0.00",
    "8:2|22|N|0|[$-415]0.00",
    "8:2|23|N|0|[$-415]0.00",
    "8:2|24|N|0|[$-415]0.00",
    "8:2|25|N|0|[$-415]0.00",
    "8:2|26|N|0|[$-415]0.00",
    "8:2|27|N|0|[$-415]0.00",
    "8:3|1|N|2|[$-415]0",
    "8:3|2|T|E_002|[$-415]@",
    "8:3|3|T|Łuczak|[$-415]@",
    "8:3|4|T|Ewa|[$-415]@",
    "8:3|5|N|12|[$-415]0",
    "8:3|6|N|2021|[$-415]0",
    "8:3|7|N|110|[$-415]0",
    "8:3|8|T|PIT_11|[$-415]@",
    "8:3|9|N|1000.1|[$-415]0.00",
    "8:3|10|N|0|[$-415]0.00",
    "8:3|11|N|0|[$-415]0.00",
    "8:3|12|N|1000.1|[$-415]0.00",
    "8:3|13|N|0|[$-415]0.00",
    "8:3|14|N|0|[$-415]0.00",
    "8:3|15|N|1000.1|[$-415]0.00",
    "8:3|16|N|0|[$-415]0.00",
    "8:3|17|N|1000.1|[$-415]0.00",
    "8:3|18|N|0|[$-415]0.00",
    "8:3|19|N|1000.1|[$-415]0.00",
    "8:3|20|N|0|[$-415]0.00",
    "8:3|21|N|1000.1|[$-415]0.00",
    "8:3|22|N|0|[$-415]0.00",
    "8:3|23|N|0|[$-415]0.00",
    "8:3|24|N|0|[$-415]0.00",
    "8:3|25|N|0|[$-415]0.00",
    "8:3|26|N|0|[$-415]0.00",
    "8:3|27|N|0|[$-415]0.00",
    "8:4|1|N|3|[$-415]0",
    "8:4|2|T|E_002|[$-415]@",
    "8:4|3|T|Łuczak|[$-415]@",
    "8:4|4|T|Ewa|[$-415]@",
    "8:4|5|N|2|[$-415]0",
    "8:4|6|N|2022|[$-415]0",
    "8:4|7|N|110|[$-415]0",
    "8:4|8|T|PIT_11|[$-415]@",
    "8:4|9|N|3200.2|[$-415]0.00",
    "8:4|10|N|0|[$-415]0.00",
    "8:4|11|N|0|[$-415]0.00",
    "8:4|12|N|3200.2|[$-415]0.00",
    "8:4|13|N|0|[$-415]0.00",
    "8:4|14|N|0|[$-415]0.00",
    "8:4|15|N|3200.2|[$-415]0.00",
    "8:4|16|N|0|[$-415]0.00",
    "8:4|17|N|3200.2|[$-415]0.00",
    "8:4|18|N|0|[$-415]0.00",
    "8:4|19|N|3200.2|[$-415]0.00",
    "8:4|20|N|0|[$-415]0.00",
    "8:4|21|N|3200.2|[$-415]0.00",
    "8:4|22|N|0|[$-415]0.00",
    "8:4|23|N|0|[$-415]0.00",
    "8:4|24|N|0|[$-415]0.00",
    "8:4|25|N|0|[$-415]0.00",
    "8:4|26|N|0|[$-415]0.00",
    "8:4|27|N|0|[$-415]0.00",
    "9:1|1|T|nagłówek 9|General",
    "9:2|1|N|1|[$-415]0",
    "9:2|2|T|E_001|[$-415]@",
    "9:2|3|T|Nowak|[$-415]@",
    "9:2|4|T|Jan|[$-415]@",
    "9:2|5|N|1|[$-415]0",
    "9:2|6|N|2022|[$-415]0",
    "9:2|7|N|110|[$-415]0",
    "9:2|8|T|PIT-11_1a_2007|[$-415]@",
    "9:2|9|N|0|[$-415]0.00",
    "9:2|10|N|0|[$-415]0.00",
    "9:2|11|N|0|[$-415]0.00",
    "9:3|1|N|2|[$-415]0",
    "9:3|2|T|E_002|[$-415]@",
    "9:3|3|T|Łuczak|[$-415]@",
    "9:3|4|T|Ewa|[$-415]@",
    "9:3|5|N|12|[$-415]0",
    "9:3|6|N|2021|[$-415]0",
    "9:3|7|N|110|[$-415]0",
    "9:3|8|T|PIT-11_1a_2007|[$-415]@",
    "9:3|9|N|1000.1|[$-415]0.00",
    "9:3|10|N|0|[$-415]0.00",
    "9:3|11|N|50.5|[$-415]0.00",
    "9:4|1|N|3|[$-415]0",
    "9:4|2|T|E_002|[$-415]@",
    "9:4|3|T|Łuczak|[$-415]@",
    "9:4|4|T|Ewa|[$-415]@",
    "9:4|5|N|2|[$-415]0",
    "9:4|6|N|2022|[$-415]0",
    "9:4|7|N|110|[$-415]0",
    "9:4|8|T|PIT-11_1a_2007|[$-415]@",
    "9:4|9|N|3200.2|[$-415]0.00",
    "9:4|10|N|0|[$-415]0.00",
    "9:4|11|N|310.1|[$-415]0.00",
    "11:1|1|T|nagłówek 11|General",
    "11:2|1|N|1|[$-415]0",
    "11:2|2|T|E_001|[$-415]@",
    "11:2|3|T|Nowak|[$-415]@",
    "11:2|4|T|Jan|[$-415]@",
    "11:2|5|N|1|[$-415]0",
    "11:2|6|N|2022|[$-415]0",
    "11:2|7|N|0|[$-415]0.00",
    "11:2|8|N|0|[$-415]0.00",
    "11:2|9|N|0|[$-415]0.00",
    "11:2|10|N|0|[$-415]0.00",
    "11:2|11|N|0|[$-415]0.00",
    "11:3|1|N|2|[$-415]0",
    "11:3|2|T|E_002|[$-415]@",
    "11:3|3|T|Łuczak|[$-415]@",
    "11:3|4|T|Ewa|[$-415]@",
    "11:3|5|N|12|[$-415]0",
    "11:3|6|N|2021|[$-415]0",
    "11:3|7|N|1100.3|[$-415]0.00",
    "11:3|8|N|100|[$-415]0.00",
    "11:3|9|N|0|[$-415]0.00",
    "11:3|10|N|0|[$-415]0.00",
    "11:3|11|N|0|[$-415]0.00",
    "11:4|1|N|3|[$-415]0",
    "11:4|2|T|E_002|[$-415]@",
    "11:4|3|T|Łuczak|[$-415]@",
    "11:4|4|T|Ewa|[$-415]@",
    "11:4|5|N|2|[$-415]0",
    "11:4|6|N|2022|[$-415]0",
    "11:4|7|N|3000|[$-415]0.00",
    "11:4|8|N|0|[$-415]0.00",
    "11:4|9|N|0|[$-415]0.00",
    "11:4|10|N|0|[$-415]0.00",
    "11:4|11|N|0|[$-415]0.00",
    "12:1|1|T|nagłówek 12|General",
    "12:2|1|N|1|[$-415]0",
    "12:2|2|T|E_002|[$-415]@",
    "12:2|3|T|Łuczak|[$-415]@",
    "12:2|4|T|Ewa|[$-415]@",
    "12:2|5|D|2021-07-01|[$-415]yyyy\\-mm\\-dd",
    "12:2|6|D|2022-02-28|[$-415]yyyy\\-mm\\-dd",
    "12:2|7|D|2019-01-01|[$-415]yyyy\\-mm\\-dd",
    "12:2|8|D|2022-02-28|[$-415]yyyy\\-mm\\-dd",
    "12:2|9|N|0|[$-415]0",
    "12:2|10|T|na czas określony|[$-415]@",
    "12:2|11|T|Księgowa|[$-415]@",
    "12:2|12|N|1|[$-415]0",
    "12:2|13|N|1|[$-415]0",
    "12:2|14|N|1|[$-415]0",
    "12:2|15|N|0|[$-415]0",
    "12:2|16|N|4200.5|[$-415]0.00",
    "12:2|17|N|0|[$-415]0.00",
    "12:2|18|N|450|[$-415]0",
    "12:2|20|N|110|[$-415]0",
    "12:3|1|N|2|[$-415]0",
    "12:3|2|T|E_002|[$-415]@",
    "12:3|3|T|Łuczak|[$-415]@",
    "12:3|4|T|Ewa|[$-415]@",
    "12:3|5|D|2018-01-01|[$-415]yyyy\\-mm\\-dd",
    "12:3|6|D|2021-06-30|[$-415]yyyy\\-mm\\-dd",
    "12:3|7|D|2018-01-01|[$-415]yyyy\\-mm\\-dd",
    "12:3|9|N|0|[$-415]0",
    "12:3|10|T|na czas nieokreślony|[$-415]@",
    "12:3|11|T|Księgowa|[$-415]@",
    "12:3|12|N|1|[$-415]0",
    "12:3|13|N|1|[$-415]0",
    "12:3|14|N|1|[$-415]0",
    "12:3|15|N|0|[$-415]0",
    "12:3|16|N|4200.5|[$-415]0.00",
    "12:3|17|N|0|[$-415]0.00",
    "12:3|18|N|450|[$-415]0",
    "12:3|20|N|110|[$-415]0",
};

// A test template of thirteen worksheets, with sentinels where no Part writes.
void MakeTestTemplate(const std::string& path) {
  // ASSERT macros return from the function they stand in, so this helper has to be void. A failure
  // here ends the helper, not the test that called it.
  auto app = host::Application::Create();
  ASSERT_NE(app, nullptr);
  host::Workbook& book = app->workbooks().add();
  while (book.worksheet_count() < 13) book.AddWorksheet();
  // Headings and sheet names carry the sheet's number, so a cell that turns up on the wrong
  // worksheet shows in the comparison.
  for (int n = 1; n <= 13; ++n) {
    host::Worksheet& sheet = book.worksheets(n);
    sheet.set_name("T" + std::to_string(n));
    sheet.Cells(1, 1).set_value("nagłówek " + std::to_string(n));
    // Column 120 lies to the right of the columns the tests expect the export to fill (114 is the
    // last on sheet 1). The word must survive on rows that get a person as well as on rows that
    // stay empty, hence rows 2 to 12.
    for (int row = 2; row <= 12; ++row) sheet.Cells(row, 120).set_value("wartownik");
  }
  for (int row = 2; row <= 12; ++row) {
    // Columns inside the filled range that the export is expected to step over. The expected rows
    // list them as "S" with format General, so writing a value, clearing the cell or formatting it
    // as text would each break the match.
    for (int column : {17, 18, 70, 84}) book.worksheets(1).Cells(row, column).set_value("S");
    book.worksheets(4).Cells(row, 10).set_value("S");
  }
  // One mark on each sheet that no step writes. Together with the heading and the eleven words in
  // column 120 it makes the 13 cells the tests count there.
  for (int n : {2, 3, 10, 13}) book.worksheets(n).Cells(2, 2).set_value("S");
  // Saved in the Excel 97-2003 format to match the .xls name, and before the close, which would
  // otherwise drop the cells just set.
  book.saveas(path, host::kXlExcel8);
  book.close();
  app->quit();
}

// Gives each test its own firm, since googletest builds a new fixture object per test. A test
// fills cdn_ with rows, writes them to disk, puts a template at template_path(), calls Run() and
// reads output() back through WorkbookCells. Tables and template must both be on disk before
// Run().
class CdnOfficeTest : public ::testing::Test {
 protected:
  // Goes through RunTool rather than calling the export directly, so a failure comes back as an
  // outcome the test can compare, with its messages kept in the firm's scripted dialogs.
  host::ToolOutcome Run() {
    return host::RunTool(cdn_.firm().runtime(), [] { return EKSPORTUJ_CDN_2021(); });
  }

  // Three listed employees, one paid only in 2021, and the holders A to D of
  // the edge case with one linked to a missing number.
  void WriteSmallFirm() {
    // The employee whose row is checked in full. Names are stored in mixed case to show the
    // capitalising: "ŻÓŁKIEWSKA" must come out as "Żółkiewska" and "łódź" as "Łódź". Months become
    // dates: p116 "202105" gives 2021-05-01, the first day, while p117 "202112" gives 2021-12-31
    // and p40 "202102" gives 2021-02-28, the last day. p39 "011012" splits into 110, 1 and 2. p26,
    // p27 and p28 join into the one account number expected on sheet 4.
    cdn_.AddEmployee(Key(1),
                     {{"p7", "ŻÓŁKIEWSKA"},
                      {"p8", "zofia"},
                      {"p9", "maria"},
                      {"p10", "jan"},
                      {"p11", "anna"},
                      {"p12", Date::FromYmd(1985, 3, 4)},
                      {"p13", "łódź"},
                      {"p38", "nowak"},
                      {"p37", "K"},
                      {"p6", "02211012345"},
                      {"nip", "123-456-32-18"},
                      {"p36", "ABC123456"},
                      {"p14", "łódzkie"},
                      {"p63", "łódzki"},
                      {"p62", "Łódź"},
                      {"p18", "Łódź"},
                      {"p15", "Piotrkowska"},
                      {"p16", "12a"},
                      {"p17", "3"},
                      {"p19", "00-950"},
                      {"p20", "Łódź"},
                      {"p98", "7"},
                      {"p21", "600100200"},
                      {"p39", "011012"},
                      {"p116", "202105"},
                      {"p117", "202112"},
                      {"p40", "202102"},
                      {"p41", "T"},
                      {"p46", "202203"},
                      {"p51", "263101"},
                      {"p52", "05"},
                      {"p54", Date::FromYmd(2010, 1, 1)},
                      {"p66", Date::FromYmd(2023, 1, 9)},
                      {"p22", 12},
                      {"p23", "Ulga"},
                      {"p25", "PKO BP"},
                      {"p26", "61"},
                      {"p27", "10901014"},
                      {"p28", "0000071219812874"}},
                     {"202201", "202112"});
    // A surname that looks like a formula. It must come back as a text cell holding "=1+1", not as
    // the number 2. This employee has no bank fields either, which gives "gotówka" on sheet 4.
    cdn_.AddEmployee(Key(2), {{"p7", "=1+1"}, {"p8", "Adam"}});
    cdn_.AddEmployee(Key(3), {{"p7", "Ćwik"}, {"p8", "Olga"}});
    // The only payroll month is 202105, outside the settlement year 2022, so this person must be
    // missing from the workbook although the employee record exists.
    cdn_.AddEmployee(Key(4), {{"p7", "Dawny"}, {"p8", "Jan"}}, {"202105"});
    // One employment record for employee 1. p17 has blanks around it that must be trimmed. p52
    // 7.30 is read as 7 hours 30 minutes, so column 69 expects 7 * 60 + 30 = 450. p48 "2" selects
    // "na czas określony".
    cdn_.Add("pa", {{"lpp_p", Key(1)},
                    {"sort", host::PaSortKey(Date::FromYmd(2022, 1, 1), 2)},
                    {"p42", Date::FromYmd(2022, 1, 1)},
                    {"p5", Date::FromYmd(2020, 2, 1)},
                    {"p48", "2"},
                    {"p6", Date::FromYmd(2023, 6, 30)},
                    {"p17", " Księgowa "},
                    {"p18", 1},
                    {"p19", 2},
                    {"p26", "1"},
                    {"p14", 5000.5},
                    {"p30", 12.0},
                    {"p52", 7.30},
                    {"p8", "2"},
                    {"p7", "1"}});
    // Found through its number 12, which employee 1 holds in p22 and the first holder in p32. Both
    // expected rows therefore end with the same office code 1471 and the same address.
    cdn_.Add("usa", {{"nr", 12},
                     {"kod_us", "1471"},
                     {"us_m", "Łódź"},
                     {"us_ul", "Wólczańska"},
                     {"us_nrd", "5"},
                     {"us_kod", "90-001"}});
    // Each row tests one reason to list or skip a holder. Alfa and Delta have a contract and no
    // link, so they are listed. Beta has no contract and is skipped. Celina is linked to employee
    // 2, who exists, and is skipped. Epsilon's link points to 77, which no employee has, so she
    // counts as a holder. The codes run over the listed ones: U_001, U_002, U_003.
    const struct {
      int lpp;
      const char* surname;
      std::string link;
      bool contract;
    } holders[] = {{1, "Alfa", "", true},
                   {2, "Beta", "", false},
                   {3, "Celina", Key(2), true},
                   {4, "Delta", "", true},
                   {5, "Epsilon", Key(77), true}};
    for (const auto& h : holders) {
      cdn_.Add("up", {{"lpp", Key(h.lpp)}, {"lpp_p", h.link}, {"p13", h.surname}, {"p15", "ewa"}});
      // The contract points back to its holder through lpp_up. p35 "0411" must appear as the
      // number 411 in column 71, without the leading zero.
      if (h.contract)
        cdn_.Add("um", {{"lpp_up", Key(h.lpp)}, {"lpp", Key(h.lpp)}, {"p35", "0411"}});
    }
    // Holder A in full.
    Record& a = cdn_.Rows("up")[0];
    // The reference points into the table's vector, so no "up" row may be added while it is in
    // use: growth could move the rows and leave it dangling. That is why the loop above adds all
    // the holders first.
    a["p16"] = "iwona";
    a["p19"] = Date::FromYmd(1990, 12, 31);
    a["p20"] = "gdańsk";
    a["p14"] = "kowal";
    a["p9"] = "K";
    a["p10"] = "90123101234";
    a["p21"] = "pomorskie";
    a["p25"] = "Gdańsk";
    a["p26"] = "80-001";
    a["p29"] = "15";
    // Links to the tax office row with nr 12. Without it columns 110 to 114 of the holder's row
    // would have no source.
    a["p32"] = 12;
    a["p33"] = "X";
    a["p34"] = "mBank";
    a["p35"] = "61";
    a["p36"] = "10901014";
    a["p37"] = "0000071219812874";
    // Rows live in memory up to this point. A change made after this call reaches the export only
    // through another Write().
    cdn_.Write();
  }

  // Members are destroyed in reverse order, so office_ goes first, while the firm and its runtime
  // still exist.
  CdnFirm cdn_;
  test::LiveOffice office_;
};

TEST_F(CdnOfficeTest, CommittedTemplateIsWhatTheGeneratorWrites) {
  // Written into the firm's work folder, so the committed file is only read, never replaced.
  const std::string made = cdn_.firm().work() + "made.xls";
  ASSERT_TRUE(MakeCdnTemplate(made));
  const std::string committed = std::string(ZYL_TEST_DATA) + "/../../data/cdn/" + kTemplateName;
  const std::vector<std::string> lines = test::WorkbookCells(made);
  // Compares the cells as read back, not the bytes, so differences in how the file was saved do
  // not matter. A change to the generator needs the committed template regenerated, or this fails.
  EXPECT_EQ(lines, test::WorkbookCells(committed));
  // These checks guard the comparison above, which would also hold if both files read back as
  // empty lists. They look at a first-sheet heading and at two sheet names.
  EXPECT_THAT(lines, Contains("sheet|Osoby"));
  EXPECT_THAT(lines, Contains("1|13|T|PESEL|General"));
  EXPECT_THAT(lines, Contains("sheet|Historia etatu"));
}

TEST_F(CdnOfficeTest, SmallFirmReadBackCellForCell) {
  // The template and the tables are independent of each other, but both have to be in place before
  // Run().
  MakeTestTemplate(cdn_.template_path());
  WriteSmallFirm();
  // On failure the message adds the texts of the "3" dialogs, the kind in which the run reports
  // its error.
  ASSERT_EQ(Run(), host::ToolOutcome::kCompleted)
      << testing::PrintToString(cdn_.dialogs().Texts("3"));
  const std::vector<std::string> lines = test::WorkbookCells(cdn_.output());
  // Name order: "=1+1", "Ćwik", "Żółkiewska"; the employee paid only in
  // 2021 is on no sheet; then holders A, D and the one linked to a missing
  // number (B has no contract, C is an employee's).
  EXPECT_THAT(RowCells(lines, 1, 4), testing::ElementsAreArray(kFullEmployeeRow));
  // Holders follow straight after the employees: three employees take rows 2 to 4, so the first
  // holder is on row 5.
  EXPECT_THAT(RowCells(lines, 1, 5), testing::ElementsAreArray(kHolderRow));
  // Spot checks of the other rows. The last entry, "8|17|T|S|General", shows that the template is
  // untouched just below the sixth and last person on row 7.
  EXPECT_THAT(SheetCells(lines, 1),
              IsSupersetOf({"1|1|T|nagłówek 1|General", "2|2|T|E_001|[$-415]@",
                            "2|3|T|=1+1|[$-415]@", "3|3|T|Ćwik|[$-415]@", "6|2|T|U_002|[$-415]@",
                            "6|3|T|Delta|[$-415]@", "7|3|T|Epsilon|[$-415]@", "8|17|T|S|General"}));
  EXPECT_THAT(SheetCells(lines, 1), Not(Contains(HasSubstr("Dawny"))));
  // Column 1 holds the running number, so its absence on row 8 proves that no seventh person was
  // written.
  EXPECT_THAT(SheetCells(lines, 1), Not(Contains(testing::StartsWith("8|1|"))));
  // Sheet 4 lists the same people on the same rows. The account on row 4 is "61" + "10901014" +
  // "0000071219812874" joined without spaces, and it must stay text: as a number its 26 digits
  // would lose precision. Column 10 on row 7 still holds the template's mark.
  EXPECT_THAT(
      SheetCells(lines, 4),
      IsSupersetOf({"1|1|T|nagłówek 4|General", "2|6|T|gotówka|[$-415]@", "4|6|T|przelew|[$-415]@",
                    "4|8|T|10901014|[$-415]@", "4|16|T|61109010140000071219812874|[$-415]@",
                    "4|17|N|100|[$-415]0.00", "5|2|T|U_001|[$-415]@", "5|9|T|mBank|[$-415]@",
                    "7|2|T|U_003|[$-415]@", "7|10|T|S|General"}));
  EXPECT_THAT(SheetCells(lines, 4), Not(Contains(testing::StartsWith("8|1|"))));
  // Worksheets no step writes keep the template whole.
  for (int n : {2, 3, 10, 13}) {
    // Adds the sheet number to any failure below, which would otherwise not say which of the four
    // sheets differed.
    SCOPED_TRACE(n);
    std::vector<std::string> expected = {"1|1|T|nagłówek " + std::to_string(n) + "|General",
                                         "2|2|T|S|General"};
    for (int row = 2; row <= 12; ++row) {
      expected.push_back(std::to_string(row) + "|120|T|wartownik|General");
    }
    std::vector<std::string> got = SheetCells(lines, n);
    // The expected list is not built in the reader's order, so both sides are sorted. The
    // comparison still catches extra, missing and repeated cells.
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected);
  }
  // ElementsAre wants exactly one closing message, and it must name the full path of the workbook.
  EXPECT_THAT(cdn_.dialogs().Texts("2"),
              testing::ElementsAre("To juz koniec roboty!. Plik z danymi:;" + cdn_.output()));
}

// Worksheets 5 to 12 of two employees, read back whole.
TEST_F(CdnOfficeTest, LaterSheetsReadBackCellForCell) {
  MakeTestTemplate(cdn_.template_path());
  // No default payroll month here, since the three payroll records are added by hand below. A
  // default one would add a fourth row to sheets 6 and 7.
  cdn_.AddEmployee(Key(1), {{"p7", "Łuczak"}, {"p8", "Ewa"}}, {});
  // Gets the default month 202201 with no amounts, which must give rows of zeros rather than no
  // rows. Though second by number, Nowak is expected as E_001 and Łuczak as E_002: the export's
  // surname order puts N before Ł.
  cdn_.AddEmployee(Key(2), {{"p7", "Nowak"}, {"p8", "Jan"}});
  // The second record has different months in wmc and zmc, which separates the two ways of
  // grouping. Sheets 8 and 9 total by the year of wmc: 200.2 + 3000 = 3200.2 for 2022. Sheet 11
  // totals by the year of zmc, so the same record falls into 2021: 1000.10 + 200.2 - 100 = 1100.3.
  // Sheets 6 and 7 keep one row per record and show the month from zmc.
  const struct {
    const char* wmc;
    const char* zmc;
    double p8, p14, p44, p53, p70, p73, p32;
  } pay[] = {
      {"202112", "202112", 1000.10, 1000.10, 1000.10, 100, 168, 160, 50.5},
      {"202201", "202112", 200.2, 200.2, 200.2, 0, 168, 80, 10.1},
      {"202202", "202202", 3000, 3000, 3000, 0, 168, 0, 300},
  };
  // p58, p59 and p61 hold their own field numbers, so a value on sheet 7 tells which field it came
  // from: 61 is expected on all three rows, 59 only on the row of the first record, and 58
  // nowhere.
  for (const auto& p : pay) {
    cdn_.Add("ph", {{"lpp_p", Key(1)},
                    {"wmc", p.wmc},
                    {"zmc", p.zmc},
                    {"p8", p.p8},
                    {"p14", p.p14},
                    {"p15", p.p14},
                    {"p44", p.p44},
                    {"p53", p.p53},
                    {"p70", p.p70},
                    {"p73", p.p73},
                    {"p32", p.p32},
                    {"p58", 58.0},
                    {"p59", 59.0},
                    {"p61", 61.0}});
  }
  // A sick leave with a document. The codes must turn into words: "Zch" into "Zwolnienie
  // chorobowe", and "331" with 80.0 into "331 zasiłek chorobowy (80%)". sr_l4 and nr_l4 join into
  // the note in column 9.
  cdn_.Add("pn", {{"lpp_p", Key(1)},
                  {"rmc", "202201"},
                  {"tzyl", "Zch"},
                  {"tzus", "331"},
                  {"procent", 80.0},
                  {"od", Date::FromYmd(2022, 1, 3)},
                  {"do", Date::FromYmd(2022, 1, 7)},
                  {"sr_l4", "ZA"},
                  {"nr_l4", "1234567"}});
  // A leave without a document or a percentage: the expected row has no cell at all in column 9,
  // not an empty text.
  cdn_.Add("pn", {{"lpp_p", Key(2)},
                  {"rmc", "202202"},
                  {"tzyl", "Utr"},
                  {"tzus", "Zal"},
                  {"od", Date::FromYmd(2022, 2, 14)},
                  {"do", Date::FromYmd(2022, 2, 18)}});
  // The last date is empty on purpose and is stored below as an empty Value, to cover a record
  // that was never updated.
  const Date updates[] = {Date::FromYmd(2022, 3, 1), Date::FromYmd(2021, 7, 1), Date()};
  // Sort keys rise as the records get older, so k = 0 is the newest. It gets no row on sheet 12;
  // the older two do, and each ends the day before the next update: 2022-03-01 gives 2022-02-28,
  // and 2021-07-01 gives 2021-06-30. The oldest has no update date, so its period starts at p5,
  // 2018-01-01.
  for (int k = 0; k < 3; ++k) {
    cdn_.Add("pa", {{"lpp_p", Key(1)},
                    {"sort", "0000000" + std::to_string(10001 + k)},
                    {"p42", updates[k].empty() ? Value() : Value(updates[k])},
                    {"p5", Date::FromYmd(2020 - k, 1, 1)},
                    {"p6", k == 1 ? Value(Date::FromYmd(2022, 2, 28)) : Value()},
                    {"p48", k == 1 ? "2" : "1"},
                    {"p17", "Księgowa"},
                    {"p18", 1},
                    {"p19", 1},
                    {"p26", "1"},
                    {"p14", 4200.5},
                    {"p52", 7.30}});
  }
  cdn_.Write();
  ASSERT_EQ(Run(), host::ToolOutcome::kCompleted)
      << testing::PrintToString(cdn_.dialogs().Texts("3"));
  const std::vector<std::string> lines = test::WorkbookCells(cdn_.output());
  // Collects the sheets into one list with the sheet number in front, the form kLaterSheets uses,
  // so a single comparison covers them all.
  std::vector<std::string> later;
  for (int n = 5; n <= 12; ++n) {
    // No step writes sheet 10, so it has no entries in kLaterSheets; it is checked with the
    // untouched sheets below.
    if (n == 10) continue;
    for (const std::string& l : SheetCells(lines, n)) {
      // The marks in column 120 are left out to keep the expected table short. The loop further
      // down checks the one on row 12.
      if (l.find("|wartownik|") == std::string::npos) later.push_back(std::to_string(n) + ":" + l);
    }
  }
  EXPECT_THAT(later, testing::ElementsAreArray(kLaterSheets));
  // Worksheets no step writes keep the template; every row 1 is the template's.
  for (int n = 1; n <= 13; ++n) {
    EXPECT_THAT(SheetCells(lines, n), Contains("1|1|T|nagłówek " + std::to_string(n) + "|General"));
    // Row 12 lies below the filled rows on all sheets here, so this shows that writing stopped in
    // time.
    EXPECT_THAT(SheetCells(lines, n), Contains("12|120|T|wartownik|General"));
  }
  for (int n : {2, 3, 10, 13}) {
    EXPECT_THAT(SheetCells(lines, n), Contains("2|2|T|S|General"));
    // One heading, one "S" and eleven words in column 120 for rows 2 to 12. The count rules out
    // added cells, which the Contains checks would let through.
    EXPECT_EQ(SheetCells(lines, n).size(), 1u + 1u + 11u) << n;
  }
}

TEST_F(CdnOfficeTest, SecondRunShowsNoneOfTheFirstRunsRows) {
  MakeTestTemplate(cdn_.template_path());
  // The first run fills rows 2 to 6, so rows 4 to 6 would show any leftovers after the shorter
  // second run.
  for (int n = 1; n <= 5; ++n) cdn_.AddEmployee(Key(n), {{"p7", "Osoba" + std::to_string(n)}});
  cdn_.Write();
  ASSERT_EQ(Run(), host::ToolOutcome::kCompleted);
  // Only the employee records shrink. The payroll records of numbers 3 to 5 stay in "ph" and must
  // not bring those people back.
  cdn_.Rows("pp").resize(2);
  cdn_.Write();
  // Both runs save to the same path, so the second has to replace the workbook already there.
  ASSERT_EQ(Run(), host::ToolOutcome::kCompleted);
  const std::vector<std::string> lines = test::WorkbookCells(cdn_.output());
  for (int sheet : {1, 4}) {
    EXPECT_THAT(SheetCells(lines, sheet), Contains("3|3|T|Osoba2|[$-415]@"));
    // Row 4 is the first row the second run has no person for, and a running number left in it
    // would come from the first run.
    EXPECT_THAT(SheetCells(lines, sheet), Not(Contains(testing::StartsWith("4|1|"))));
  }
}

// Kills the office's process group at the given progress step.
class KillingDialogs : public host::ScriptedDialogs {
 public:
  // A progress step is a point the test can hook inside the run, at which the office is already in
  // use.
  void ProgressStep(std::string_view label) override {
    // The base class runs first, so the step is recorded as usual before the office goes away.
    ScriptedDialogs::ProgressStep(label);
    // The negative pid addresses the whole process group, so the office's child processes die too.
    // The check for a positive pid matters: with 0 the call would signal the test's own group.
    // Comparing with == makes the kill happen once, and later steps pass normally.
    if (++steps_ == 3 && office_pid > 0) kill(-static_cast<pid_t>(office_pid), SIGKILL);
  }
  // Public because the test can fill it in only after the office has started, which is later than
  // the construction of this object.
  long office_pid = 0;

 private:
  int steps_ = 0;
};

TEST(CdnOfficeLossTest, OfficeKilledMidRunEndsWithTheErrorAndNoWorkbook) {
  test::TempDir dir;
  // The paths end in a slash because file names are appended to them directly, as in firm +
  // t->file.
  const std::string firm = dir.path() + "/firm/", work = dir.path() + "/work/",
                    templates = dir.path() + "/szablony/";
  for (const std::string& folder : {firm, work, templates})
    std::filesystem::create_directories(folder);
  // The runtime takes ownership, so a plain pointer is kept to set the pid and read the dialogs
  // later. It is valid as long as runtime lives, which is to the end of the test.
  auto owned = std::make_unique<KillingDialogs>();
  KillingDialogs* dialogs = owned.get();
  host::Runtime runtime(host::Settings(), std::move(owned));
  {
    // Covers the preparation only. The block closes before RunTool is given the same runtime.
    host::RuntimeScope scope(runtime);
    host::Settings& s = runtime.settings();
    s.Qsys(1) = firm;
    s.Qsys(2) = work;
    s.Qsys(151) = templates;
    s.Qsys(24) = "2022";
    s.Qsys(34) = 1;
    // Uses the committed template instead of the small test one, so the loss happens on the real
    // workbook.
    std::filesystem::copy_file(std::string(ZYL_TEST_DATA) + "/../../data/cdn/" + kTemplateName,
                               templates + kTemplateName);
    std::vector<std::vector<Value>> pp, ph;
    // Each employee has a payroll month in 2022 and so belongs in the export. Rows give only their
    // leading columns: the key, and for "ph" the month after it.
    for (int n = 1; n <= 30; ++n) {
      pp.push_back({Key(n)});
      ph.push_back({Key(n), "202201"});
    }
    for (const char* alias : {"pp", "ph", "pa", "up", "um", "usa"}) {
      const host::CatalogTable* t = host::FindCatalogTable(alias);
      const std::string alias_s(alias);
      // pp and ph get rows and the other tables are created empty. The empty vector needs its type
      // spelled out because the branches of ?: must share one, which bare braces do not have.
      test::MakeTable(firm + t->file, host::FieldSpecs(*t),
                      alias_s == "pp"   ? pp
                      : alias_s == "ph" ? ph
                                        : std::vector<std::vector<Value>>{});
    }
    // Starts the office ahead of the run so that its pid is known before the first progress step.
    // The test relies on the run working with this same process.
    auto app = host::Application::Create();
    ASSERT_NE(app, nullptr);
    dialogs->office_pid = host::GETPROCESSIDFROMWINDOW(app->hwnd());
    ASSERT_GT(dialogs->office_pid, 0);
  }
  const host::ToolOutcome outcome = host::RunTool(runtime, [] { return EKSPORTUJ_CDN_2021(); });
  // Called before the checks, so that the last one sees the state after the office has been
  // cleaned up.
  host::EndRunOffice();
  EXPECT_EQ(outcome, host::ToolOutcome::kError);
  // One error dialog exactly: the loss must not be reported again by each later call to the dead
  // office.
  EXPECT_EQ(dialogs->Texts("3").size(), 1u);
  // Neither a finished workbook nor its temporary file may be left behind, or a partial export
  // could be taken for a complete one.
  EXPECT_FALSE(std::filesystem::exists(work + "firma1.xls"));
  EXPECT_FALSE(std::filesystem::exists(work + "firma1.xls.tmp"));
  EXPECT_FALSE(dialogs->progress_open());
  // Signal 0 sends nothing and only asks whether the group exists. A result other than 0 means
  // there is no such group left to signal.
  EXPECT_NE(kill(-static_cast<pid_t>(dialogs->office_pid), 0), 0) << "the office group is gone";
}

// zyl demo, then zyl cdn on it, as an operator runs them.
TEST(CdnZylTest, DemoHomeGivesAWorkbookWithEveryPersonOnSheetsOneAndFour) {
  test::TempDir dir;
  const std::string home = dir.path() + "/home";
  const std::string zyl = std::string(ZYL_BIN_DIR) + "/zyl";
  // The demo home must exist before the export can run on it. The path is in single quotes because
  // the shell parses this command.
  ASSERT_EQ(std::system((zyl + " demo '" + home + "' 2>/dev/null").c_str()), 0);
  const std::string out = dir.path() + "/out.txt";
  // Both output streams go into one file, which serves as the failure message and is also searched
  // for the workbook's path.
  const int status =
      std::system((zyl + " --home '" + home + "' --yes cdn >'" + out + "' 2>&1").c_str());
  // std::system returns a wait status, not an exit code, and WEXITSTATUS has a meaning only if the
  // process ended normally.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << test::ReadBytes(out);
  const std::string workbook = home + "/h/zyl22/tmp/Przedsiębiorstwo Handlowe _Łąka_ Sp. z o.o.xls";
  EXPECT_THAT(test::ReadBytes(out), HasSubstr(workbook));
  const std::vector<std::string> lines = test::WorkbookCells(workbook);
  // Gives "row|T|code" for the cells in column 2 of a sheet. For "2|2|T|E_001|[$-415]@" the bar is
  // at 1, the next three characters are "|2|", and the result is "2" + "|T|E_001". The 8
  // characters taken are "|T|" plus a five-character code. A heading in column 2 of row 1 is
  // picked up as well.
  auto codes = [&](int sheet) {
    std::vector<std::string> out;
    for (const std::string& l : SheetCells(lines, sheet)) {
      const size_t bar = l.find('|');
      if (l.substr(bar, 3) == "|2|") out.push_back(l.substr(0, bar) + l.substr(bar + 2, 8));
    }
    return out;
  };
  const std::vector<std::string> persons = codes(1);
  EXPECT_GT(persons.size(), 18u);
  // Makes sure the demo data includes at least one holder, so that the comparison below covers
  // both kinds of people.
  EXPECT_THAT(persons, Contains(HasSubstr("|U_001")));
  // The row number is part of each entry, so this asks for the same people on the same rows, not
  // merely the same set.
  EXPECT_EQ(codes(4), persons);
  for (int sheet : {5, 6, 7, 8, 9, 11, 12}) EXPECT_FALSE(codes(sheet).empty()) << sheet;
  // With the real template these sheets have no cells at all, not even headings, so any cell found
  // here was written by the export.
  for (int sheet : {2, 3, 10}) EXPECT_TRUE(SheetCells(lines, sheet).empty()) << sheet;
}

}  // namespace
}  // namespace zyl::cdn
