// The fixed-asset sale listing over a firm list and firm folders built in
// the test.
#include "maintenance/srodki_trwale.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/base/codepage.h"
#include "host/runtime/runtime.h"
#include "support/dbf_fixture.h"
#include "support/scripted_firm.h"
#include "support/test_files.h"

namespace zyl::maintenance {
namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<host::Value>>;

// The document number is 20 characters wide here; one firm below gets a wider field to show its
// effect on the listing.
constexpr const char kDocumentFields[] = "tk C 1; kwota2 N 12 2; datak D; lp N 10; nr_dok C 20";

// The near misses of the sale condition beside two sales and an undated one.
const Rows kFirstFirmDocuments = {
    {"P", 100.00, "2022-03-01", 1, "FV/1"},    // exactly 100
    {"P", 100.01, "2022-03-02", 2, "FV/2"},    // listed
    {"P", 500, "2022-04-30", 3, "ST/3"},       // the last day: listed
    {"P", 500, "2022-05-01", 4, "ST/4"},       // a day later
    {"p", 500, "2022-01-01", 5, "ST/5"},       // lower-case kind
    {"K", 500, "2022-01-01", 6, "KP/6"},       // another kind
    {"P", 250, host::Value(), 7, "BEZ DATY"},  // no date counts as before
};

// The source texts are UTF-8, so each line is converted before the comparison with the bytes of
// the file. No lines give no bytes.
std::string Crlf1250(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines)
    bytes += host::FromUtf8(line, host::CodePage::k1250) + "\r\n";
  return bytes;
}

class SrodkiTrwaleTest : public testing::Test {
 protected:
  // The setting must point at the firm folders before a run, since the tool takes no arguments.
  // These folders are apart from the work folder where the list goes, so the tests can check each
  // for unwanted changes.
  void SetUp() override {
    root_ = firm_.root() + "/firmy/";
    fs::create_directories(root_);
    firm_.runtime().settings().Qsys(150) = host::Value(root_);
  }
  // Calling this again replaces the firm list, which lets one test run over several lists.
  void Firms(const Rows& firms) {
    test::MakeTable(root_ + "ins.dbf", test::Fields("nr N 7; firma C 60"), firms);
  }
  void Documents(int firm, const Rows& rows, const char* fields = kDocumentFields) {
    // The number goes into the folder name without padding: firma1, firma123456.
    const std::string folder = root_ + "firma" + std::to_string(firm) + "/";
    fs::create_directories(folder);
    test::MakeTable(folder + "ks_dok.dbf", test::Fields(fields), rows);
  }
  host::ToolOutcome Run(const char* answer = "Potwierdź") {
    // The answer is queued before the run because the question comes up during it. With nullptr
    // nothing is queued and the question goes unanswered.
    if (answer != nullptr) firm_.dialogs().Answer(answer);
    return host::RunTool(firm_.runtime(), [] { return SRODKI_TRWALE(); });
  }
  std::string List() const { return firm_.work() + "firmy_st.txt"; }

  test::ScriptedFirm firm_;
  std::string root_;
};

TEST_F(SrodkiTrwaleTest, ListsTheSalesOfEveryFirmInCodePage1250) {
  // Firm 2 has one amount that is too small and one document of another kind, so it does not
  // appear in the list. Firm 3 cannot be read and gets a line saying so.
  Firms({{1, "  Łąka Sp. z o.o. "}, {2, "Żuraw s.c."}, {3, "Zakład Trzeci"}, {123456, "Ćma"}});
  Documents(1, kFirstFirmDocuments);
  Documents(2, {{"P", 90, "2022-01-10", 1, "FV/9"}, {"K", 900, "2022-01-10", 2, "KP/2"}});
  // firma3 has no folder.
  Documents(123456,
            {{"P", 1000.5, "2022-01-15", 123456789, "ŚT/2022/0000000001/ZAKUP/ÓW"},
             {"P", 101, "2022-02-15", 12, "ST/12"}},
            "tk C 1; kwota2 N 12 2; datak D; lp N 10; nr_dok C 30");
  const auto before = test::Snapshot(root_);

  ASSERT_EQ(Run(), host::ToolOutcome::kCompleted);
  // The firm number is padded to five places and the document number to 25, but neither is cut. A
  // 20-character field gets five spaces in front, a 30-character one is printed whole. The name
  // loses its outer spaces, a missing date leaves nothing after "data=", and amounts drop trailing
  // zeros: 500.00 is written as 500.
  EXPECT_EQ(test::ReadBytes(List()),
            Crlf1250({
                "",
                "    1  Łąka Sp. z o.o.  ",
                "       - Lp=       2  data=2022.03.02  dokument:     FV/2                 "
                "kwota=100.01",
                "       - Lp=       3  data=2022.04.30  dokument:     ST/3                 "
                "kwota=500",
                "       - Lp=       7  data=  dokument:     BEZ DATY             kwota=250",
                "    3  Zakład Trzeci   (BRAK dostepu do danych)",
                "",
                "123456  Ćma  ",
                "       - Lp=123456789  data=2022.01.15  dokument:ŚT/2022/0000000001/ZAKUP/ÓW    "
                "kwota=1000.5",
                "       - Lp=      12  data=2022.02.15  dokument:ST/12                          "
                "kwota=101",
            }));
  // The run only reads the firm folders.
  EXPECT_EQ(test::Snapshot(root_), before);

  const auto questions = firm_.dialogs().Boxes("4");
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].text,
            "Program odnajdzie firmy,w których wystąpiła sprzedaż środka trwałego.;Listę firm "
            "zapisze do pliku: " +
                firm_.work() + "firmy_st.txt");
  EXPECT_EQ(questions[0].buttons, (std::vector<std::string>{"Potwierdź", "Rezygnuję"}));
  const auto progress = firm_.dialogs().Of(host::DialogEvent::Type::kProgressStart);
  ASSERT_EQ(progress.size(), 1u);
  EXPECT_EQ(progress[0].text, "Tworzenie pliku...");
  EXPECT_EQ(progress[0].number, 4);
  EXPECT_FALSE(firm_.dialogs().progress_open());
  // Every table the run opened is closed again, as is the progress window.
  EXPECT_TRUE(firm_.runtime().tables().Aliases().empty());
}

