// The bank account sheet over one small firm.
#include "enova/banki.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet_fixture.h"
#include "support/scripted_firm.h"

namespace zyl::enova {
namespace {

using test::Record;
using Rows = std::vector<std::vector<std::string>>;

// Seven persons give two rows. The others drop out for a wrong check digit, empty fields, a number
// missing from up, or ok false, each without an error and without a row holding an empty account.
TEST(BankAccountTest, OnlyAccountsTheCheckAcceptsAsOneRunOfDigits) {
  test::ScriptedFirm firm;
  // The three parts are joined and their blanks dropped, wherever the groups were cut: 61 1, 090
  // 1014 0 and 000 0712 1981 2874 become 61109010140000071219812874. The second record has the
  // same digits except 62 for 61, so only the check can reject it.
  firm.WriteRecords("pp", {
                              // Blanks between the groups, in three parts.
                              test::Record({{"lpp", "000001"},
                                            {"p26", "61 1"},
                                            {"p27", "090 1014 0"},
                                            {"p28", "000 0712 1981 2874"}}),
                              test::Record({{"lpp", "000002"},  // a check digit wrong
                                            {"p26", "62"},
                                            {"p27", "10901014"},
                                            {"p28", "0000071219812874"}}),
                              test::Record({{"lpp", "000003"}}),  // empty
                              test::Record({{"lpp", "000004"}}),  // valid account in up only
                          });
  firm.WriteRecords(
      "up",
      {
          test::Record({{"lpp", "000101"},
                        {"p35", "27"},
                        {"p36", "1140 2004"},
                        {"p37", "0000 3002 0135 5387"}}),
          Record(
              {{"lpp", "000104"}, {"p35", "61"}, {"p36", "10901014"}, {"p37", "0000071219812874"}}),
      });
  // Person 0004 has a valid account under 000104 in up but none in pp, and gets no row: with a pp
  // number present, up is not used as a fallback. The size of 6 equals the number of cells in a
  // row.
  EXPECT_EQ(MAKE_ENOVA_BANKI(test::Persons({
                                 {"0001", "000001", ""},
                                 {"0002", "000002", ""},
                                 {"0003", "000003", ""},
                                 {"0004", "000004", "000104"},
                                 {"0101", "", "000101"},
                                 {"0102", "", "000199"},  // missing from up
                                 {"0005", "000001", "", false},
                             }))
                .size(),
            6u);
  EXPECT_EQ(test::WorkRows(firm.work()), (Rows{
                                             {"PracownikFirmy", "0001", "RachunekBankowyPracownika",
                                              "", "", "61109010140000071219812874"},
                                             {"PracownikFirmy", "0101", "RachunekBankowyPracownika",
                                              "", "", "27114020040000300201355387"},
                                         }));
}

}  // namespace
}  // namespace zyl::enova
