// The employment-history file over small firms written in the test.
#include "enova/historia_etatu_xml.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/base/error.h"
#include "host/lib/catalog.h"
#include "selection/kvo_prc.h"
#include "support/firm_records.h"
#include "support/scripted_firm.h"
#include "support/test_files.h"
#include "support/xml_check.h"

namespace zyl::enova {
namespace {

using host::Date;
using host::Value;
using Fields = test::Record;

// Short form that keeps the date tables readable. The arguments run year, month, day, so D(2022,
// 3, 1) is the first of March.
Date D(int y, int m, int d) { return Date::FromYmd(y, m, d); }

// A catalogue record from field names (the rest blank).
std::vector<Value> Record(std::string_view alias, const Fields& fields) {
  // The looked-up table is dereferenced straight away, so alias has to be one the catalogue holds,
  // such as "pp", "pa", "ph" or "ppkd".
  return test::RowOf(*host::FindCatalogTable(alias), fields);
}

// An element of the file: its update date, then "Name=Value" per field line.
using Element = std::vector<std::string>;

// Reads the file line by line instead of parsing XML. A line with DataAktualizacji opens a new
// element and each Pole line that follows joins the latest one, so the order in the file is kept.
// Values stay escaped as written: a title "A&B" comes back as "A&amp;B".
std::vector<Element> Elements(const std::string& bytes) {
  std::vector<Element> elements;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find('\n', pos);
    // A last line without a newline runs to the end of the text; pos then lands past the size and
    // the loop ends.
    if (end == std::string::npos) end = bytes.size();
    const std::string line = bytes.substr(pos, end - pos);
    pos = end + 1;
    const size_t date = line.find("<DataAktualizacji>");
    if (date != std::string::npos) {
      const size_t from = date + std::string("<DataAktualizacji>").size();
      // The date becomes entry 0, which is why tests read it with front() and field lines start at
      // index 1.
      elements.push_back({line.substr(from, line.find('<', from) - from)});
    } else if (line.rfind("<Pole Name=\"", 0) == 0) {
      // 12 is the length of <Pole Name=" and so the offset of the name's first character; the 7
      // below likewise steps over Value=" to the value itself.
      const size_t name_end = line.find('"', 12);
      const size_t value_from = line.find("Value=\"", name_end) + 7;
      // The value's end is searched from the right, so the closing mark of the line is the one
      // found. back() needs an element to exist already, so a date line has to come before the
      // first Pole line.
      elements.back().push_back(line.substr(12, name_end - 12) + "=" +
                                line.substr(value_from, line.rfind("\" />") - value_from));
    }
  }
  return elements;
}

// The lines of an element whose name starts with prefix.
std::vector<std::string> LinesOf(const Element& element, std::string_view prefix) {
  // The prefix decides how wide the match is: "OdpisPPK" gathers every PPK field, while a full
  // name ending in "=" picks one field and not a longer name that starts the same way.
  std::vector<std::string> out;
  for (size_t i = 1; i < element.size(); ++i) {
    if (element[i].rfind(prefix, 0) == 0) out.push_back(element[i]);
  }
  return out;
}

// Tests first describe a firm through Employee, State, Payroll and Document, which only collect
// rows in memory. Run then writes all four tables and calls the builder, and File or Elements
// reads the result back. The rows stay in the fixture after a run, so a test that loops over cases
// has to clear the lists it fills before each case.
class HistoriaEtatuTest : public ::testing::Test {
 protected:
  void Employee(const std::string& lpp, Fields fields = {}) {
    // The number goes in front of the given fields, so callers pass only what differs and must not
    // pass lpp themselves.
    fields.insert(fields.begin(), {"lpp", lpp});
    pp_.push_back(Record("pp", fields));
    // The person list is kept apart from the pp rows. The order of Employee calls sets both the
    // order of the list and each person's nr, and a test can drop the pp row while the person
    // stays.
    persons_.push_back(lpp);
  }
  // A contract state: the fields given over a full-time monthly one.
  void State(const std::string& lpp, Date update, const Fields& fields = {}) {
    Fields all = {{"lpp_p", lpp},      {"p42", update}, {"p5", D(2020, 1, 1)}, {"p48", "1"},
                  {"p17", "Księgowa"}, {"p14", 5000.0}, {"p15", 30.0},         {"p18", 1.0},
                  {"p19", 1.0},        {"p26", "1"},    {"p7", "1"},           {"rmc", "202001"}};
    // A given field replaces the default of the same name, and an unknown name is appended, so no
    // default appears twice. {"p14", 5100.0} takes the place of 5000.0, while {"p6", ...} has no
    // default and is added.
    for (const auto& f : fields) {
      auto it =
          std::find_if(all.begin(), all.end(), [&](const auto& a) { return a.first == f.first; });
      if (it != all.end()) {
        it->second = f.second;
      } else {
        all.push_back(f);
      }
    }
    // The date is read after the merge, so a p42 passed in fields also governs the sort key, not
    // just the update argument.
    Date sort_date;
    for (const auto& a : all) {
      if (a.first == "p42") sort_date = a.second.date();
    }
    // The number of rows so far serves as the sequence within the key. It rises with each State
    // call, so two rows of one update date get different keys that follow the order of the calls.
    all.push_back({"sort", host::PaSortKey(sort_date, static_cast<int>(pa_.size()))});
    pa_.push_back(Record("pa", all));
  }
  void Payroll(const std::string& lpp, const char* wmc, double base) {
    // Both month fields get the same value; tests pass it as year and month, "202202" for February
    // 2022.
    ph_.push_back(Record("ph", {{"lpp_p", lpp}, {"wmc", wmc}, {"zmc", wmc}, {"p25", base}}));
  }
  void Document(const std::string& lpp, Date date, const char* typ) {
    ppkd_.push_back(Record("ppkd", {{"lpp_p", lpp}, {"data", date}, {"typ", typ}}));
  }