TEST_F(SrodkiTrwaleTest, TheClosingBoxSaysWhetherASaleWasFoundAndHowManyFirmsWentUnchecked) {
  const std::string found = "W pliku " + firm_.work() +
                            "firmy_st.txt;znajduje się lista firm w których dokonano "
                            "sprzedaży ŚT.";
  const std::string none = "W żadnej firmie nie wykryto sprzedaży środka trwałego";
  const std::string unchecked = ";Nie sprawdzono firm (brak dostępu do danych): ";
  // A blank line comes before a firm with sales but not before an unreadable one. Firm 2 is
  // readable and has no sale, so it is neither listed nor counted as unchecked: firms 3, 2 and 4
  // give a count of 2.
  static const struct {
    const char* name;
    Rows firms;  // 1 has sales, 2 none, 3 and 4 no folder
    std::string box;
    std::vector<std::string> list;
  } cases[] = {
      {"sales",
       {{1, "A"}, {2, "B"}},
       found,
       {"", "    1  A  ",
        "       - Lp=       2  data=2022.03.02  dokument:"
        "     FV/2                 kwota=100.01",
        "       - Lp=       3  data=2022.04.30  dokument:"
        "     ST/3                 kwota=500",
        "       - Lp=       7  data=  dokument:     BEZ "
        "DATY             kwota=250"}},
      {"sales and an unreadable firm",
       {{2, "B"}, {1, "A"}, {3, "C"}},
       found + unchecked + "1",
       {"", "    1  A  ",
        "       - Lp=       2  data=2022.03.02  dokument:     FV/2                 kwota=100.01",
        "       - Lp=       3  data=2022.04.30  dokument:     ST/3                 kwota=500",
        "       - Lp=       7  data=  dokument:     BEZ DATY             kwota=250",
        "    3  C   (BRAK dostepu do danych)"}},
      {"no sale", {{2, "B"}}, none, {}},
      {"no sale, two unreadable firms",
       {{3, "C"}, {2, "B"}, {4, "D"}},
       none + unchecked + "2",
       {"    3  C   (BRAK dostepu do danych)", "    4  D   (BRAK dostepu do danych)"}},
      {"no firm", {}, none, {}},
  };
  // The documents stay the same for all cases, so they are written once and only the firm list
  // changes.
  Documents(1, kFirstFirmDocuments);
  Documents(2, {{"P", 90, "2022-01-10", 1, "FV/9"}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Firms(c.firms);
    // Notices of earlier cases stay in the record, so each run must add exactly one.
    const size_t boxes = firm_.dialogs().Texts("2").size();
    ASSERT_EQ(Run(), host::ToolOutcome::kCompleted);
    EXPECT_EQ(test::ReadBytes(List()), Crlf1250(c.list));
    const auto texts = firm_.dialogs().Texts("2");
    ASSERT_EQ(texts.size(), boxes + 1);
    EXPECT_EQ(texts.back(), c.box);
  }
}

TEST_F(SrodkiTrwaleTest, DecliningMakesNoFile) {
  Firms({{1, "A"}});
  Documents(1, kFirstFirmDocuments);
  // The tool must stop both on the refusing button and on a question left without an answer. The
  // cast gives both elements the type const char*, without which the braced list has no single
  // element type.
  for (const char* answer : {"Rezygnuję", static_cast<const char*>(nullptr)}) {
    EXPECT_EQ(Run(answer), host::ToolOutcome::kEndedEarly);
    EXPECT_FALSE(fs::exists(List()));
    // The work folder must be empty altogether, so a temporary file would fail here too.
    EXPECT_TRUE(test::Snapshot(firm_.work()).empty());
    EXPECT_TRUE(firm_.dialogs().Texts("2").empty());
  }
}

TEST_F(SrodkiTrwaleTest, AMissingFirmListIsAnErrorAndLeavesNoFile) {
  // The list file ins.dbf was never made. The question is confirmed, so the run gets past it, and
  // the error must still leave nothing in the work folder.
  EXPECT_EQ(Run(), host::ToolOutcome::kError);
  EXPECT_TRUE(test::Snapshot(firm_.work()).empty());
  const auto errors = firm_.dialogs().Texts("3");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("ins.dbf"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace zyl::maintenance
