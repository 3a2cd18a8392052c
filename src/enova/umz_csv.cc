/*
 * Builds one output line per payout by joining the payout record in uw with its contract record in
 * um. MAKE_ENOVA_UMZ_CSV opens both tables and the file, then CivilList walks uw for each holder
 * number and fills one reused line buffer. The constant tables at the top decide which payout
 * field goes to which column, so plain copies are data and only computed columns are code. For
 * each payout, um is sought to the matching contract before the reliefs and the income column are
 * worked out, as both depend on it.
 */
#include "enova/umz_csv.h"

#include <array>
#include <cstdio>
#include <memory>

#include "enova/contract_id.h"
#include "enova/payroll_line.h"
#include "host/lib/catalog.h"
#include "host/lib/dates.h"
#include "host/lib/files.h"
#include "host/lib/texts.h"
#include "host/runtime/pause.h"
#include "host/runtime/qsys.h"
#include "host/table/key_walk.h"
#include "selection/alias_closer.h"
#include "selection/kvo_prc.h"

namespace zyl::enova {
namespace {

// Column numbers here start at 1 and run over the main and the inserted cells together, so the 16
// own headers below name columns 50 to 65.
constexpr int kMainCells = 51;

// The list's own header texts, after the shared ones.
constexpr std::array<const char*, kMainCells + PayrollLine::kInserted - kSharedPayrollHeaders>
    kOwnHeaders = {
        "PIT-11.6.Umowa zlecenia (20% k.u.)",
        "PIT-11.5.Umowa o dzieło (20% k.u.)",
        "PIT-11.5.Umowa o dzieło (50% k.u.)",
        "PIT-11.8.Prawa autorskie i inne prawa",
        "PIT-11.5.Kontrakt menedżerski",
        "PIT-11.5.Udział w organach stanowiących",
        "PIT-8A.01.Wygrane w konkursach, grach",
        "PIT-8A.02.Świadczenia pieniężne,zapomogi",
        "PIT-8A.06.Odsetki od pożyczek",
        "PIT-8A.08.Dywidendy, inne przychody",
        "PIT-8A.13.Inne należności",
        "IFT-1.9.Inne dochody",
        "ZYL Potrącenie 1",
        "ZYL Potrącenie 2",
        "ZYL Dodatek 1",
        "ZYL Dodatek 2",
};

// Columns that copy one payout field.
struct FieldCopy {
  int column;
  const char* field;
};
constexpr FieldCopy kCopies[] = {
    {10, "p24"}, {11, "p10"}, {17, "p23"},     {23, "p25"},     {24, "p32"},     {25, "p26"},
    {26, "p33"}, {27, "p27"}, {28, "p28"},     {29, "p21"},     {30, "p22"},     {31, "p29"},
    {32, "p30"}, {35, "p8"},  {36, "s_bas_z"}, {37, "s_bas_p"}, {38, "s_dod_z"}, {39, "s_dod_p"},
    {42, "p19"}, {62, "p15"}, {63, "p16"},     {64, "dod1"},    {65, "dod2"},
};

// Columns that copy a field only when a contribution is set.
struct BaseCopy {
  int column;
  const char* field;
  const char* when_set;
};
// The first row puts p34 into column 18 only when p25 is set; with p25 at 0 the column stays as
// Reset left it.
constexpr BaseCopy kBases[] = {
    {18, "p34", "p25"},
    {19, "p35", "p27"},
    {20, "p8", "p28"},
    {22, "p8", "p13"},
};

// The element column of a contract code; codes match as whole texts.
struct ElementColumn {
  const char* code;
  int column;
  int column_from_40_percent;  // 0: the cost percentage plays no part
};
constexpr ElementColumn kPit11[] = {
    {"14", 54, 0}, {"11", 55, 0},  {"9", 55, 0},  {"10", 55, 0},
    {"12", 50, 0}, {"13", 51, 52}, {"15", 53, 0},
};
constexpr int kPit11Other = 61;
constexpr ElementColumn kPit8a[] = {{"1", 56, 0}, {"2", 57, 0}, {"6", 58, 0}, {"8", 59, 0}};
constexpr int kPit8aOther = 60;

// Takes the first row whose code equals the given one, else other. With kPit11, code "13" gives 52
// at a percentage of 50 and 51 at 20; an unlisted code gives 61.
template <size_t N>
int ElementColumnOf(const ElementColumn (&table)[N], int other, std::string_view code,
                    double cost_percentage) {
  for (const ElementColumn& row : table) {
    if (code != row.code) continue;
    return row.column_from_40_percent != 0 && cost_percentage >= 40 ? row.column_from_40_percent
                                                                    : row.column;
  }
  return other;
}

// The relief flag digits of a contract: pr_bas_z as three digits.
std::string FlagDigits(double pr_bas_z) {
  // A negative number counts as 0 and short texts are padded in front, so 10 becomes "010" and
  // ApplyReliefs can read indexes 0 to 2 without a length check.
  std::string digits = host::SL(pr_bas_z < 0 ? 0 : pr_bas_z, 0);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return digits;
}

// Field positions of the payouts, resolved once.
struct PayoutFields {
  // Entry i of copies and bases belongs to entry i of kCopies and kBases, so WritePayout must
  // index both sides alike.
  explicit PayoutFields(const host::Table& uw) {
    for (size_t i = 0; i < std::size(kCopies); ++i) copies[i] = uw.RequireField(kCopies[i].field);
    for (size_t i = 0; i < std::size(kBases); ++i) {
      bases[i] = {uw.RequireField(kBases[i].field), uw.RequireField(kBases[i].when_set)};
    }
  }
  std::array<int, std::size(kCopies)> copies;
  std::array<std::pair<int, int>, std::size(kBases)> bases;
};

class CivilList {
 public:
  CivilList(host::Table& um, host::Table& uw, host::TXT_FILE& file)
      : um_(um), uw_(uw), file_(file), fields_(uw), line_(kMainCells) {}

