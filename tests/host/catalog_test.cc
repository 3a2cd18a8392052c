/*
 * Checks the table catalogue in two ways: its own entries against one another, and its openers
 * against real files in a temporary folder. The fixture maps drive h to that folder and chooses
 * firm 1, so host paths lead to files the tests create. Openers find their tables through the
 * current runtime, which must therefore be in scope before any of them is called.
 */
#include "host/lib/catalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "host/base/error.h"
#include "host/runtime/runtime.h"
#include "host/testing/dialogs_scripted.h"
#include "support/dbf_fixture.h"

namespace zyl::host {
namespace {

// Returns a reference to the catalogue's own entry. An unknown alias or field throws, so a
// misspelt name in a test fails with its name instead of reading through a null pointer.
const CatalogField& FieldOf(std::string_view alias, std::string_view name) {
  const CatalogTable* table = FindCatalogTable(alias);
  if (table == nullptr) throw std::logic_error("no table " + std::string(alias));
  for (const CatalogField& f : table->fields) {
    if (f.name == name) return f;
  }
  throw std::logic_error("no field " + std::string(alias) + "." + std::string(name));
}

// A key taken from one table is sought in another, so a differing width would make whole-key
// comparison fail. The first field of each group sets the width for the rest.
TEST(CatalogTest, KeysComparedAcrossTablesHaveOneWidth) {
  // Each group: fields holding one key, sought in one another.
  static const std::vector<std::vector<std::pair<const char*, const char*>>> groups = {
      {{"pp", "lpp"}, {"up", "lpp_p"}, {"ph", "lpp_p"}, {"palu", "lpp_p"}},
      {{"up", "lpp"}, {"uw", "lpp_up"}, {"ug", "lpp_up"}, {"uz", "lpp_up"}, {"um", "lpp_up"}},
      {{"palk", "lpp"}, {"palu", "lpp_alk"}},
      {{"ph", "wmc"}, {"ph", "zmc"}, {"uw", "rmc"}, {"ug", "wrmc"}, {"uz", "wrmc"}},
  };
  for (const auto& group : groups) {
    const CatalogField& first = FieldOf(group[0].first, group[0].second);
    for (const auto& [alias, name] : group) {
      const CatalogField& f = FieldOf(alias, name);
      EXPECT_EQ(f.kind, 'C') << alias << "." << name;
      EXPECT_EQ(f.width, first.width)
          << alias << "." << name << " vs " << group[0].first << "." << group[0].second;
    }
  }
  EXPECT_EQ(FieldOf("ph", "wmc").width, 6);
}

// Runs the openers on a temporary home. The member order matters: scope_ is built after runtime_
// and destroyed before it, and the folder outlives both.
class CatalogOpenTest : public ::testing::Test {
 protected:
  CatalogOpenTest() : runtime_(Settings(), std::make_unique<ScriptedDialogs>()), scope_(runtime_) {
    Settings& s = runtime_.settings();
    s.set_home(dir_.path());
    s.drives()["h"] = dir_.path();
    s.Qsys(150) = "h:\\";
    s.Qsys(149) = "h:\\faktury\\";
    std::filesystem::create_directories(dir_.File("firma1"));
    std::filesystem::create_directories(dir_.File("faktury"));
    s.ChooseFirm(1, "Demo");
  }
  std::string FirmFile(std::string_view name) { return dir_.File("firma1/" + std::string(name)); }
  // Every catalogue table, empty, where the openers look for it.
  void CreateAll() {
    for (const CatalogTable& t : CatalogTables()) {
      // The entry's folder number picks the place: 150 is the root, 149 is faktury, and any other
      // value means the chosen firm's folder.
      std::string path = t.folder == 150   ? dir_.File(t.file)
                         : t.folder == 149 ? dir_.File("faktury/" + std::string(t.file))
                                           : FirmFile(t.file);
      Workspace::Create(path, FieldSpecs(t), t.code_page);
    }
  }
  // Gives the error's text, or an empty string when the table opened, so a test can compare
  // messages without its own try block.
  std::string OpenError(std::string_view alias) {
    try {
      OpenCatalogTable(alias);
    } catch (const HostError& e) {
      return e.what();
    }
    return "";
  }

