/*
 * Runs USTAL_TABLICE_PRACOWNIKOW on small firms written as real tables and compares the persons,
 * their numbers and the notices shown. Builders such as Emp and Holder name only the fields that
 * matter, Firm puts them in catalogue order and writes one table per alias, and Check compares the
 * resulting list person by person. Employees (pp rows) head the list; holders (up rows) either
 * join a person already there or follow as new ones. The Firm has to stay alive during the call,
 * since it supplies both the tables and the runtime that records the dialogs.
 */
#include "selection/selection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "host/base/error.h"
#include "host/lib/catalog.h"
#include "host/lib/texts.h"
#include "host/runtime/runtime.h"
#include "host/testing/dialogs_scripted.h"
#include "selection/kvo_prc.h"
#include "support/scripted_firm.h"

namespace zyl::selection {
namespace {

using host::Value;

// Valid identifiers (check digits and birth dates right).
constexpr const char kP1[] = "80010112340";
constexpr const char kP2[] = "85020256783";
constexpr const char kP3[] = "90030334565";
constexpr const char kN1[] = "5260001252";
constexpr const char kN2[] = "7770001111";

// One row of a host table, its fields by name.
struct Row {
  // Picks the table the row is written to. It has to be one of kAliases, since Firm goes through
  // that list and takes the rows that match.
  const char* alias;
  // Fields not named here stay empty in the written record.
  std::vector<std::pair<const char*, Value>> fields;
};

// p29 is the leaving date that the cut-off cases vary. Left empty, the employee has not left: with
// cut-off 202105 such a person is selected, while one with 2021-05-31 is not.
Row Emp(const char* lpp, const char* pesel, const char* nip = "", Value p29 = Value()) {
  return {
      "pp",
      {{"lpp", lpp}, {"p6", pesel}, {"nip", nip}, {"p7", "NOWAK"}, {"p8", "JAN"}, {"p29", p29}}};
}
// link goes into lpp_p and names the lpp of an employee. With an empty link the holder can join a
// person only by an identifier or by a holder number already met.
Row Holder(const char* lpp, const char* link, const char* pesel, const char* nip = "") {
  return {"up",
          {{"lpp", lpp},
           {"lpp_p", link},
           {"p10", pesel},
           {"nip", nip},
           {"p13", "KOWALSKA-NOWAK"},
           {"p15", "ANNA"}}};
}
// A person identified by a foreign document only.
Row Foreign(const char* alias, const char* lpp, const char* kraj, const char* nr_id) {
  // PESEL and NIP are left blank in both kinds of row, so nothing but the document fields appended
  // below can identify the person.
  Row row = std::string(alias) == "pp" ? Emp(lpp, "") : Holder(lpp, "", "");
  row.fields.insert(row.fields.end(),
                    {{"obowiazek", "2"}, {"rodz_id", "P"}, {"kraj_id", kraj}, {"nr_id", nr_id}});
  return row;
}
// This and the next four builders add the rows that make a person active. The first argument is
// the lpp of the employee for ph and of the holder for the others; the second is a month such as
// "202105", or an end date for um.
Row Ph(const char* lpp_p, const char* wmc) { return {"ph", {{"lpp_p", lpp_p}, {"wmc", wmc}}}; }
Row Uw(const char* lpp_up, const char* rmc) { return {"uw", {{"lpp_up", lpp_up}, {"rmc", rmc}}}; }
Row Ug(const char* lpp_up, const char* m) { return {"ug", {{"lpp_up", lpp_up}, {"wrmc", m}}}; }
Row Uz(const char* lpp_up, const char* m) { return {"uz", {{"lpp_up", lpp_up}, {"wrmc", m}}}; }
// An empty Value as end stands for a contract without an end date.
Row Um(const char* lpp_up, Value end) { return {"um", {{"lpp_up", lpp_up}, {"p6", end}}}; }

constexpr const char* kAliases[] = {"pp", "up", "ph", "uw", "ug", "uz", "um"};

// A chosen firm of the given rows (every table but missing), with a
// runtime whose dialogs record the notices.
class Firm : public test::ScriptedFirm {
 public:
  // Writes a table for every alias except missing, even when no row names it, so a case fails for
  // want of a table only when it asks for that.
  explicit Firm(const std::vector<Row>& rows, const char* missing = "") {
    for (const char* alias : kAliases) {
      if (std::string(alias) == missing) continue;
      const std::vector<host::FieldSpec> fields = host::FieldSpecs(*host::FindCatalogTable(alias));
      std::vector<std::vector<Value>> values;
      for (const Row& row : rows) {
        if (std::string(row.alias) != alias) continue;
        // One value per catalogue field, all empty at first, so the order in which a builder lists
        // its fields does not matter.
        std::vector<Value> record(fields.size());
        for (const auto& [name, value] : row.fields) {
          size_t pos = 0;
          while (pos < fields.size() && fields[pos].name != name) ++pos;
          // A misspelt field name stops the test here; otherwise the field would silently stay
          // blank and the case would test something else.
          if (pos == fields.size()) throw host::HostError(std::string("no field ") + name);
          record[pos] = value;
        }
        values.push_back(std::move(record));
      }
      MakeFirmTable(alias, values);
    }
  }
};

// A key as its C(6) field holds it.
std::string K(const char* key) { return *key ? host::PadRight(key, 6) : ""; }

// The person expected at one place of the list. Keys are written short, as "E1", and Check pads
// them with K before comparing.
struct Want {
  const char* lpp_p;
  const char* lpp_u;
  // The holder numbers in the order they joined; lpp_u alone is the newest linked one, or the
  // first for a person that began as a holder.
  std::vector<const char*> tu;
  int il;
  bool ok;
  // Empty for a person who is not selected; such a person stays in the list but uses up no number.
  const char* nr;
};

// Cases fill this by position, so the order of the members matters. An empty cutoff selects
// everyone identified, and an empty first starts the numbers at 0001.
struct Case {
  const char* name;
  std::vector<Row> rows;
  Value cutoff;
  Value first;
  std::vector<Want> want;
  std::vector<std::string> notices;
};

std::string Duplicates(int n) { return kDuplicatesNotice + std::to_string(n); }
std::string Merged(int n) { return kMergedNotice + std::to_string(n); }

// Builds a fresh Firm for the case, so no table or notice carries over from the one before. A
// wrong list size ends only this call, since the assertion returns from Check, and the remaining
// cases still run.
void Check(const Case& c) {
  SCOPED_TRACE(c.name);
  Firm firm(c.rows);
  const host::ArrayRef list = USTAL_TABLICE_PRACOWNIKOW(c.cutoff, c.first);
  ASSERT_EQ(list->size(), c.want.size());
  for (size_t i = 0; i < list->size(); ++i) {
    SCOPED_TRACE("person " + std::to_string(i + 1));
    // Person wraps the record found in the list, which gives the checks below typed reads of its
    // members.
    const Person p((*list)[i].object());
    const Want& w = c.want[i];
    EXPECT_EQ(p.lpp_p(), K(w.lpp_p));
    EXPECT_EQ(p.lpp_u(), K(w.lpp_u));
    std::vector<std::string> tu;
    for (const char* t : w.tu) tu.push_back(K(t));
    EXPECT_EQ(p.tu(), tu);
    EXPECT_EQ(p.il(), w.il);
    EXPECT_EQ(p.ok(), w.ok);
    EXPECT_EQ(p.nr(), w.nr);
  }
  // The texts are compared as a list, so their order counts too: duplicates come before merged
  // persons.
  EXPECT_EQ(firm.dialogs().Texts("2"), c.notices);
  for (const host::AlarmBox& box : firm.dialogs().Boxes("2")) {
    EXPECT_EQ(box.icon, "I");
    EXPECT_EQ(box.width, 200);
  }
  EXPECT_TRUE(firm.dialogs().Texts("3").empty());
  // The selection has to close every table it opened.
  EXPECT_TRUE(firm.runtime().tables().Aliases().empty());
}

// Take "both notices": E1 and E2 share a PESEL, so the earlier, E1, gets il 1 and one duplicate is
// reported. U1 is linked to E1 and joins without a notice. U2 has no link, but E1 now has a holder
// number, so the equal PESEL merges U2 into E1, giving tu {U1, U2} and one merged person. E2 has
// the same PESEL but no holder number and is passed over. The duplicates notice counts persons,
// not pairs: three equal employees give il 2 and still 1.
TEST(SelectionTest, PersonsNumbersAndNotices) {
  const Case cases[] = {
      {"no arguments: everyone from 0001",
       {Emp("E1", kP1, "", "2001-01-31"), Holder("U1", "", kP2)},
       {},
       {},
       {{"E1", "", {}, 0, true, "0001"}, {"", "U1", {"U1"}, 0, true, "0002"}},
       {}},
      {"first number 101 skips the unselected",
       {Emp("E1", kP1), Emp("E2", kP2, "", "2021-05-31"), Emp("E3", kP3)},
       "202105",
       101,
       {{"E1", "", {}, 0, true, "0101"},
        {"E2", "", {}, 0, false, ""},
        {"E3", "", {}, 0, true, "0102"}},
       {}},
      {"leaving in the cut-off month: only a later payroll row selects",
       {Emp("E1", kP1, "", "2021-05-10"), Emp("E2", kP2, "", "2021-05-10"),
        Emp("E3", kP3, "", "2021-06-01"), Ph("E1", "202105"), Ph("E2", "202105"),
        Ph("E2", "202106")},
       "202105",
       {},
       {{"E1", "", {}, 0, false, ""},
        {"E2", "", {}, 0, true, "0001"},
        {"E3", "", {}, 0, true, "0002"}},
       {}},
      {"two equal employees: il 1 and one duplicate",
       {Emp("E1", kP1), Emp("E2", kP1)},
       {},
       {},
       {{"E1", "", {}, 1, true, "0001"}, {"E2", "", {}, 0, true, "0002"}},
       {Duplicates(1)}},
      {"three equal employees: il 2, still one duplicate",
       {Emp("E1", kP1), Emp("E2", kP1), Emp("E3", kP1)},
       {},
       {},
       {{"E1", "", {}, 2, true, "0001"},
        {"E2", "", {}, 0, true, "0002"},
        {"E3", "", {}, 0, true, "0003"}},
       {Duplicates(1)}},
      {"an unselected duplicate is not reported",
       {Emp("E1", kP1, "", "2020-01-31"), Emp("E2", kP1)},
       "202105",
       {},
       {{"E1", "", {}, 1, false, ""}, {"E2", "", {}, 0, true, "0001"}},
       {}},
      {"the earliest person matching on any identifier gets il",
       // E1 shares only the NIP with E3, E2 the PESEL: E1 comes first.
       {Emp("E1", "123", kN1), Emp("E2", kP2), Emp("E3", kP2, kN1)},
       {},
       {},
       {{"E1", "", {}, 1, true, "0001"},
        {"E2", "", {}, 0, true, "0002"},
        {"E3", "", {}, 0, true, "0003"}},
       {Duplicates(1)}},
      {"a holder linked to an employee joins him",
       {Emp("E1", kP1), Holder("U1", "E1", kP2)},
       "202105",
       {},
       {{"E1", "U1", {"U1"}, 0, true, "0001"}},
       {}},
      {"two holders linked to one employee: both numbers, the newest as lpp_u",
       {Emp("E1", kP1), Holder("U1", "E1", kP1), Holder("U2", "E1", kP1)},
       {},
       {},
       {{"E1", "U2", {"U1", "U2"}, 0, true, "0001"}},
       {}},
      {"a holder number met again joins its person once",
       {Holder("U1", "", kP1), Holder("U1", "", kP2)},
       {},
       {},
       {{"", "U1", {"U1"}, 0, true, "0001"}},
       {}},
      {"same PESEL as an employee without a holder: a person of his own",
       {Emp("E1", kP1), Holder("U1", "", kP1)},
       {},
       {},
       {{"E1", "", {}, 0, true, "0001"}, {"", "U1", {"U1"}, 0, true, "0002"}},
       {}},
      {"same PESEL as a person with a holder number: merged",
       {Emp("E1", kP1), Holder("U1", "E1", kP1), Holder("U2", "", kP1), Holder("U3", "", "", kN2)},
       {},
       {},
       {{"E1", "U1", {"U1", "U2"}, 0, true, "0001"}, {"", "U3", {"U3"}, 0, true, "0002"}},
       {Merged(1)}},
      {"a foreign identifier joins holders too",
       {Foreign("up", "U1", "UA", "AB123"), Foreign("up", "U2", "UA", "AB123"),
        Foreign("up", "U3", "UA", "AB124")},
       {},
       {},
       {{"", "U1", {"U1", "U2"}, 0, true, "0001"}, {"", "U3", {"U3"}, 0, true, "0002"}},
       {Merged(1)}},
      {"both notices, duplicates first",
       {Emp("E1", kP1), Emp("E2", kP1), Holder("U1", "E1", "", kN1), Holder("U2", "", kP1)},
       {},
       {},
       {{"E1", "U1", {"U1", "U2"}, 1, true, "0001"}, {"E2", "", {}, 0, true, "0002"}},
       {Duplicates(1), Merged(1)}},
      {"identifier test: valid NIP or a full foreign id; digits kept as they come",
       {Emp("E1", "12-34", kN1), Emp("E2", "12345678901"), Foreign("pp", "E3", "DE", "X1"),
        Foreign("pp", "E4", "", "X2"), Foreign("pp", "E5", "DE", "")},
       {},
       {},
       {{"E1", "", {}, 0, true, "0001"}, {"E3", "", {}, 0, true, "0002"}},
       {}},
      {"holders become active by payouts, month records, absences or contracts",
       {Holder("U1", "", kP1), Holder("U2", "", kP2), Holder("U3", "", kP3),
        Holder("U4", "", "", kN1), Holder("U5", "", "", kN2), Uw("U1", "202106"),
        Uw("U2", "202105"), Ug("U2", "202107"), Uz("U3", "202108"), Um("U4", "2030-01-31"),
        Um("U5", "2021-05-31")},
       "202105",
       {},
       {{"", "U1", {"U1"}, 0, true, "0001"},
        {"", "U2", {"U2"}, 0, true, "0002"},
        {"", "U3", {"U3"}, 0, true, "0003"},
        {"", "U4", {"U4"}, 0, true, "0004"},
        {"", "U5", {"U5"}, 0, false, ""}},
       {}},
      {"an open-ended contract selects before 220012 only",
       {Holder("U1", "", kP1), Um("U1", Value())},
       "220011",
       {},
       {{"", "U1", {"U1"}, 0, true, "0001"}},
       {}},
      {"an open-ended contract does not select from 220012 on",
       {Holder("U1", "", kP1), Um("U1", Value())},
       "220012",
       {},
       {{"", "U1", {"U1"}, 0, false, ""}},
       {}},
      {"an employee with civil contracts is active by a payout of any holder number",
       {Emp("E1", kP1, "", "2020-01-31"), Holder("U1", "E1", kP1), Holder("U2", "", kP1),
        Uw("U2", "202201")},
       "202105",
       {},
       {{"E1", "U1", {"U1", "U2"}, 0, true, "0001"}},
       {Merged(1)}},
      {"past 9999 the number widens",
       {Emp("E1", kP1), Emp("E2", kP2)},
       {},
       9999,
       {{"E1", "", {}, 0, true, "9999"}, {"E2", "", {}, 0, true, "10000"}},
       {}},
      {"nobody identified: an empty list", {Emp("E1", ""), Holder("U1", "", "1")}, {}, {}, {}, {}},
  };
  for (const Case& c : cases) Check(c);
}

// U1 is listed before E2 here, yet E2 is found at index 1 and U1 at index 2, because employees
// come before holders whatever the order of the rows.
TEST(SelectionTest, NamesIdentifiersAndTinAreStoredAsExported) {
  Firm firm({Emp("E1", kP1, "526-000-12-52"), Foreign("up", "U1", "UA", "AB123"),
             Emp("E2", "12-34 5", kN2)});
  const host::ArrayRef list = USTAL_TABLICE_PRACOWNIKOW();
  ASSERT_EQ(list->size(), 3u);
  // "12-34 5" loses its hyphen and blank and is stored although it is no valid PESEL; E2 is in the
  // list thanks to the NIP.
  EXPECT_EQ(Person((*list)[1].object()).pesel(), "12345");
  const Person e((*list)[0].object());
  // The expected text is made with PL_1 from the name padded to the field's width, as the table
  // returns it.
  EXPECT_EQ(e.nazwisko(), host::PL_1(host::PadRight("NOWAK", 30)));
  EXPECT_EQ(e.imie(), host::PL_1(host::PadRight("JAN", 20)));
  EXPECT_EQ(e.pesel(), kP1);
  // The table holds 526-000-12-52; the hyphens are dropped on the way.
  EXPECT_EQ(e.nip(), kN1);
  EXPECT_EQ(e.tin(), "");
  const Person u((*list)[2].object());
  EXPECT_EQ(u.nazwisko(), "Kowalska-Nowak");
  // rodz_id C(1) + kraj_id C(2) + nr_id C(20), cut to 20.
  EXPECT_EQ(u.tin(), host::PadRight("PUAAB123", 20));
  EXPECT_EQ(u.pesel(), "");
  // The selection leaves do_kiedy at the value a new record starts with.
  EXPECT_EQ(u.Member("do_kiedy").date(), host::Date::FromYmd(1900, 12, 31));
}

// The records share their memory; one kept alone must outlive the rest.
TEST(SelectionTest, APersonKeptAfterTheListIsDroppedKeepsHisMembers) {
  // U1 joins E1 by its link although the PESELs differ, and U2 matches nobody, so the list has two
  // persons.
  Firm firm({Emp("E1", kP1), Holder("U1", "E1", kP2), Holder("U2", "", kP3)});
  // Both references are declared outside the block so that they outlive the list: one keeps a
  // whole record, the other only the array of a record otherwise let go.
  host::ObjectRef kept;
  host::ArrayRef tu;
  {
    const host::ArrayRef list = USTAL_TABLICE_PRACOWNIKOW();
    ASSERT_EQ(list->size(), 2u);
    kept = (*list)[0].object();
    tu = (*list)[1].object()->FindMember("tu")->array();
  }
  const Person p(kept);
  EXPECT_EQ(p.pesel(), kP1);
  EXPECT_EQ(p.tu(), std::vector<std::string>{K("U1")});
  // Adding an item checks that the kept array can still grow, not just be read, after the list is
  // gone.
  p.Member("tu").array()->push_back(Value("X"));
  EXPECT_EQ(p.tu().size(), 2u);
  // The array from the other person still holds its own number and did not get the "X".
  EXPECT_EQ(*tu, host::Array{Value(K("U2"))});
}

TEST(SelectionTest, AMissingTableEndsWithAnErrorAndLeavesNothingOpen) {
  // Whichever of the two is absent, tables opened before the failure have to be closed again,
  // which the empty alias list shows.
  for (const char* missing : {"up", "uz"}) {
    SCOPED_TRACE(missing);
    Firm firm({Emp("E1", kP1), Holder("U1", "", kP2)}, missing);
    EXPECT_THROW(USTAL_TABLICE_PRACOWNIKOW("202105"), host::HostError);
    EXPECT_TRUE(firm.runtime().tables().Aliases().empty());
  }
}

}  // namespace
}  // namespace zyl::selection