  void WriteHeader() {
    int column = 0;
    for (const char* h : kPayrollHeaders) line_.Column(++column) = h;
    for (const char* h : kOwnHeaders) line_.Column(++column) = h;
    line_.Write(file_);
  }

  // The lines of one holder number's payouts from first_month on.
  void WriteHolder(const selection::Person& person, std::string_view holder,
                   std::string_view first_month) {
    for (host::KeyWalk walk(uw_, "lpp_up", holder); walk.Valid(); walk.Next()) {
      const std::string rmc = host::TrimRight(uw_.Text("rmc"));
      // Months compare as text, which is date order because the year stands first: from "202403"
      // on, "202402" is skipped and "202403" is written.
      if (!first_month.empty() && rmc < first_month) continue;
      WritePayout(person, rmc);
      ++lines_;
    }
  }

  int lines() const { return lines_; }

 private:
  void WritePayout(const selection::Person& person, const std::string& rmc) {
    // The buffer still holds the header or the previous payout; without the reset, columns set
    // only under a condition, such as 12 or 21, would keep old values.
    line_.Reset(host::Value(""), host::Value(0));
    const double p8 = uw_.Number("p8");
    line_.Column(1) = person.nr();
    line_.Column(2) = person.nazwisko() + " " + person.imie();
    // An rmc of "202403" gives "LPU/2024/03". The size test keeps substr from throwing on a text
    // shorter than two characters.
    line_.Column(3) =
        "LPU/" + rmc.substr(0, 4) + "/" + rmc.substr(rmc.size() < 2 ? 0 : rmc.size() - 2);
    line_.Column(4) = "FIRMA";
    // The period is the month before rmc, so a payout of "202401" covers 1 to 31 December 2023.
    const std::string period = host::PLUS_RMC(rmc, -1);
    line_.Column(5) = host::FIRST_DAY(period);
    line_.Column(6) = host::LAST_DAY(period);
    line_.Column(7) = uw_.DateOf("p6");
    line_.Column(8) = uw_.DateOf("p6");
    line_.Column(9) = uw_.Text("p37").substr(0, 4);
    if (host::TrimRight(uw_.Text("p41")) == "AAA") line_.Column(12) = p8;
    line_.Column(16) = uw_.Number("p21") + uw_.Number("p23");
    for (size_t i = 0; i < std::size(kCopies); ++i) {
      line_.Column(kCopies[i].column) = uw_.Number(fields_.copies[i]);
    }
    for (size_t i = 0; i < std::size(kBases); ++i) {
      if (IsSet(uw_.Number(fields_.bases[i].second))) {
        line_.Column(kBases[i].column) = uw_.Number(fields_.bases[i].first);
      }
    }
    if (IsSet(uw_.Number("p20"))) line_.Column(21) = p8 - uw_.Number("p11");
    // Each amount is rounded to whole units before subtracting: 120.60 and 100.40 give 121 - 100 =
    // 21, not 20.20. A negative result is written as 0.
    const double correction =
        host::ROUND2(uw_.Number("p19"), 0) - host::ROUND2(uw_.Number("p23"), 0);
    line_.Column(43) = correction > 0 ? correction : 0.0;

    // Only um moves: uw stays on the payout for the walk.
    host::SeekWhole(um_, "lpp", uw_.Text("lpp_um"));
    ApplyReliefs(p8);
    // A p10 of "N" looks up p18 with p14 as the cost percentage; any other value looks up p19,
    // where no row has a second column and 0 is passed. Either way p8 lands in one column from 50
    // to 61.
    const int column =
        host::TrimRight(um_.Text("p10")) == "N"
            ? ElementColumnOf(kPit11, kPit11Other, host::Trim(um_.Text("p18")), um_.Number("p14"))
            : ElementColumnOf(kPit8a, kPit8aOther, host::Trim(um_.Text("p19")), 0);
    // A payout whose contract is missing names no contract: the record past
    // the end would be the next contract appended.
    line_.Column(column) = host::SL(p8) + ";;" + ContractIdText(um_);
    // Has to come after the last column is set, or zeros stored later would not be blanked.
    line_.BlankZeros();
    line_.Write(file_);
  }

