// The tax-cost and tax-relief sheets: the mapping tables over one firm.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enova/podatki_koszty.h"
#include "enova/podatki_ulga.h"
#include "host/lib/catalog.h"
#include "sheet_fixture.h"
#include "support/scripted_firm.h"

namespace zyl::enova {
namespace {

using host::Date;
using test::Record;
using Rows = std::vector<std::vector<std::string>>;

// Builds one history record. The update date goes both into p42 and into the sort key, so a
// record's place in "ppp" follows from its date and not from its position in the file.
test::Record Pa(const char* lpp_p, Date update, const char* p7, const char* p8, double p38,
                double p39, double p40) {
  return test::Record({{"lpp_p", lpp_p},
                       {"sort", host::PaSortKey(update, 1)},
                       {"p42", update},
                       {"p7", p7},
                       {"p8", p8},
                       {"p38", p38},
                       {"p39", p39},
                       {"p40", p40}});
}

// Both builders write the same work table, so the rows of the first sheet are read before the
// second is built. The returned arrays describe columns, which is why their sizes are 4 and 10 for
// six rows.
TEST(TaxSheetsTest, FirstRecordInPppOfEachEmployee) {
  test::ScriptedFirm firm;
  firm.WriteRecords("pa", {
                              // Older state first in the file; the newest comes first in "ppp".
                              Pa("000001", Date::FromYmd(2020, 1, 1), "2", "1", 0, 0, 0),
                              Pa("000001", Date::FromYmd(2023, 1, 1), "0", "2", 111, 0.5, 0.5),
                              Pa("000002", Date::FromYmd(2022, 1, 1), "2", "0", 101, 0, 0),
                              Pa("000003", Date::FromYmd(2022, 1, 1), "1", "", 10, 0, 1),
                              Pa("000004", Date::FromYmd(2022, 1, 1), "7", "2", 21, 0, 0),
                              Pa("000005", Date::FromYmd(2022, 1, 1), "", "", 0, 0, 0),
                          });
  // Number 0007 shares lpp_p with 0001 but is not marked as selected, so a second row for 000001
  // would mean the mark was ignored.
  const host::Array persons = test::Persons({
      {"0001", "000001", "000101"},  // also a holder: one row
      {"0002", "000002", ""},
      {"0003", "000003", ""},
      {"0004", "000004", ""},
      {"0005", "000005", ""},
      {"0006", "000006", ""},  // no history: the defaults
      {"0101", "", "000102"},  // civil contracts only: no row
      {"0007", "000001", "", false},
  });

  EXPECT_EQ(MAKE_ENOVA_PODATKI_KOSZTY(persons).size(), 4u);
  // Only p8 = "2" gives the 1.25 rate, as for 0001 and 0004. "0", a blank and a missing history
  // all give 1. The older record of 000001 has p8 = "1", so its rate shows that the newest record
  // was read.
  EXPECT_EQ(test::WorkRows(firm.work()), (Rows{
                                             {"PracownikFirmy", "0001", "JedenStos25", "1.25"},
                                             {"PracownikFirmy", "0002", "JedenStosPracy", "1"},
                                             {"PracownikFirmy", "0003", "JedenStosPracy", "1"},
                                             {"PracownikFirmy", "0004", "JedenStos25", "1.25"},
                                             {"PracownikFirmy", "0005", "JedenStosPracy", "1"},
                                             {"PracownikFirmy", "0006", "JedenStosPracy", "1"},
                                         }));

  // Columns: multiplier, thresholds, middle class, large family, abroad,
  // pensioner, resignation, (empty).
  EXPECT_EQ(MAKE_ENOVA_PODATKI_ULGA(persons).size(), 10u);
  const auto f = "false";
  const auto t = "true";
  // The three digits of p38 are separate marks, and only a 1 counts: hundreds for abroad, tens for
  // large family, units for pensioner. So 101 gives t, f, t, and 21 gives f, f, t because its tens
  // digit is 2. A nonzero p39 sets middle class and a nonzero p40 resignation. In p7, "0" makes
  // the multiplier 0 and "2" adds the joint threshold text; "1", "7" and blank leave the defaults.
  EXPECT_EQ(test::WorkRows(firm.work()),
            (Rows{
                {"PracownikFirmy", "0001", "0", "", t, t, t, t, t, ""},
                {"PracownikFirmy", "0002", "1", "WspolneOpodatkowanie", f, f, t, t, f, ""},
                {"PracownikFirmy", "0003", "1", "", f, t, f, f, t, ""},
                {"PracownikFirmy", "0004", "1", "", f, f, f, t, f, ""},
                {"PracownikFirmy", "0005", "1", "", f, f, f, f, f, ""},
                {"PracownikFirmy", "0006", "1", "", f, f, f, f, f, ""},
            }));
}

}  // namespace
}  // namespace zyl::enova