  test::TempDir dir_;
  Runtime runtime_;
  RuntimeScope scope_;
};

TEST_F(CatalogOpenTest, EveryEntryOpensFromItsOwnFieldsWithEveryTag) {
  CreateAll();
  for (const CatalogTable& entry : CatalogTables()) {
    // Tables stay open from one turn to the next, so this also shows that the whole catalogue can
    // be open at once under distinct aliases.
    Table& t = OpenCatalogTable(entry.alias);
    EXPECT_EQ(runtime_.tables().Selected(), &t) << entry.alias;
    EXPECT_EQ(t.read_only(), !entry.writable) << entry.alias;
    EXPECT_EQ(t.order(), entry.default_order) << entry.alias;
    for (const CatalogTag& tag : entry.tags) EXPECT_TRUE(t.HasOrder(tag.name)) << tag.name;
  }
  CLOSEALL();
  EXPECT_TRUE(runtime_.tables().Aliases().empty());
}

TEST_F(CatalogOpenTest, OpenPSeeksByEmployeeNumber) {
  std::vector<FieldSpec> fields = FieldSpecs(*FindCatalogTable("pp"));
  fields.push_back({"extra", 'C', 3, 0});  // fields the catalogue does not know are fine
  test::MakeTable(FirmFile("p_p.dbf"), fields,
                  {{"000003", "", "", "Nowak"}, {"000001", "", "", "Kowalska"}});
  Table& pp = OPEN_P();
  EXPECT_EQ(pp.alias(), "pp");
  EXPECT_EQ(pp.order(), "lpp");
  // 000003 is stored first, so finding 000001 and later meeting it at the top in order naz does
  // not follow from the order of records in the file.
  EXPECT_TRUE(pp.Seek("000001"));
  EXPECT_EQ(pp.Text("p7").substr(0, 8), "Kowalska");
  pp.SetOrder("naz");
  pp.GoTop();
  EXPECT_EQ(pp.Text("lpp"), "000001");
  ZAMKNIJ("pp");
  EXPECT_EQ(runtime_.tables().Find("pp"), nullptr);
}

TEST_F(CatalogOpenTest, AFileLackingACatalogueFieldIsNamedAndLeftClosed) {
  std::vector<FieldSpec> fields = FieldSpecs(*FindCatalogTable("pp"));
  // A single missing field is enough to refuse the file, and the message gives both the full path
  // and the field.
  std::erase_if(fields, [](const FieldSpec& f) { return f.name == "p29"; });
  test::MakeTable(FirmFile("p_p.dbf"), fields, {{"000001"}});
  EXPECT_EQ(OpenError("pp"), "W tabeli " + FirmFile("p_p.dbf") + " brak pola p29");
  EXPECT_EQ(runtime_.tables().Find("pp"), nullptr);

  // Here wmc exists but is numeric where the catalogue has characters, so the kind is checked as
  // well as the name.
  std::vector<FieldSpec> ph = {{"lpp_p", 'C', 6, 0}, {"wmc", 'N', 6, 0}, {"zmc", 'C', 6, 0}};
  test::MakeTable(FirmFile("p_h.dbf"), ph, {});
  EXPECT_NE(OpenError("ph").find("pole wmc jest typu N"), std::string::npos) << OpenError("ph");

  const std::string missing = OpenError("up");
  EXPECT_NE(missing.find(FirmFile("p_up.dbf")), std::string::npos) << missing;

  // Firm 0 means that no firm is chosen. The error must say so instead of naming a path, and none
  // of the failed opens may leave an alias behind.
  runtime_.settings().ChooseFirm(0);
  EXPECT_NE(OpenError("uw").find("Nie wybrano firmy"), std::string::npos);
  EXPECT_TRUE(runtime_.tables().Aliases().empty());
}

TEST_F(CatalogOpenTest, OtworzUsesTheCatalogueTagsAndIndexonTheGivenOnes) {
  CreateAll();
  const std::string firm = Qsys(1).text();  // "h:\firma1\"
  EXPECT_EQ(OTWORZ(firm, "p_h.dbf", "ph", "ppw").order(), "ppw");
  EXPECT_EQ(OTWORZ(firm, "p_alu.dbf", "palu", "ppp").order(), "ppp");
  EXPECT_EQ(OTWORZ(firm, "p_alk.dbf", "palk").order(), "");
  // S_OTWORZ answers false for a file that does not exist, where OTWORZ reports trouble by
  // throwing.
  EXPECT_FALSE(S_OTWORZ(firm, "ks_inne.dbf", "kdok"));
  EXPECT_EQ(runtime_.tables().Find("kdok"), nullptr);

  LBCREATE(firm + "ks_inne.dbf", test::Fields("tk C 1; kwota2 N 12 2; datak D; lp N 6 0"));
  // This table is opened with the tags given here. str(lp,6) pads the number to six places, so the
  // order of the texts is the order of the numbers.
  INDEXON(firm + "ks_inne", {{"lp", "str(lp,6)"}});
  EXPECT_TRUE(S_OTWORZ(firm, "ks_inne.dbf", "kdok", "lp"));
  EXPECT_EQ(runtime_.tables().Selected()->alias(), "kdok");
  // The file is there but has no such tag, which also counts as a failed open.
  EXPECT_FALSE(S_OTWORZ(firm, "ks_inne.dbf", "kdok2", "nie_ma"));
  // An empty folder (no firm chosen) opens nothing from the current folder.
  EXPECT_FALSE(S_OTWORZ("", "ks_inne.dbf", "kdok3"));
  try {
    OTWORZ(" ", "p_h.dbf", "ph2");
    ADD_FAILURE() << "opened without a folder";
  } catch (const HostError& e) {
    EXPECT_NE(std::string(e.what()).find("Nie wybrano firmy"), std::string::npos) << e.what();
  }
  EXPECT_EQ(runtime_.tables().Find("ph2"), nullptr);

  EXPECT_EQ(OPEN_INS().alias(), "ins");  // from the firm root
  CLOSE_INS();
  EXPECT_EQ(runtime_.tables().Find("ins"), nullptr);
}

}  // namespace
}  // namespace zyl::host