  // is_26l wins over is_152, and the leftmost 1 among the three digits wins over the others, so p8
  // enters at most one relief column. With is_152 at "T" and pr_bas_z at 10, the digits "010" send
  // p8 to column 46. Without a 1 in them, only column 41 is filled.
  void ApplyReliefs(double p8) {
    if (host::TrimRight(uw_.Text("is_26l")) == "T") {
      line_.Column(40) = p8;
      line_.Column(41) = uw_.Number("p11");
      return;
    }
    if (host::TrimRight(uw_.Text("is_152")) != "T") return;
    const std::string flags = FlagDigits(um_.Number("pr_bas_z"));
    if (flags[0] == '1') {
      line_.Column(48) = p8;
    } else if (flags[1] == '1') {
      line_.Column(46) = p8;
    } else if (flags[2] == '1') {
      line_.Column(47) = p8;
    }
    line_.Column(41) = uw_.Number("p11");
  }

  host::Table& um_;
  host::Table& uw_;
  host::TXT_FILE& file_;
  PayoutFields fields_;
  PayrollLine line_;
  int lines_ = 0;
};

}  // namespace

std::string MAKE_ENOVA_UMZ_CSV(const host::Array& persons, std::string_view first_month) {
  host::PAUSE(20);
  const std::string work = host::WorkFolder();
  host::DEL_FILE(work + "xls.dbf");

  // The closers are declared before the tables are opened, so they also run when an open or a
  // later step throws.
  selection::AliasCloser close_um("um");
  selection::AliasCloser close_uw("uw");
  host::Table& um = host::OPEN_UM();
  um.SetOrder("lpp");
  host::Table& uw = host::OPEN_UW();
  uw.SetOrder("prc");

  auto file = host::TXT_FILE::Create(work + kCivilWorkFile);
  CivilList list(um, uw, *file);
  list.WriteHeader();
  for (const host::Value& item : persons) {
    const selection::Person person(item.object());
    if (!person.ok() || person.lpp_u().empty()) continue;
    for (const std::string& holder : person.tu()) list.WriteHolder(person, holder, first_month);
  }
  file->close();
  // The "!" goes only into the returned text; the file itself was created under the plain name.
  return work + (list.lines() == 0 ? "!" : "") + kCivilWorkFile;
}

}  // namespace zyl::enova