  // Writes the tables and runs the builder over the persons in order, ok
  // set, numbered from 1.
  std::string Run() {
    // All four tables are written on every run, even from an empty list, because the builder
    // throws when ppk_dok.dbf is absent.
    firm_.MakeFirmTable("pp", pp_);
    firm_.MakeFirmTable("pa", pa_);
    firm_.MakeFirmTable("ph", ph_);
    firm_.MakeFirmTable("ppkd", ppkd_);
    host::Array list;
    int nr = 0;
    for (const std::string& lpp : persons_) {
      selection::Person person = selection::Person::New();
      person.set("ok", true);
      person.set("lpp_p", lpp);
      // The counter is raised before use, so the first person gets "1".
      person.set("nr", std::to_string(++nr));
      list.push_back(Value(person.record()));
    }
    // The returned path is part of the contract: it carries a "!" before the file name when no
    // element was written.
    return MAKE_ENOVA_HISTORIA_ETATU_XML(list);
  }
  // Reads the plain name whatever path Run returned, since the file itself is not renamed when the
  // path is marked.
  std::string File() const { return test::ReadBytes(firm_.work() + "etat.xml"); }
  std::vector<Element> RunElements() {
    Run();
    return Elements(File());
  }

  test::ScriptedFirm firm_;
  // One list of rows per firm table, in the order the rows are written.
  std::vector<std::vector<Value>> pp_, pa_, ph_, ppkd_;
  std::vector<std::string> persons_;
};

// A small firm over the edge cases, byte for byte.
TEST_F(HistoriaEtatuTest, GoldenFile) {
  // The blanks around p51 and id_ppk are deliberate, so the golden file also pins how padded
  // register values are written.
  Employee("000001", {{"p51", "  241103 "}, {"p34", "D"}, {"p35", 1.0}, {"id_ppk", " PPK-7 "}});
  State("000001", D(2021, 1, 4),
        {{"p5", D(2021, 1, 4)},
         {"p6", D(2021, 12, 31)},
         {"p48", "4"},
         {"p17", "Kierownik R&D <IT>"},
         {"rmc", "202101"}});
  // p7 changes here as well, from "1" to "0", and that does not keep the state apart either.
  State("000001", D(2021, 6, 1),
        {{"p5", D(2021, 1, 4)},
         {"p6", D(2021, 12, 31)},
         {"p48", "4"},
         {"p17", "kierownik  r&d <it>"},
         {"p7", "0"},
         {"rmc", "202101"}});  // only the title's spacing and case: collapses
  // A half-time hourly contract without an end date: p18 over p19 gives 1/2, p26 "2" selects the
  // rate in p15, and the third decimal of 45.505 brings rounding into play.
  State("000001", D(2022, 1, 1),
        {{"p5", D(2022, 1, 1)},
         {"p48", "1"},
         {"p17", "Główny \"księgowy\""},
         {"p18", 1.0},
         {"p19", 2.0},
         {"p26", "2"},
         {"p15", 45.505},
         {"p7", "7"},
         {"rmc", "202101"}});
  // A month with a zero base is passed over, so the earliest month the first element can take is
  // 202102.
  Payroll("000001", "202101", 0.0);
  Payroll("000001", "202102", 4800.0);
  Payroll("000001", "202103", 4800.0);
  // This date equals the first state's update date, so the enrolment goes into that element. The
  // resignation in September falls on no update date and gets an extra element, and type "X" gets
  // none.
  Document("000001", D(2021, 1, 4), "E");
  Document("000001", D(2021, 9, 15), "C");
  Document("000001", D(2021, 10, 1), "X");
  Employee("000002");  // no pp record fields, no history: nothing
  Document("000002", D(2022, 2, 1), "E");
  Employee("000003", {{"p51", ""}});
  // Blank and odd values together: an empty title is written as Brak, and p48 "3" gives a contract
  // type with an empty value.
  State("000003", D(2022, 3, 1), {{"p5", D(2022, 3, 1)}, {"p17", ""}, {"p48", "3"}});

  EXPECT_EQ(Run(), firm_.work() + "etat.xml");
  const std::string golden = std::string(ZYL_TEST_DATA) + "/enova/etat.xml";
  // With ZYL_UPDATE_GOLDEN set the expected file is overwritten first, so the comparison below
  // then passes whatever the builder wrote. Read the change in the golden file before keeping it.
  if (std::getenv("ZYL_UPDATE_GOLDEN") != nullptr) test::WriteBytes(golden, File());
  EXPECT_EQ(File(), test::ReadBytes(golden));
  EXPECT_EQ(test::XmllintComplaint(firm_.work() + "etat.xml"), "");

  // A second reader decodes the entities, so the titles below are compared as plain text with &
  // and < in them, which the byte comparison cannot show.
  const std::vector<std::string> read = test::ReadXmlWithPython(firm_.work() + "etat.xml");
  // Stops the test here when nothing was read, because front() below needs an entry.
  ASSERT_FALSE(read.empty());
  EXPECT_EQ(read.front(), "encoding|UTF-8");
  const auto has = [&](const std::string& line) {
    return std::find(read.begin(), read.end(), line) != read.end();
  };
  EXPECT_TRUE(has("Pole|Etat.Stanowisko|Kierownik R&D <IT>"));
  EXPECT_TRUE(has("Pole|Etat.Stanowisko|Główny \"księgowy\""));
  EXPECT_TRUE(has("Pole|Etat.TypUmowy|NaCzasNieOkreślony"));
}

// A run of equal neighbours leaves one element, dated by its earliest state. Only neighbours are
// compared, so in "A, B, A" the third state is written although it equals the first. In "each
// field of the state" every row changes one thing against the row before (p48, then p6, then p18
// with p19, then p16), and all five stay.
TEST_F(HistoriaEtatuTest, NeighbouringEqualStatesCollapse) {
  static const struct {
    const char* what;
    std::vector<Fields> states;  // each with its p42
    // Update dates of the elements expected, in file order.
    std::vector<std::string> dates;
  } cases[] = {
      {"update date only", {{{"p42", D(2022, 1, 1)}}, {{"p42", D(2022, 2, 1)}}}, {"2022-01-01"}},
      {"tax-relief code, rate kind and rmc",
       {{{"p42", D(2022, 1, 1)}},
        {{"p42", D(2022, 2, 1)}, {"p7", "2"}, {"p26", "2"}, {"rmc", "202202"}}},
       {"2022-01-01"}},
      {"title spacing and case",
       {{{"p42", D(2022, 1, 1)}, {"p17", "Starszy księgowy"}},
        {{"p42", D(2022, 2, 1)}, {"p17", "  STARSZY   KSIĘGOWY "}}},
       {"2022-01-01"}},
      {"A, B, A",
       {{{"p42", D(2022, 1, 1)}},
        {{"p42", D(2022, 2, 1)}, {"p14", 5100.0}},
        {{"p42", D(2022, 3, 1)}}},
       {"2022-01-01", "2022-02-01", "2022-03-01"}},
      {"each field of the state",
       {{{"p42", D(2022, 1, 1)}},
        {{"p42", D(2022, 2, 1)}, {"p48", "2"}},
        {{"p42", D(2022, 3, 1)}, {"p48", "2"}, {"p6", D(2022, 12, 31)}},
        {{"p42", D(2022, 4, 1)}, {"p48", "2"}, {"p6", D(2022, 12, 31)}, {"p18", 1.0}, {"p19", 2.0}},
        {{"p42", D(2022, 5, 1)},
         {"p48", "2"},
         {"p6", D(2022, 12, 31)},
         {"p18", 1.0},
         {"p19", 2.0},
         {"p16", 1.0}}},
       {"2022-01-01", "2022-02-01", "2022-03-01", "2022-04-01", "2022-05-01"}},
      {"written newest first, sorted by update date",
       {{{"p42", D(2022, 3, 1)}, {"p14", 5200.0}}, {{"p42", D(2022, 1, 1)}}},
       {"2022-01-01", "2022-03-01"}},
  };
  for (const auto& c : cases) {
    // The same fixture object serves all cases, so rows of the previous case have to go. The ph_
    // and ppkd_ lists are never filled here and need no clearing.
    pp_.clear(), pa_.clear(), persons_.clear();
    Employee("000001");
    // The date is taken from the first field, so every state in the table has to list p42 first.
    for (const Fields& state : c.states) State("000001", state.front().second.date(), state);
    std::vector<std::string> dates;
    for (const Element& e : RunElements()) dates.push_back(e.front());
    EXPECT_EQ(dates, c.dates) << c.what;
  }
}

// Sorting by date alone would leave the order of these rows open. If "Pierwszy" landed between the
// two "Drugi" rows, no neighbours would be equal and three elements would come out instead of two.
TEST_F(HistoriaEtatuTest, RowsOfOneUpdateDateKeepTheirOrder) {
  Employee("000001");
  // "ppp" gives the record with the lower sequence first; it stays.
  State("000001", D(2022, 1, 1), {{"p17", "Pierwszy"}});
  State("000001", D(2022, 1, 1), {{"p17", "Drugi"}});
  // Equal to the row before it, so it collapses and two elements remain.
  State("000001", D(2022, 1, 1), {{"p17", "Drugi"}});
  const std::vector<Element> elements = RunElements();
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_EQ(LinesOf(elements[0], "Etat.Stanowisko"),
            (std::vector<std::string>{"Etat.Stanowisko=Pierwszy"}));
  EXPECT_EQ(LinesOf(elements[1], "Etat.Stanowisko"),
            (std::vector<std::string>{"Etat.Stanowisko=Drugi"}));
}

// A state's element carries the data of documents dated on or before its own update date. A
// document of type "E" or "C" that falls on no update date also gets an element of its own, placed
// after all the states. That is why 2022-04-10 is expected behind 2022-06-01.
TEST_F(HistoriaEtatuTest, PpkDocumentsAmongTheStates) {
  // Three states, each with its own title so the element's row shows.
  const auto three_states = [this] {
    Employee("000001", {{"id_ppk", "ID1"}});
    // Different titles also stop the three states from collapsing into one.
    State("000001", D(2022, 1, 1), {{"p17", "R1"}});
    State("000001", D(2022, 3, 1), {{"p17", "R2"}});
    State("000001", D(2022, 6, 1), {{"p17", "R3"}});
  };
  static const struct {
    const char* what;
    Date date;
    const char* typ;
    // Per element: its date and its title, then its PPK lines.
    std::vector<std::vector<std::string>> elements;
  } cases[] = {
      {"enrolment on an update date: that main element and every later one",
       D(2022, 3, 1),
       "E",
       {{"2022-01-01", "Etat.Stanowisko=R1"},
        {"2022-03-01", "Etat.Stanowisko=R2", "OdpisPPK.DataZgloszenia=2022-03-01",
         "OdpisPPK.RodzajZgloszenia=Dobrowolne", "OdpisPPK.Identyfikator=ID1"},
        {"2022-06-01", "Etat.Stanowisko=R3", "OdpisPPK.DataZgloszenia=2022-03-01",
         "OdpisPPK.RodzajZgloszenia=Dobrowolne", "OdpisPPK.Identyfikator=ID1"}}},
      {"enrolment between rows 2 and 3: an extra element with row 2",
       D(2022, 4, 10),
       "E",
       {{"2022-01-01", "Etat.Stanowisko=R1"},
        {"2022-03-01", "Etat.Stanowisko=R2"},
        {"2022-06-01", "Etat.Stanowisko=R3", "OdpisPPK.DataZgloszenia=2022-04-10",
         "OdpisPPK.RodzajZgloszenia=Dobrowolne", "OdpisPPK.Identyfikator=ID1"},
        {"2022-04-10", "Etat.Stanowisko=R2", "OdpisPPK.DataZgloszenia=2022-04-10",
         "OdpisPPK.RodzajZgloszenia=Dobrowolne", "OdpisPPK.Identyfikator=ID1"}}},
      {"resignation before the first update: row 1",
       D(2021, 12, 1),
       "C",
       {{"2022-01-01", "Etat.Stanowisko=R1", "OdpisPPK.DataRezygnacji=2021-12-01",
         "OdpisPPK.Identyfikator=ID1"},
        {"2022-03-01", "Etat.Stanowisko=R2", "OdpisPPK.DataRezygnacji=2021-12-01",
         "OdpisPPK.Identyfikator=ID1"},
        {"2022-06-01", "Etat.Stanowisko=R3", "OdpisPPK.DataRezygnacji=2021-12-01",
         "OdpisPPK.Identyfikator=ID1"},
        {"2021-12-01", "Etat.Stanowisko=R1", "OdpisPPK.DataRezygnacji=2021-12-01",
         "OdpisPPK.Identyfikator=ID1"}}},
      {"enrolment after the last update: the last row",
       D(2022, 9, 1),
       "E",
       {{"2022-01-01", "Etat.Stanowisko=R1"},
        {"2022-03-01", "Etat.Stanowisko=R2"},
        {"2022-06-01", "Etat.Stanowisko=R3"},
        {"2022-09-01", "Etat.Stanowisko=R3", "OdpisPPK.DataZgloszenia=2022-09-01",
         "OdpisPPK.RodzajZgloszenia=Dobrowolne", "OdpisPPK.Identyfikator=ID1"}}},
      {"another type: nothing",
       D(2022, 2, 1),
       "X",
       {{"2022-01-01", "Etat.Stanowisko=R1"},
        {"2022-03-01", "Etat.Stanowisko=R2"},
        {"2022-06-01", "Etat.Stanowisko=R3"}}},
  };
  for (const auto& c : cases) {
    // Documents are cleared as well, otherwise the enrolment of one case would show up in the
    // next.
    pp_.clear(), pa_.clear(), ppkd_.clear(), persons_.clear();
    three_states();
    Document("000001", c.date, c.typ);
    std::vector<std::vector<std::string>> got;
    for (const Element& e : RunElements()) {
      std::vector<std::string> summary = {e.front()};
      // The title is put before the PPK lines whatever their order in the file, so the expected
      // rows depend only on the order within each group.
      for (const std::string& line : LinesOf(e, "Etat.Stanowisko")) summary.push_back(line);
      for (const std::string& line : LinesOf(e, "OdpisPPK")) summary.push_back(line);
      got.push_back(summary);
    }
    EXPECT_EQ(got, c.elements) << c.what;
  }
}

// Every document of the employee adds an Identyfikator line to the main element, even when its own
// data is not taken. The lines add up as three for the first enrolment, two for the resignation,
// and one each for "X" and the later enrolment, seven in all.
TEST_F(HistoriaEtatuTest, MainElementAfterAnEnrolmentAndAResignation) {
  Employee("000001", {{"id_ppk", "ID1"}});
  State("000001", D(2022, 6, 1));
  Document("000001", D(2022, 1, 10), "E");
  Document("000001", D(2022, 2, 10), "C");
  Document("000001", D(2022, 3, 10), "X");  // taken by no element, still followed by the id
  Document("000001", D(2022, 8, 10), "E");  // after the update date: not taken
  const std::vector<Element> elements = RunElements();
  // Guards only the access to elements[0]; the exact number is checked after the PPK lines, so a
  // wrong count does not hide them.
  ASSERT_GE(elements.size(), 1u);
  EXPECT_EQ(LinesOf(elements[0], "OdpisPPK"),
            (std::vector<std::string>{
                "OdpisPPK.DataZgloszenia=2022-01-10", "OdpisPPK.RodzajZgloszenia=Dobrowolne",
                "OdpisPPK.Identyfikator=ID1", "OdpisPPK.DataRezygnacji=2022-02-10",
                "OdpisPPK.Identyfikator=ID1", "OdpisPPK.Identyfikator=ID1",
                "OdpisPPK.Identyfikator=ID1"}));
  // The three documents off the update date get extra elements; "X" none.
  ASSERT_EQ(elements.size(), 4u);
  EXPECT_EQ(elements[1].front(), "2022-01-10");
  EXPECT_EQ(elements[2].front(), "2022-02-10");
  EXPECT_EQ(elements[3].front(), "2022-08-10");
}

// Each element takes the first unused month that is not before rmc and has a base. For 000001 the
// first state takes 202202, the second skips 202203 and takes 202204, the third takes 202205, and
// nothing is left for the fourth.
TEST_F(HistoriaEtatuTest, PayrollMonthsAreUsedOncePerEmployee) {
  Employee("000001");
  Employee("000002");
  for (int month = 1; month <= 3; ++month) {
    // The rates 5001, 5002 and 5003, with 6000 below, keep the states different. Equal ones would
    // collapse and use up fewer months.
    State("000001", D(2022, month, 1), {{"p14", 5000.0 + month}, {"rmc", "202202"}});
  }
  State("000001", D(2022, 4, 1), {{"p14", 6000.0}, {"rmc", "202202"}});
  Payroll("000001", "202201", 1000.0);  // before rmc
  Payroll("000001", "202202", 2000.0);
  Payroll("000001", "202203", 0.0);  // no base
  Payroll("000001", "202204", 4000.0);
  Payroll("000001", "202205", 123456789.125);  // wider than ten characters: written whole
  // Another employee's months are his own.
  State("000002", D(2022, 1, 1), {{"rmc", "202202"}});
  Payroll("000002", "202202", 2222.0);
  // The extra element comes after the four states, when all usable months are spent, so it is
  // expected without a base.
  Document("000001", D(2022, 1, 15), "E");  // an extra element takes from the same months

  std::vector<std::string> bases;
  for (const Element& e : RunElements()) {
    const std::vector<std::string> data = LinesOf(e, "PrzekrPodstSkladek.Data");
    const std::vector<std::string> amount = LinesOf(e, "PrzekrPodstSkladek.Kwota");
    // An element without a base is shown as "-". amount[0] is read on the strength of data alone,
    // so the date and the amount have to be written as a pair.
    bases.push_back(e.front() + " " + (data.empty() ? "-" : data[0] + " " + amount[0]));
  }
  EXPECT_EQ(
      bases,
      (std::vector<std::string>{
          "2022-01-01 PrzekrPodstSkladek.Data=2022-02-01 PrzekrPodstSkladek.Kwota=2000.00",
          "2022-02-01 PrzekrPodstSkladek.Data=2022-04-01 PrzekrPodstSkladek.Kwota=4000.00",
          "2022-03-01 PrzekrPodstSkladek.Data=2022-05-01 PrzekrPodstSkladek.Kwota=123456789.13",
          "2022-04-01 -",
          "2022-01-15 -",
          "2022-01-01 PrzekrPodstSkladek.Data=2022-02-01 PrzekrPodstSkladek.Kwota=2222.00",
      }));
}

// Each case builds one employee with one state and checks one field. The rate shows the choice
// best: p26 "1" writes p14 and "2" writes p15, so 31.125 comes out as 31.13, and a blank p26 is
// written as Godzinowa.
TEST_F(HistoriaEtatuTest, FieldLinesOfOneState) {
  static const struct {
    Fields pp;
    Fields pa;
    // "Etat.TypUmowy=" expects the line to be there with an empty value, while "Podatki.TypProgow"
    // without the sign expects no such line at all.
    const char* line;  // the expected line ("Name=Value"), or "Name" for none
  } cases[] = {
      {{{"p34", "D"}, {"p35", 0.0}}, {}, "Podatki.TypProgow"},
      {{{"p34", "D"}, {"p35", 1.0}}, {}, "Podatki.TypProgow=WspolneOpodatkowanie"},
      {{{"p34", "D"}, {"p35", 20.0}}, {}, "Podatki.TypProgow"},
      {{{"p34", "N"}, {"p35", 1.0}}, {}, "Podatki.TypProgow"},
      {{}, {{"p48", "1"}}, "Etat.TypUmowy=NaCzasNieOkreślony"},
      {{}, {{"p48", "2"}}, "Etat.TypUmowy=NaCzasOkreślony"},
      {{}, {{"p48", "3"}}, "Etat.TypUmowy="},
      {{}, {{"p48", "4"}}, "Etat.TypUmowy=NaOkresPróbny"},
      {{}, {{"p7", "0"}}, "Podatki.UlgaMnoznik=0"},
      {{}, {{"p7", "2"}}, "Podatki.UlgaMnoznik=2"},
      {{}, {{"p7", "5"}}, "Podatki.UlgaMnoznik=1"},
      {{}, {{"p7", ""}}, "Podatki.UlgaMnoznik=1"},
      {{}, {{"p26", "1"}, {"p14", 9999999.99}}, "Etat.Zaszeregowanie.Stawka=9999999.99"},
      {{}, {{"p26", "1"}, {"p14", 1234567.5}}, "Etat.Zaszeregowanie.RodzajStawki=Miesieczna"},
      {{}, {{"p26", "2"}, {"p15", 31.125}}, "Etat.Zaszeregowanie.Stawka=31.13"},
      {{}, {{"p26", ""}}, "Etat.Zaszeregowanie.RodzajStawki=Godzinowa"},
      {{}, {{"p18", 1.0}, {"p19", 3.0}}, "Etat.Zaszeregowanie.Wymiar=1/3"},
      {{}, {{"p5", D(2022, 1, 1)}, {"p6", Value()}}, "Etat.Okres=2022-01-01.."},
      {{}, {{"p5", D(2022, 1, 1)}, {"p6", D(2022, 6, 30)}}, "Etat.Okres=2022-01-01..2022-06-30"},
      {{}, {{"p17", "  Magazynier  "}}, "Etat.Stanowisko=Magazynier"},
      {{}, {{"p17", ""}}, "Etat.Stanowisko=Brak"},
      {{}, {{"p17", "A&B"}}, "Etat.Stanowisko=A&amp;B"},
      {{{"p51", " 123 "}}, {}, "Etat.KodWykonywanegoZawodu=123"},
      {{{"p51", ""}}, {}, "Etat.KodWykonywanegoZawodu"},
  };
  for (const auto& c : cases) {
    pp_.clear(), pa_.clear(), persons_.clear();
    Employee("000001", c.pp);
    State("000001", D(2022, 1, 1), c.pa);
    const std::vector<Element> elements = RunElements();
    ASSERT_EQ(elements.size(), 1u) << c.line;
    const std::string line = c.line;
    const size_t eq = line.find('=');
    // Without an equals sign eq is npos and substr gives the whole name. The "=" added behind it
    // makes the match exact in both forms.
    const std::vector<std::string> got = LinesOf(elements[0], line.substr(0, eq) + "=");
    // The whole list is compared, so a field written twice fails as well as a wrong value.
    EXPECT_EQ(got,
              eq == std::string::npos ? std::vector<std::string>{} : std::vector<std::string>{line})
        << c.line;
  }
}

TEST_F(HistoriaEtatuTest, NoElementMarksThePathAndLeavesACompleteFile) {
  Employee("000001");
  // PPK documents without history: no element, no crash.
  Document("000001", D(2022, 1, 1), "E");
  // The "!" is only in the returned path; File() below still finds the file under its plain name,
  // complete with an empty Etaty.
  EXPECT_EQ(Run(), firm_.work() + "!etat.xml");
  EXPECT_EQ(File(), std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<Root xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                                "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
                                "  <Etaty>\n"
                                "  </Etaty>\n"
                                "</Root>\n"));
}

