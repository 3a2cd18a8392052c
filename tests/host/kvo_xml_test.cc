/*
 * Checks the XML writer by the exact bytes it leaves on disk, and in places by outside XML
 * readers. A document starts with create(), is filled by calls in document order and takes its
 * final name at close(). The tests cover layout, value forms, the pairing of tags and what stays
 * in the folder when a document is not finished. Each works in its own temporary folder, so
 * leftovers can be found by counting entries.
 */
#include "host/lib/kvo_xml.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/base/error.h"
#include "host/lib/dates.h"
#include "support/dbf_fixture.h"
#include "support/test_files.h"
#include "support/xml_check.h"

namespace zyl::host {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRoot =
    "<Root xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">";

class KvoXmlTest : public ::testing::Test {
 protected:
  std::string Path(const char* name = "out.xml") const { return tmp_.File(name); }
  // Counts whatever is in the folder, so a temporary file under an unknown name shows up too.
  size_t EntryCount() const {
    return std::distance(fs::directory_iterator(tmp_.path()), fs::directory_iterator());
  }

  test::TempDir tmp_;
};

TEST_F(KvoXmlTest, KeepsTheOrderOfCallsAndTheLinesOfWriteln) {
  KVO_XML xml(Path());
  xml.create();
  xml.writeln(kRoot);
  xml.write_tag("<Etaty>");
  xml.write_tag("<Etat>");
  xml.write_value("Pracownik", "0007", "!");
  xml.write_value("DataAktualizacji", Date::FromYmd(2022, 3, 1), "d");
  xml.write_value("Aktualizuj", true);
  xml.write_tag("<Pola>");
  // A writeln line is copied as it stands: no indentation, and the entity is not escaped again. In
  // the expected text below it starts at the left edge, while the tags around it are indented by
  // two blanks per open element, counting the root opened by writeln.
  xml.writeln("<Pole Name=\"Etat.Stanowisko\" Value=\"A &amp; B\" />");
  xml.write_tag("</Pola>");
  xml.write_tag("</Etat>");
  xml.write_tag("</Etaty>");
  xml.writeln("</Root>");
  xml.close();

  EXPECT_EQ(test::ReadBytes(Path()), std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") +
                                         kRoot +
                                         "\n"
                                         "  <Etaty>\n"
                                         "    <Etat>\n"
                                         "      <Pracownik>0007</Pracownik>\n"
                                         "      <DataAktualizacji>2022-03-01</DataAktualizacji>\n"
                                         "      <Aktualizuj>true</Aktualizuj>\n"
                                         "      <Pola>\n"
                                         "<Pole Name=\"Etat.Stanowisko\" Value=\"A &amp; B\" />\n"
                                         "      </Pola>\n"
                                         "    </Etat>\n"
                                         "  </Etaty>\n"
                                         "</Root>\n");
  EXPECT_EQ(test::XmllintComplaint(Path()), "");
}

TEST_F(KvoXmlTest, ValuesTakeTheFormOfTheirKind) {
  // The kind argument does not change the outcome here: a date reads the same with "d" and with
  // "". An empty date and an empty Value give an element without text, and blanks around a text
  // are kept.
  static const struct {
    Value value;
    const char* kind;
    const char* text;
  } cases[] = {
      {Value("Kowalski & Syn <sp. j.>"), "", "Kowalski &amp; Syn &lt;sp. j.&gt;"},
      {Value("  0012 "), "!", "  0012 "},
      {Value("Zażółć \"gęślą\""), "", "Zażółć &quot;gęślą&quot;"},
      {Value(Date::FromYmd(2025, 12, 24)), "d", "2025-12-24"},
      {Value(Date::FromYmd(2025, 1, 2)), "", "2025-01-02"},
      {Value(Date()), "d", ""},
      {Value(false), "", "false"},
      {Value(7.5), "", "7.5"},
      {Value(), "", ""},
      {Value("a\x01"
             "b\x1f"
             "c\td"),
       "", "abc\td"},
  };
  for (const auto& c : cases) {
    KVO_XML xml(Path());
    xml.create();
    xml.write_value("v", c.value, c.kind);
    xml.close();
    const std::string expected =
        std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<v>") + c.text + "</v>\n";
    EXPECT_EQ(test::ReadBytes(Path()), expected) << c.text;
    // A text or a date given as itself is written alike.
    if (!c.value.is_text() && !c.value.is_date()) continue;
    // The same object starts a new document after close(), and the finished one replaces the file
    // of the first round.
    xml.create();
    if (c.value.is_text()) {
      xml.write_text("v", c.value.text());
    } else {
      xml.write_date("v", c.value.date());
    }
    xml.close();
    EXPECT_EQ(test::ReadBytes(Path()), expected) << c.text;
  }
}

// Dates written one after another keep the text of their month: every day
// across month, leap-day and year ends, jumps back and forth, and the
// calendar's ends read as their own texts.
TEST_F(KvoXmlTest, DatesInARowReadAsTheirOwnTexts) {
  std::vector<Date> dates;
  // Runs over the turn of the century and the end of February 1900, which had no 29th. The next
  // loop takes in 29 February 2024.
  for (Date d = Date::FromYmd(1899, 12, 20); d <= Date::FromYmd(1900, 3, 5); d = d + 1) {
    dates.push_back(d);
  }
  for (Date d = Date::FromYmd(2024, 2, 25); d <= Date::FromYmd(2024, 3, 2); d = d + 1) {
    dates.push_back(d);
  }
  // Each step counts from the date just added, not from a fixed one: from 2024-03-02 they give the
  // same day again, 04-01, 03-31, 03-01, then 2025-03-01, 2025-03-02 and back to 2024-01-27.
  for (int step : {0, 30, -1, -30, 365, 1, -400}) dates.push_back(dates.back() + step);
  // An empty date between two real ones must come out empty and not repeat the text of its
  // neighbour.
  dates.push_back(Date());
  dates.push_back(Date::FromYmd(9999, 12, 31));
  dates.push_back(Date::FromYmd(1, 1, 1));
  dates.push_back(Date::FromYmd(1, 1, 2));

  KVO_XML xml(Path());
  xml.create();
  std::string expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  for (Date d : dates) {
    xml.write_date("d", d);
    // The expected text is made for each date on its own, so it cannot carry anything over from
    // the date before.
    expected += "<d>" + DTOPP(d, "-") + "</d>\n";
  }
  xml.close();
  EXPECT_EQ(test::ReadBytes(Path()), expected);
}

TEST_F(KvoXmlTest, RootOpenedByWritelnClosesEitherWay) {
  // The root is opened by a plain line, and the writer must still know it as an open element
  // whichever call ends it.
  for (bool by_tag : {false, true}) {
    KVO_XML xml(Path());
    xml.create();
    xml.writeln(kRoot);
    xml.write_tag("<DniPlanu>");
    xml.write_tag("<DzienPlanu>");
    xml.write_value("Czas", "8:00");
    xml.write_tag("</DzienPlanu>");
    xml.write_tag("</DniPlanu>");
    if (by_tag) {
      xml.write_tag("</Root>");
    } else {
      xml.writeln("</Root>");
    }
    xml.close();
    EXPECT_EQ(test::XmllintComplaint(Path()), "") << by_tag;
    const std::string bytes = test::ReadBytes(Path());
    // The last 8 bytes are the 7 of the end tag and the line break.
    EXPECT_EQ(bytes.substr(bytes.size() - 8), "</Root>\n") << by_tag;
  }
}

TEST_F(KvoXmlTest, ForbiddenCharactersAreDroppedFromLines) {
  KVO_XML xml(Path());
  xml.create();
  xml.writeln("<Lista>");
  xml.writeln(
      "<Pole Name=\"x\" Value=\"a\x02\x0b"
      "b\xff"
      "ł\" />");
  xml.writeln("</Lista>");
  xml.close();
  EXPECT_EQ(test::XmllintComplaint(Path()), "");
  // The bytes 02, 0B and FF are gone from the value and the letters around them are joined, so
  // Python reads "abł".
  EXPECT_EQ(test::ReadXmlWithPython(Path()),
            (std::vector<std::string>{"encoding|UTF-8", "Pole|x|abł"}));
}

TEST_F(KvoXmlTest, CallerFaultsThrowAndLeaveNoFile) {
  // An earlier good file under the same name. It must outlive each failed run below unchanged.
  test::WriteBytes(Path(), "old");
  static const struct {
    const char* what;
    void (*calls)(KVO_XML&);
  } cases[] = {
      {"end tag of no open element", [](KVO_XML& x) { x.write_tag("</Etat>"); }},
      {"end tag of another element",
       [](KVO_XML& x) {
         x.write_tag("<Etaty>");
         x.writeln("</Etat>");
       }},
      {"element left open at close",
       [](KVO_XML& x) {
         // The root is still open when close() is called, so it is close() that throws here and
         // not a tag call.
         x.writeln(kRoot);
         x.close();
       }},
      {"tag that is no tag", [](KVO_XML& x) { x.write_tag("Etat"); }},
  };
  for (const auto& c : cases) {
    {
      // The inner scope destroys the writer before the folder is checked, as its temporary file
      // has to be gone by then.
      KVO_XML xml(Path());
      xml.create();
      EXPECT_THROW(c.calls(xml), HostError) << c.what;
    }
    EXPECT_EQ(test::ReadBytes(Path()), "old") << c.what;
    EXPECT_EQ(EntryCount(), 1u) << c.what << ": no temporary file left";
  }
}

TEST_F(KvoXmlTest, AnErrorBeforeCloseLeavesNoFileUnderTheName) {
  try {
    KVO_XML xml(Path());
    xml.create();
    xml.writeln(kRoot);
    for (int i = 0; i < 10000; ++i) xml.write_value("Dzien", i);
    // Stands for a failure in the caller's own work. The writer is destroyed by unwinding without
    // close(), so the partial document must not appear under the final name.
    throw HostError("tabela uszkodzona");
  } catch (const HostError&) {
  }
  EXPECT_FALSE(fs::exists(Path()));
  EXPECT_EQ(EntryCount(), 0u);
}

TEST_F(KvoXmlTest, AnUnwritableFolderIsAHostError) {
  // Building the object with a path in a missing folder must not throw. The error belongs to
  // create().
  KVO_XML xml(tmp_.File("missing/out.xml"));
  EXPECT_THROW(xml.create(), HostError);
}

}  // namespace
}  // namespace zyl::host
