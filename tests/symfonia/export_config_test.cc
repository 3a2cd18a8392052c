#include "selection/export_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/base/error.h"
#include "symfonia/r2_firm.h"

namespace zyl::selection {
namespace {

struct ConfigCase {
  const char* name;
  std::vector<std::string> lines;
  const char* cutoff;
  bool umz;
  bool ump;
};

// The flags with the R2 export's defaults (both kinds included).
const ConfigCase kCases[] = {
    {"no known key", {"RMC_ABS=202201", "ILOSC_WIERSZY=5000", "# uwagi"}, "190001", true, true},
    {"empty file", {}, "190001", true, true},
    {"date", {"DATA=2022.04.30"}, "202204", true, true},
    {"lower-case key and value", {"umz=nie", "ump=tak"}, "190001", false, true},
    {"blanks and tabs around key and value", {"\t umz \t=\t Nie \t"}, "190001", false, true},
    {"tak in any case", {"UMZ=TaK", "UMP=tAk"}, "190001", true, true},
    {"anything but TAK is false", {"UMZ=T", "UMP=TAKE"}, "190001", false, false},
    {"blank value is false", {"UMZ=", "UMP=  "}, "190001", false, false},
    {"later line overrides",
     {"UMZ=nie", "DATA=2021.01.01", "umz=tak", "data=2022.02.02"},
     "202202",
     true,
     true},
    {"line without = is skipped", {"UMZ nie", "UMP", "", "   ", "\t"}, "190001", true, true},
    {"first = splits", {"UMP==TAK", "UMZ=TAK=TAK"}, "190001", false, false},
    {"empty date gives no cut-off", {"DATA=2022.01.15", "DATA="}, "190001", true, true},
    {"blank date gives no cut-off", {"DATA=  \t"}, "190001", true, true},
    // The forms an operator writes, not only the host's own.
    {"one-digit month", {"DATA=2022.3.31"}, "202203", true, true},
    {"dashes, one-digit day", {"DATA=2022-11-5"}, "202211", true, true},
    {"slashes", {"data = 2021/12/31"}, "202112", true, true},
};

TEST(ExportConfigTest, Rules) {
  for (const ConfigCase& c : kCases) {
    const ExportConfig config = ExportConfig::Parse(c.lines);
    EXPECT_EQ(config.CutoffMonth(), c.cutoff) << c.name;
    EXPECT_EQ(config.Tak("UMZ", true), c.umz) << c.name;
    EXPECT_EQ(config.Tak("UMP", true), c.ump) << c.name;
  }
}

// A DATA value that is there and is no date never reads as "no cut-off":
// the message names the file, the line (the last DATA line) and the value
// as written.
TEST(ExportConfigTest, DataThatIsNoDateIsAnErrorNamingFileLineAndValue) {
  const char* const bad[] = {"wczoraj", "2022.13.01", "2022.02.30", "31.03.2022", "2022.3-1"};
  for (const char* value : bad) {
    const ExportConfig config = ExportConfig::Parse(
        {"UMZ=TAK", "DATA=2022.01.15", std::string("Data = ") + value}, "/out/R2_konfiguracja.txt");
    try {
      config.CutoffMonth();
      ADD_FAILURE() << value << " was read as a date";
    } catch (const host::HostError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("/out/R2_konfiguracja.txt"), std::string::npos) << message;
      EXPECT_NE(message.find("wiersz 3"), std::string::npos) << message;
      EXPECT_NE(message.find(std::string("DATA=") + value), std::string::npos) << message;
    }
  }
}

TEST(ExportConfigTest, NumbersAndDigitsForTheEnovaKeys) {
  const ExportConfig config = ExportConfig::Parse(
      {"ILOSC_WIERSZY=999 wierszy", "NR_PIERWSZEGO=abc", "RMC_WYP=2022-06", "RMC_ABS="});
  EXPECT_EQ(config.LeadingNumber("ILOSC_WIERSZY", 400000), 999);
  EXPECT_EQ(config.LeadingNumber("NR_PIERWSZEGO", 1), 0);  // no leading number
  EXPECT_EQ(config.LeadingNumber("ABSENT", 1), 1);
  EXPECT_EQ(config.Digits("RMC_WYP", ""), "202206");
  EXPECT_EQ(config.Digits("RMC_ABS", "x"), "");
  EXPECT_EQ(config.Digits("ABSENT", "x"), "x");
}

// Numbers past what their type holds saturate: a huge value is a huge
// number, never an overflow into a negative or infinite one.
TEST(ExportConfigTest, NumbersBeyondTheirTypeSaturate) {
  const std::string digits400(400, '9');
  static const struct {
    std::string value;
    double number;
    int whole;
  } cases[] = {
      {"400000", 400000, 400000},
      {"2147483647", 2147483647.0, 2147483647},
      {"2147483648", 2147483648.0, 2147483647},
      {"12345678901234567890123", 9007199254740992.0, 2147483647},
      {"-12345678901234567890123", -9007199254740992.0, -2147483647 - 1},
      {digits400, 9007199254740992.0, 2147483647},
      {"1500.75 wierszy", 1500.75, 1500},
  };
  for (const auto& c : cases) {
    const ExportConfig config = ExportConfig::Parse({"ILOSC_WIERSZY=" + c.value});
    EXPECT_EQ(config.LeadingNumber("ILOSC_WIERSZY", 1), c.number) << c.value;
    EXPECT_EQ(config.LeadingInt("ILOSC_WIERSZY", 1), c.whole) << c.value;
  }
}

// RMC_ABS and RMC_WYP are compared with month codes as texts: digits that
// are no month code would skip months without a word, so they end the run.
TEST(ExportConfigTest, MonthKeysTakeEmptyOrAMonthCodeOnly) {
  struct Case {
    const char* value;
    const char* month;  // nullptr: an error naming the key and the value
  } cases[] = {
      {"2022-06", "202206"}, {"202212", "202212"},    {"", ""},
      {"brak", ""},          {"2022-6", nullptr},     {"202213", nullptr},
      {"2022-00", nullptr},  {"2022-06-01", nullptr},
  };
  for (const Case& c : cases) {
    const ExportConfig config =
        ExportConfig::Parse({"UMZ=TAK", std::string("rmc_wyp=") + c.value}, "enova.txt");
    if (c.month != nullptr) {
      EXPECT_EQ(config.MonthDigits("RMC_WYP"), c.month) << c.value;
      continue;
    }
    try {
      config.MonthDigits("RMC_WYP");
      ADD_FAILURE() << c.value << " was taken as a month";
    } catch (const host::HostError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("wiersz 2"), std::string::npos) << message;
      EXPECT_NE(message.find(std::string("RMC_WYP=") + c.value), std::string::npos) << message;
    }
  }
  EXPECT_EQ(ExportConfig::Parse({}).MonthDigits("RMC_ABS"), "");
}

