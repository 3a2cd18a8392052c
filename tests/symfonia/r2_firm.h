#ifndef ZYL_TESTS_SYMFONIA_R2_FIRM_H_
#define ZYL_TESTS_SYMFONIA_R2_FIRM_H_

// A small firm on disk and a runtime over it, for the export's tests.

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/base/error.h"
#include "host/base/value.h"
#include "host/lib/catalog.h"
#include "support/dbf_fixture.h"
#include "support/firm_records.h"
#include "support/scripted_firm.h"
#include "support/test_files.h"

namespace zyl::symfonia::test {

using zyl::test::ReadBytes;
using zyl::test::Record;
using zyl::test::RowOf;
using zyl::test::Snapshot;
using zyl::test::WriteBytes;
using zyl::test::WriteFirm;

// The scripted firm (firm/ and work/, firm 1 chosen) with an out/ folder
// beside them for the export and its configuration file.
class R2Firm : public zyl::test::ScriptedFirm {
 public:
  R2Firm() : out_(root() + "/out/") { std::filesystem::create_directories(out_); }

  const std::string& out() const { return out_; }

  // The configuration file in out/, its path.
  std::string WriteConfig(const std::string& text,
                          const std::string& name = "R2_konfiguracja.txt") {
    WriteBytes(out_ + name, text);
    return out_ + name;
  }

 private:
  std::string out_;
};

// Every case the file distinguishes, in one firm: a Polish employee with a
// linked contract holder and a double quote in his name; foreigners with a
// passport (3) and with a kind outside the list (5); an employee with kraj
// empty but a foreign kraj_kod; a leaver excluded by the cut-off month;
// holders, Polish and foreign; a holder linked to an employee number that
// pp lacks (a seek miss); blank fields, inner runs of blanks.
inline void WriteGoldenFirm(const R2Firm& f) {
  const host::Date none;
  WriteFirm(f.firm(), {{"pp",
                        {
                            {{"lpp", "000001"},
                             {"p6", "80010112340"},
                             {"nip", "123-456-32-18"},
                             {"p7", "O\"CONNOR"},
                             {"p8", "JAN"},
                             {"p9", "PIOTR"},
                             {"p10", "ADAM"},
                             {"p11", "EWA"},
                             {"p12", host::Date::FromYmd(1980, 1, 1)},
                             {"p13", "Łódź"},
                             {"p36", "ABC 123456"},
                             {"p37", "M"},
                             {"p38", "O\"CONNOR"}},
                            {{"lpp", "000002"},
                             {"p7", "MÜLLER"},
                             {"p8", "HANS"},
                             {"p9", "   "},
                             {"p12", host::Date::FromYmd(1975, 4, 4)},
                             {"p13", "Berlin"},
                             {"p36", "P1234567"},
                             {"p37", "M"},
                             {"kraj", "Niemcy"},
                             {"kraj_kod", "DE"},
                             {"obowiazek", "2"},
                             {"rodz_id", "3"},
                             {"kraj_id", "DE"},
                             {"nr_id", "C01X00T47"}},
                            {{"lpp", "000003"},
                             {"p6", "85020223453"},
                             {"p7", "KOWALSKA"},
                             {"p8", "ANNA"},
                             {"p13", "Nowy    Sącz"},
                             {"p37", "K"},
                             {"kraj", ""},
                             {"kraj_kod", "UA"}},
                            {{"lpp", "000004"},
                             {"p6", "90030334565"},
                             {"p7", "ODSZEDŁ"},
                             {"p8", "JAN"},
                             {"p29", host::Date::FromYmd(2021, 6, 30)}},
                            {{"lpp", "000005"},
                             {"p7", "PETRENKO"},
                             {"p8", "OLENA"},
                             {"p12", host::Date::FromYmd(1992, 6, 6)},
                             {"p13", "Kijów"},
                             {"kraj", "Ukraina"},
                             {"kraj_kod", "UA"},
                             {"obowiazek", "2"},
                             {"rodz_id", "5"},
                             {"kraj_id", "UA"},
                             {"nr_id", "FX998877"}},
                        }},
                       {"up",
                        {
                            {{"lpp", "000101"},
                             {"lpp_p", "000001"},
                             {"p10", "80010112340"},
                             {"p13", "O\"CONNOR"},
                             {"p15", "JAN"}},
                            {{"lpp", "000102"},
                             {"p9", "M"},
                             {"p13", "SMITH"},
                             {"p15", "JOHN"},
                             {"p19", host::Date::FromYmd(1990, 3, 3)},
                             {"p20", "London"},
                             {"nr_dok_t", "X9988"},
                             {"obyw", "GB"},
                             {"obowiazek", "2"},
                             {"rodz_id", "3"},
                             {"kraj_id", "GB"},
                             {"nr_id", "GB5544332"}},
                            {{"lpp", "000103"},
                             {"p9", "K"},
                             {"p10", "75040445670"},
                             {"nip", "526-104-08-28"},
                             {"p13", "NOWAK"},
                             {"p14", "WIŚNIEWSKA"},
                             {"p15", "ZOFIA"},
                             {"p16", "MARIA"},
                             {"p17", "JÓZEF"},
                             {"p18", "HALINA"},
                             {"p19", host::Date::FromYmd(1975, 4, 4)},
                             {"p20", "Gdańsk"},
                             {"nr_dok_t", "ABD 654321"},
                             {"obyw", "PL"}},
                            {{"lpp", "000104"},
                             {"lpp_p", "000099"},
                             {"p10", "68050556780"},
                             {"p13", "ZIELIŃSKI"},
                             {"p15", "PIOTR"}},
                            {{"lpp", "000105"},
                             {"p10", "92060667893"},
                             {"p13", "WÓJCIK"},
                             {"p15", "ŁUCJA"},
                             {"p19", host::Date::FromYmd(1992, 6, 6)}},
                        }},
                       // Open-ended contracts keep the holders active after the cut-off.
                       {"um",
                        {{{"lpp_up", "000102"}, {"p6", none}},
                         {{"lpp_up", "000103"}, {"p6", none}},
                         {{"lpp_up", "000104"}, {"p6", none}}}},
                       {"uw", {{{"lpp_up", "000105"}, {"rmc", "202203"}}}}});
}

}  // namespace zyl::symfonia::test

#endif  // ZYL_TESTS_SYMFONIA_R2_FIRM_H_
