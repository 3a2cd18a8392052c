// The contract-history walk over small firm tables built in the test.
#include "maintenance/prepare_pa_dok.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "host/lib/catalog.h"
#include "host/lib/texts.h"
#include "host/runtime/runtime.h"
#include "support/firm_records.h"
#include "support/scripted_firm.h"
#include "support/test_files.h"

namespace zyl::maintenance {
namespace {

using host::Date;
using test::Record;

// A row as text: "p42|time|p5|p6|nil".
std::string RowText(const host::Value& row) {
  // The row must hold an array, as the pointer is used without a check.
  const host::Array& cells = *row.array();
  std::string text;
  for (size_t i = 0; i < cells.size(); ++i) {
    const host::Value& c = cells[i];
    if (i > 0) text += "|";
    // A cell that is neither date, text nor nil becomes "?", so a wrong type shows up as a
    // difference in the compared text.
    text += c.is_date() ? c.date().HostText() : c.is_text() ? c.text() : c.is_nil() ? "nil" : "?";
  }
  return text;
}

// Builds one history record for an employee. The sort field is made from the update date and the
// sequence, so the two cannot disagree. An empty end date is stored as nil, which the walk reports
// as 2999.01.01.
Record Pa(const char* lpp, const char* employee, Date update, int sequence, Date from, Date to,
          int numerator, int denominator) {
  return {
      {"lpp", lpp},       {"lpp_p", employee}, {"sort", host::PaSortKey(update, sequence)},
      {"p42", update},    {"p5", from},        {"p6", to.empty() ? host::Value() : host::Value(to)},
      {"p18", numerator}, {"p19", denominator}};
}

class PreparePaDokTest : public testing::Test {
 protected:
  // The callback gets an employee's number and the rows of the history. Left out, it is an empty
  // function. The lambda returns true after the walk, so an outcome other than kCompleted comes
  // from the tool itself.
  host::ToolOutcome Run(
      const std::function<void(std::string_view, const host::Array&)>& rows_dropped = {}) {
    return host::RunTool(firm_.runtime(), [&] {
      PREPARE_PA_DOK(rows_dropped);
      return true;
    });
  }
  test::ScriptedFirm firm_;
};

TEST_F(PreparePaDokTest, EveryEmployeesHistoryNewestFirstToTheLastEmployee) {
  // The employees are deliberately not in number order, and the records of 000001 come as 2020,
  // 2022, 2021. The walk is expected to keep the employees in table order and to put each one's
  // rows newest first, so neither order can come out right by chance.
  test::WriteFirm(
      firm_.firm(),
      {{"pp", {{{"lpp", "000003"}}, {{"lpp", "000001"}}, {{"lpp", "000002"}}, {{"lpp", "000004"}}}},
       {"pa",
        {
            Pa("000010", "000001", Date::FromYmd(2020, 1, 1), 1, Date::FromYmd(2020, 1, 1),
               Date::FromYmd(2020, 12, 31), 1, 1),
            Pa("000011", "000002", Date::FromYmd(2021, 3, 1), 1, Date::FromYmd(2021, 3, 1), Date(),
               1, 2),
            Pa("000012", "000001", Date::FromYmd(2022, 6, 1), 1, Date::FromYmd(2022, 6, 1), Date(),
               3, 4),
            Pa("000013", "000001", Date::FromYmd(2021, 1, 1), 1, Date::FromYmd(2021, 1, 1),
               Date::FromYmd(2022, 5, 31), 1, 1),
            Pa("000014", "000004", Date::FromYmd(2019, 2, 1), 1, Date::FromYmd(2019, 2, 1),
               Date::FromYmd(2019, 2, 28), 1, 1),
        }}});
  const auto before = test::Snapshot(firm_.firm());
  std::vector<std::pair<std::string, std::vector<std::string>>> walked;
  const auto record = [&](std::string_view employee, const host::Array& rows) {
    std::vector<std::string> texts;
    // The rows are turned into text inside the callback, so the comparison after the run does not
    // depend on what becomes of the array.
    for (const host::Value& row : rows) texts.push_back(RowText(row));
    walked.emplace_back(std::string(employee), texts);
  };
  ASSERT_EQ(Run(record), host::ToolOutcome::kCompleted);
  // The working time is the two numbers joined by a slash: numerator 3 and denominator 4 give
  // "3/4". An employee without records still gets a call, with no rows.
  const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
      {"000003", {}},  // no history
      {"000001",
       {"2022.06.01|3/4|2022.06.01|2999.01.01|nil", "2021.01.01|1/1|2021.01.01|2022.05.31|nil",
        "2020.01.01|1/1|2020.01.01|2020.12.31|nil"}},
      {"000002", {"2021.03.01|1/2|2021.03.01|2999.01.01|nil"}},
      {"000004", {"2019.02.01|1/1|2019.02.01|2019.02.28|nil"}},  // the last employee
  };
  EXPECT_EQ(walked, expected);
  // Nothing is written beside the tables, no dialog shown, nothing left open.
  EXPECT_EQ(test::Snapshot(firm_.firm()), before);
  EXPECT_TRUE(firm_.dialogs().events().empty());
  EXPECT_TRUE(firm_.runtime().tables().Aliases().empty());
}

TEST_F(PreparePaDokTest, ADamagedHistoryOrOneWithoutSortIsAnErrorNamingIt) {
  static const struct {
    const char* name;
    bool damaged;  // else: without sort
  } cases[] = {{"damaged", true}, {"without sort", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the employee table is written here; each case then puts its own p_pa.dbf beside it.
    test::WriteFirm(firm_.firm(), {{"pp", {{{"lpp", "000001"}}}}});
    if (c.damaged) {
      test::WriteBytes(firm_.firm() + "p_pa.dbf", "\x03\x7a\x01\x01 not a table");
    } else {
      // This is a proper table without the sort field and without rows, so the error has to come
      // from its structure and not from reading a record.
      test::MakeTable(firm_.firm() + "p_pa.dbf", test::Fields("lpp C 6; lpp_p C 6; p42 D"), {});
    }
    const size_t boxes = firm_.dialogs().Texts("3").size();
    EXPECT_EQ(Run(), host::ToolOutcome::kError);
    const auto errors = firm_.dialogs().Texts("3");
    // The error boxes of both cases accumulate in one record, so exactly one more is expected.
    ASSERT_EQ(errors.size(), boxes + 1);
    EXPECT_NE(errors.back().find("p_pa.dbf"), std::string::npos) << errors.back();
    // Only a table that could be opened can be found to lack a field, so the field's name is
    // required in that case alone.
    if (!c.damaged) {
      EXPECT_NE(errors.back().find("sort"), std::string::npos) << errors.back();
    }
  }
}

}  // namespace
}  // namespace zyl::maintenance
