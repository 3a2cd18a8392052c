/*
 * Runs the opening steps of an export against a scripted firm and checks what they hand on: the
 * output folder, the numbered persons, the counts and the configuration. Each test writes a
 * configuration file, queues it as the user's choice together with the confirming answer, and then
 * calls the prologue. The same three persons serve all the tests, so differences in numbers and
 * counts come from the configuration and the texts alone.
 */
#include "selection/export_prologue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/runtime/runtime.h"
#include "selection/kvo_prc.h"
#include "support/firm_records.h"
#include "support/scripted_firm.h"
#include "support/test_files.h"

namespace zyl::selection {
namespace {

// The enova export's texts: its own file, lines without Polish letters, and
// NR_PIERWSZEGO numbering the persons.
constexpr ExportPrologueTexts kEnova = {
    .chooser_title = "Konfiguracja eksportu do enovy",
    .config_file = "enova_konfiguracja.txt",
    .filter_description = "Plik enova_konfiguracja.txt",
    .filter_mask = "enova_konfiguracja.txt",
    .nobody_notice =
        "Brak pracowników spełniających warunki do eksportu!;Zdefiniuj poprawnie "
        "plik enova_konfiguracja.txt",
    .employees_only_line = " -> Ilosc pracownikow tylko na umowe o prace",
    .employees_with_holder_line = " -> Ilosc pracownikow na umowe o prace + zlecenie",
    .holders_only_line = " -> Ilosc pracownikow tylko na umowe zlecenie",
    .first_number_from_config = true,
};

// Two employees, one of them with a civil contract, and a holder only.
class ExportPrologueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::WriteFirm(f_.firm(),
                    {{"pp",
                      {{{"lpp", "000001"}, {"p6", "70010112341"}, {"p7", "NOWAK"}},
                       {{"lpp", "000002"}, {"p6", "71020212346"}, {"p7", "LIS"}}}},
                     {"up",
                      {{{"lpp", "000101"}, {"lpp_p", "000002"}, {"p10", "71020212346"}},
                       {{"lpp", "000102"}, {"p10", "72030312341"}, {"p13", "ZIELIŃSKA"}}}}});
    // The folder has to exist before Run writes the configuration into it.
    std::filesystem::create_directories(f_.root() + "/out");
  }

  std::optional<ExportStart> Run(const ExportPrologueTexts& texts, const std::string& config) {
    const std::string path = f_.root() + "/out/" + texts.config_file;
    test::WriteBytes(path, config);
    // The chosen file and the answer are queued first, because the prologue asks for both while it
    // runs.
    f_.dialogs().QueueFile(path);
    f_.dialogs().Answer("Eksportuj");
    return RunExportPrologue(texts);
  }

  // Gives each person's number in order, with " -" after those the filters left out. They stay in
  // the list, so a test can see that they still take a number.
  static std::vector<std::string> Numbers(const ExportStart& start) {
    std::vector<std::string> numbers;
    for (const host::Value& v : *start.persons) {
      const Person p(v.object());
      numbers.push_back(p.nr() + (p.ok() ? "" : " -"));
    }
    return numbers;
  }

  test::ScriptedFirm f_;
};

TEST_F(ExportPrologueTest, EnovaTextsNumberingAndFilters) {
  const std::optional<ExportStart> start = Run(kEnova, "NR_PIERWSZEGO=100\r\nUMZ=nie\r\n");
  ASSERT_TRUE(start);
  EXPECT_EQ(start->output_folder, f_.root() + "/out/");
  // The filter UMZ=nie leaves out the person who is only a holder, who still takes 0102. Numbers
  // have at least four digits, so 100 becomes "0100".
  EXPECT_EQ(Numbers(*start), (std::vector<std::string>{"0100", "0101", "0102 -"}));
  EXPECT_EQ(start->counts.employees, 2);
  EXPECT_EQ(start->counts.employees_with_holder, 1);
  EXPECT_EQ(start->counts.holders_only, 0);
  // The first line counts employees without a contract as holder: 2 employees less 1 who has one
  // gives 1.
  EXPECT_EQ(f_.dialogs().Texts("4"),
            std::vector<std::string>{"\\L   1 -> Ilosc pracownikow tylko na umowe o prace;"
                                     "   1 -> Ilosc pracownikow na umowe o prace + zlecenie;"
                                     "   0 -> Ilosc pracownikow tylko na umowe zlecenie"});
  // The driver reads its own keys from the same file.
  EXPECT_EQ(start->config.LeadingNumber("NR_PIERWSZEGO", 1), 100);
}

// A first number of 23 digits saturates at 2^53 and counts on from there;
// read as it stood it would overflow the numbering.
TEST_F(ExportPrologueTest, AHugeFirstNumberSaturates) {
  const std::optional<ExportStart> start = Run(kEnova, "NR_PIERWSZEGO=12345678901234567890123\r\n");
  ASSERT_TRUE(start);
  // The second number, 2^53 + 1, has no exact double, so the count must go on in whole numbers.
  // Numbers longer than four digits are not cut.
  EXPECT_EQ(Numbers(*start),
            (std::vector<std::string>{"9007199254740992", "9007199254740993", "9007199254740994"}));
}

TEST_F(ExportPrologueTest, WithoutTheNumberingKeyPersonsCountFromOne) {
  ExportPrologueTexts texts = kEnova;
  texts.first_number_from_config = false;
  // The file still says 100, but with the flag off the key is ignored and numbering starts at 1.
  // UMP=nie leaves out both employees, so the remaining holder gets 0003.
  const std::optional<ExportStart> start = Run(texts, "NR_PIERWSZEGO=100\r\nUMP=nie\r\n");
  ASSERT_TRUE(start);
  EXPECT_EQ(Numbers(*start), (std::vector<std::string>{"0001 -", "0002 -", "0003"}));
  EXPECT_EQ(start->counts.holders_only, 1);
}

}  // namespace
}  // namespace zyl::selection