TEST(ExportConfigTest, KeepsOtherKeysUpperCasedForTheirReaders) {
  const ExportConfig config = ExportConfig::Parse({"nr_pierwszego = 101", "rmc_wyp=2022-06"});
  ASSERT_NE(config.Find("NR_PIERWSZEGO"), nullptr);
  EXPECT_EQ(*config.Find("NR_PIERWSZEGO"), "101");
  EXPECT_EQ(*config.Find("RMC_WYP"), "2022-06");
  EXPECT_EQ(config.Find("nr_pierwszego"), nullptr);  // keys are asked in upper case
  EXPECT_FALSE(config.Tak("UMZ", false));            // absent: the fallback
}

TEST(ExportConfigTest, ReadsAFileWithCrlfAndLeavesItAsItWas) {
  zyl::test::TempDir dir;
  const std::string text = "DATA=2022.03.01\r\nUMZ = nie\r\nump=tak";
  symfonia::test::WriteBytes(dir.File("R2_konfiguracja.txt"), text);
  const ExportConfig config = ExportConfig::Read(dir.File("R2_konfiguracja.txt"));
  EXPECT_EQ(config.CutoffMonth(), "202203");
  EXPECT_FALSE(config.Tak("UMZ", true));
  EXPECT_TRUE(config.Tak("UMP", false));
  EXPECT_EQ(symfonia::test::ReadBytes(dir.File("R2_konfiguracja.txt")), text);
}

}  // namespace
}  // namespace zyl::selection