TEST_F(HistoriaEtatuTest, EmployeeMissingFromPpGetsBlankRegisterFields) {
  Employee("000001", {{"p51", "123"}, {"p34", "D"}, {"p35", 1.0}, {"id_ppk", "ID1"}});
  pp_.clear();  // the person stays in the list, his pp record goes
  // Another employee's record stays in pp, so a failed search that settled on whatever record is
  // there would show up as code 999.
  Employee("000002", {{"p51", "999"}});
  // Employee added 000002 to the list as well; only the person without a pp record is to be
  // exported.
  persons_ = {"000001"};
  State("000001", D(2022, 2, 1));
  Document("000001", D(2022, 1, 1), "E");
  const std::vector<Element> elements = RunElements();
  // One element for the state and one for the enrolment, which lies before the update date.
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_TRUE(LinesOf(elements[0], "Etat.KodWykonywanegoZawodu").empty());
  EXPECT_TRUE(LinesOf(elements[0], "Podatki.TypProgow").empty());
  // The identifier line is still written for the document, only with nothing in it, whereas the
  // other two register fields are left out.
  EXPECT_EQ(LinesOf(elements[0], "OdpisPPK.Identyfikator"),
            (std::vector<std::string>{"OdpisPPK.Identyfikator="}));
}

TEST_F(HistoriaEtatuTest, UnreadableTableLeavesNoFile) {
  Employee("000001");
  State("000001", D(2022, 1, 1));
  // The tables are made by hand because Run would create the fourth one too.
  firm_.MakeFirmTable("pp", pp_);
  firm_.MakeFirmTable("pa", pa_);
  firm_.MakeFirmTable("ph", ph_);  // no ppk_dok.dbf
  // An older export is put in place first, so the check below proves that it is removed and not
  // just that nothing new was written.
  test::WriteBytes(firm_.work() + "etat.xml", "old");
  // An empty person list is enough: the missing table raises the error before any employee
  // matters.
  EXPECT_THROW(MAKE_ENOVA_HISTORIA_ETATU_XML(host::Array{}), host::HostError);
  EXPECT_FALSE(std::filesystem::exists(firm_.work() + "etat.xml"));
  // The tables opened before the failure have to be closed again, or later work in the same
  // runtime would find them still open.
  EXPECT_TRUE(host::Runtime::Current().tables().Aliases().empty());
}

}  // namespace
}  // namespace zyl::enova
