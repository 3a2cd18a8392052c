/*
 * Checks how Settings::Load turns zyl.toml into the Qsys values, drive map and tool options, and
 * how paths in host form become native ones. Each loading test writes its own file into a
 * temporary home folder, which is also the base for relative paths. ChooseFirm derives the firm's
 * folder and name from the number and the firm list, and a file that can't be used ends in a
 * HostError whose text the tests search.
 */
#include "host/runtime/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/base/error.h"
#include "support/dbf_fixture.h"

namespace zyl::host {
namespace {

using test::TempDir;

void Write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The member is used without a null check, so this is called only on settings that came from Load.
std::string NazwaMenu(Settings& s) {
  return s.Qsys(201).object()->FindMember("NAZWA_MENU")->text();
}

// An empty result means that the file loaded. An exception other than HostError passes through and
// fails the test.
std::string LoadError(const std::string& home) {
  try {
    Settings::Load(home);
  } catch (const HostError& e) {
    return e.what();
  }
  return "";
}

TEST(SettingsTest, LoadsQsysAndResolvesTheFirmThroughTheDriveMap) {
  TempDir home;
  std::filesystem::create_directories(home.File("h/zyl22/firma1"));
  // Firm 1 is the second record, so the name must be found by the nr field and not by position;
  // the blanks around it must go.
  test::MakeTable(home.File("h/zyl22/ins.dbf"), test::Fields("nr N 5 0; firma C 60"),
                  {{2, "Inna"}, {1, "  Zakład Łódź Sp. z o.o.  "}});
  Write(home.File("zyl.toml"), R"([host]
firms_root = "h:\\zyl22\\"
work = "work/"
templates = "/srv/szablony"
firm = 1
year = 2026
[drives]
H = "h"
[tools]
duno_folder = "a:\\3\\"
office_pause = true
limit = 400000
)");
  Settings s = Settings::Load(home.path());

  EXPECT_EQ(s.Qsys(150).text(), "h:\\zyl22\\");
  EXPECT_EQ(s.Qsys(2).text(), home.path() + "/work/");
  EXPECT_EQ(s.Qsys(151).text(), "/srv/szablony/");
  EXPECT_EQ(s.Qsys(149).text(), home.path() + "/faktury/");  // default
  EXPECT_EQ(s.Qsys(24).text(), "2026");
  EXPECT_EQ(s.Qsys(34).number(), 1);
  EXPECT_EQ(s.Qsys(1).text(), "h:\\zyl22\\firma1\\");
  EXPECT_EQ(NazwaMenu(s), "Zakład Łódź Sp. z o.o.");
  EXPECT_EQ(s.NativePath(s.Qsys(1).text() + "p_p.dbf"), home.path() + "/h/zyl22/firma1/p_p.dbf");

  EXPECT_EQ(s.Tool("duno_folder", "x"), "a:\\3\\");
  EXPECT_EQ(s.Tool("office_program", "soffice"), "soffice");
  EXPECT_EQ(s.Tool("limit", ""), "400000");
  EXPECT_TRUE(s.Flag("office_pause", false));
  EXPECT_TRUE(s.Flag("missing", true));
  EXPECT_TRUE(s.Qsys(77).is_nil());
  EXPECT_TRUE(s.Qpl(5).is_nil());
}

TEST(SettingsTest, FirmNameIsEmptyWithoutAReadableFirmListAndNoFirmHasNoFolder) {
  TempDir home;
  Write(home.File("zyl.toml"), "[host]\nfirm = 3\nfirms_root = \"firmy\"\n");
  Settings s = Settings::Load(home.path());
  EXPECT_EQ(s.Qsys(1).text(), home.path() + "/firmy/firma3/");
  EXPECT_EQ(NazwaMenu(s), "");

  Write(home.File("firmy/ins.dbf"), "not a table");
  s.ChooseFirm(3);
  EXPECT_EQ(NazwaMenu(s), "");
  // A name given by the caller is used even though the list offers none.
  s.ChooseFirm(3, "Podana");
  EXPECT_EQ(NazwaMenu(s), "Podana");
  s.ChooseFirm(0);
  EXPECT_EQ(s.Qsys(34).number(), 0);
  EXPECT_EQ(s.Qsys(1).text(), "");
}

TEST(SettingsTest, NativePaths) {
  Settings s;
  s.set_home("/home/op");
  // One folder ends in a slash and the other does not; both must join with exactly one. The drive
  // letter matches in either case, while the rest of the path keeps its case, as in ZYL22.
  s.drives()["h"] = "/data/h";
  s.drives()["a"] = "/data/a/";
  static const struct {
    const char* path;
    const char* native;
  } cases[] = {
      {"h:\\zyl22\\firma1\\", "/data/h/zyl22/firma1/"},
      {"H:\\ZYL22\\p_p.dbf", "/data/h/ZYL22/p_p.dbf"},
      {"a:\\3\\osoby.xls", "/data/a/3/osoby.xls"},
      {"h:zyl22", "/data/h/zyl22"},
      {"/srv/zyl/p_p.dbf", "/srv/zyl/p_p.dbf"},
      {"work\\xls.dbf", "/home/op/work/xls.dbf"},
      {"/srv//zyl/firma1\\\\p_h.dbf", "/srv/zyl/firma1/p_h.dbf"},
  };
  for (const auto& c : cases) EXPECT_EQ(s.NativePath(c.path), c.native) << c.path;

  try {
    s.NativePath("q:\\dane\\x.dbf");
    FAIL() << "unknown drive accepted";
  } catch (const HostError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("Q:"), std::string::npos) << message;
    EXPECT_NE(message.find("/home/op/zyl.toml"), std::string::npos) << message;
  }
}

TEST(SettingsTest, ElementsStayPutAndIndexesAreChecked) {
  Settings s;
  Value& first = s.Qsys(1);
  first = "a";
  // Growing must not move existing elements, because callers hold references such as first across
  // later calls. Storage that reallocates would leave them dangling.
  s.Qsys(4000) = 1;  // grows the array
  EXPECT_EQ(first.text(), "a");
  EXPECT_EQ(&first, &s.Qsys(1));
  EXPECT_THROW(s.Qsys(0), HostError);
  EXPECT_THROW(s.Qpl(Settings::kMaxIndex + 1), HostError);
}

TEST(SettingsTest, BadFilesNameTheFileAndTheLine) {
  static const struct {
    const char* text;
    int line;
    const char* says;
  } cases[] = {
      {"[host]\nwork = \"w/\"\nfirm = = 2\n", 3, ""},
      {"[host]\n\nfrim = 1\n", 3, "frim"},
      {"[host]\nfirm = \"1\"\n", 2, "firm"},
      {"[host]\nyear = 26\n", 2, "year"},
      {"[drives]\nhh = \"/x\"\n", 2, "hh"},
      {"[drives]\nh = \"c:\\\\x\"\n", 2, "h"},
      {"[hosts]\nfirm = 1\n", 1, "hosts"},
      {"[tools]\nlist = [1, 2]\n", 2, "list"},
  };
  for (const auto& c : cases) {
    TempDir home;
    Write(home.File("zyl.toml"), c.text);
    const std::string message = LoadError(home.path());
    EXPECT_NE(message.find(home.File("zyl.toml")), std::string::npos) << c.text << message;
    EXPECT_NE(message.find("wiersz " + std::to_string(c.line)), std::string::npos)
        << c.text << message;
    EXPECT_NE(message.find(c.says), std::string::npos) << c.text << message;
  }
}

// The parser would descend once per level on the stack: tens of thousands
// of levels are refused before parsing, with the file and the line; the
// depths a settings file uses still load.
TEST(SettingsTest, DeepNestingIsRefusedBeforeParsing) {
  // Each added pair of characters is one more level, so 80 KiB of text gives about 40,000 levels
  // in a single dotted key.
  std::string dotted = "[tools]\nx";
  while (dotted.size() < 80 * 1024) dotted += ".a";
  dotted += " = 1\n";
  std::string inline_tables = "[tools]\nx = ";
  for (int i = 0; i < 20000; ++i) inline_tables += "{a=";
  std::string headers = "[tools]\n[";
  for (int i = 0; i < 20000; ++i) headers += "a.";
  headers += "a]\n";
  for (const std::string& text : {dotted, inline_tables, headers}) {
    TempDir home;
    Write(home.File("zyl.toml"), text);
    const std::string message = LoadError(home.path());
    EXPECT_NE(message.find("Błąd w pliku ustawień " + home.File("zyl.toml")), std::string::npos)
        << message;
  }
  TempDir home;
  // Dots inside a string, a comment or a decimal number are not levels and must not count towards
  // the limit.
  Write(home.File("zyl.toml"), "[host]\nwork = \"a.b.c/\" # x.y.z\n[tools]\nt = 1.5\n");
  EXPECT_EQ(LoadError(home.path()), "");
}

TEST(SettingsTest, MissingFileIsNamed) {
  TempDir home;
  const std::string message = LoadError(home.path());
  EXPECT_NE(message.find("Brak pliku ustawień " + home.File("zyl.toml")), std::string::npos)
      << message;
}

}  // namespace
}  // namespace zyl::host
