// EKSPORT_DUNO through the module's adapter, on the recording office: the
// saves, the interruption, the progress display and every early end.
#include "duno/eksport_duno.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/tool_runner.h"
#include "host/runtime/module.h"
#include "host/testing/office_recording.h"
#include "support/firm_records.h"
#include "support/office_fixture.h"
#include "support/scripted_firm.h"
#include "support/test_files.h"
#include "support/xls_write.h"

// Declared at global scope with C linkage to match the symbol the module exports; inside the
// namespace with C++ linkage it would name another function and fail to link.
extern "C" const zyl::host::ModuleDescriptor* zyl_module_entry(int reason);

namespace zyl::duno {
namespace {

using host::Date;
using host::DialogEvent;
using host::Value;
using test::Record;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// A real BIFF8 file, made once: the spreadsheet class checks what a file
// holds before the office loads it.
const std::string& XlsBytes() {
  // The static is filled on the first call and reused by later ones, so the slow writing of a
  // workbook happens once. The bytes are read into memory before the temporary folder goes out of
  // scope.
  static const std::string bytes = [] {
    test::TempDir dir;
    const std::string path = dir.File("pusty.xls");
    EXPECT_EQ(test::WriteWorkbook(path, {{"Arkusz1", {}}}), "");
    return test::ReadBytes(path);
  }();
  return bytes;
}

// One line of the persons list. An empty pesel means that no cell is written at all, not a cell
// with empty text.
struct PersonRow {
  double nr;
  std::string nazwisko, imie, pesel;
};

// A firm, its DUNO folder on drive a: (the default "a:\3\") and the two
// workbooks as the recording office holds them.
class DunoRun {
 public:
  // folder_ is built from firm_, which works because firm_ is declared before it; members are
  // initialised in order of declaration. Mapping drive a: to this folder's parent makes "a:\3\"
  // lead here.
  DunoRun() : folder_(firm_.root() + "/a/3/") {
    std::filesystem::create_directories(folder_);
    firm_.runtime().settings().drives()["a"] = firm_.root() + "/a";
    test::WriteFirm(firm_.firm(), {});
  }

  void Persons(const std::vector<PersonRow>& rows) {
    // The workbook exists twice: as bytes on disk, for checks made on the file itself, and as
    // cells in the recording office under the same path. A test that needs a missing file can
    // therefore just remove the one on disk.
    test::WriteBytes(osoby(), XlsBytes());
    host::RecordedDocument doc;
    doc.sheets.push_back({"Osoby", {}, {}, {}});
    auto& cells = doc.sheets[0].cells;
    cells[{1, 1}] = Value("Lista osób");
    for (size_t i = 0; i < rows.size(); ++i) {
      // The list starts in row 3, below the title and the header row, so person i, counted from 0,
      // stands in row i + 3.
      const int row = static_cast<int>(i) + 3;
      cells[{row, 2}] = Value(rows[i].nr);
      cells[{row, 4}] = Value(rows[i].nazwisko);
      cells[{row, 5}] = Value(rows[i].imie);
      if (!rows[i].pesel.empty()) cells[{row, 7}] = Value(rows[i].pesel);
    }
    office_.recording().files[osoby()] = doc;
  }

  void Payroll() {
    // Four bytes are enough here: they are the signature that opens a zip file, which an xlsx is.
    // The cells come from the recorded document, and an unchanged file is easy to recognise by
    // these bytes.
    test::WriteBytes(dane(), std::string("PK\x03\x04", 4));
    host::RecordedDocument doc;
    doc.sheets.push_back({"Dane", {}, {}, {}});
    doc.sheets[0].cells[{14, 1}] = Value("Identyfikator");
    office_.recording().files[dane()] = doc;
  }

  void Table(const char* alias, const std::vector<Record>& records) {
    test::WriteFirmTable(firm_.firm(), alias, records);
  }

  // One employee, one payroll record a month for months months from 202109,
  // and two months before it.
  void EmployeeWithMonths(int months) {
    Persons({{1, "Kowalski", "Jan", "85010112345"}});
    Payroll();
    Table("pp", {{{"lpp", "000001"}, {"p6", "85010112345"}, {"p12", Date::FromYmd(1985, 1, 1)}}});
    std::vector<Record> ph;
    // Month m is counted from September 2021: m = -2 gives 202107, m = 0 gives 202109 and m = 4
    // gives 202201. Starting at -2 keeps 8 + m positive, so the division and the remainder stay
    // correct.
    for (int m = -2; m < months; ++m) {
      const int year = 2021 + (8 + m) / 12;
      const int month = (8 + m) % 12 + 1;
      char zmc[8];
      snprintf(zmc, sizeof zmc, "%04d%02d", year, month);
      ph.push_back({{"lpp_p", "000001"},
                    {"zmc", zmc},
                    {"dataw", Date::FromYmd(year, month, 10)},
                    {"p8", 1000.0 + m}});
    }
    Table("ph", ph);
  }

  // Looks the tool up by name in the module's own table and runs it through the application's
  // runner, so the result is the exit status: 0 when finished, 1 after an interrupt, 2 after an
  // error in the tests below.
  int Run() {
    const host::ModuleDescriptor* module = zyl_module_entry(host::kModuleLoad);
    const host::ModuleProcedure* tool = nullptr;
    for (size_t i = 0; i < module->tool_count; ++i) {
      if (std::string(module->tools[i].name) == "EKSPORT_DUNO") tool = &module->tools[i];
    }
    EXPECT_NE(tool, nullptr);
    // A plain return is used because ASSERT macros need a function returning void; without it the
    // next line would follow a null pointer.
    if (tool == nullptr) return -1;
    EXPECT_STREQ(tool->short_name, "duno");
    return app::RunToolForExit(firm_.runtime(), [&] { return tool->procedure({}); });
  }

  // The stored cells of a workbook after the run.
  std::map<std::pair<int, int>, Value> Stored(const std::string& path) {
    return host::ReadStored(path).sheets.at(0).cells;
  }
  // The rows the writes before each store of the payroll workbook reached.
  std::vector<int> RowsAtEachSave() {
    // Replays the office's call log. It learns the document's number when dane.xlsx is opened,
    // keeps the highest row written so far, and notes that row at each store, so the result shows
    // both how often and how far along the export saved.
    std::vector<int> out;
    int doc = 0, last = 0;
    for (const std::string& call : office_.recording().calls) {
      if (call.starts_with("open ") && call.ends_with("dane.xlsx")) doc = std::stoi(call.substr(5));
      // The blank after the number matters: without it, document 1 would also match the calls of
      // document 10.
      const std::string prefix = "write " + std::to_string(doc) + " ";
      if (doc != 0 && call.starts_with(prefix)) {
        // Takes the end of the written range, after the last colon, and skips its column letters:
        // an end of "AH19" gives 19.
        const std::string rect = call.substr(call.rfind(':') + 1);
        last = std::max(last, std::stoi(rect.substr(rect.find_first_of("0123456789"))));
      }
      if (doc != 0 && call.starts_with("store " + std::to_string(doc) + " ")) out.push_back(last);
    }
    return out;
  }
  std::vector<std::string> Labels() {
    std::vector<std::string> out;
    // Steps without a text are left out, so the count of labels is not the count of steps.
    for (const DialogEvent& e : firm_.dialogs().Of(DialogEvent::Type::kProgressStep)) {
      if (!e.text.empty()) out.push_back(e.text);
    }
    return out;
  }
  std::vector<std::pair<int, std::string>> Starts() {
    std::vector<std::pair<int, std::string>> out;
    for (const DialogEvent& e : firm_.dialogs().Of(DialogEvent::Type::kProgressStart)) {
      out.emplace_back(e.number, e.text);
    }
    return out;
  }
  // Files of the DUNO folder.
  std::vector<std::string> Folder() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder_)) {
      names.push_back(e.path().filename().string());
    }
    // The directory iterator gives names in no set order, so they are sorted before they are
    // compared with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string osoby() const { return folder_ + "osoby.xls"; }
  std::string dane() const { return folder_ + "dane.xlsx"; }

  test::ScriptedFirm firm_;
  std::string folder_;
  test::RecordingOffice office_;
};

constexpr const char* kFinal = "Eksport danych zakończony powodzeniem!";

TEST(EksportDunoTest, SavesAfterRows19And39AndAtTheEndWithTheProgressTexts) {
  DunoRun run;
  run.EmployeeWithMonths(30);
  const auto tables = test::Snapshot(run.firm_.firm());
  EXPECT_EQ(run.Run(), 0);
  // Thirty months fill rows 15 to 44. The first save comes after 5 rows, the next after 20 more,
  // and the last covers the 5 that remain.
  EXPECT_EQ(run.RowsAtEachSave(), (std::vector<int>{19, 39, 44}));
  const auto cells = run.Stored(run.dane());
  EXPECT_EQ(cells.at({15, 7}), Value(1000.0));
  // Row 44 holds month index 29, hence 1029. Together with 1000 in row 15 this shows that the two
  // earlier months were skipped, not written first.
  EXPECT_EQ(cells.at({44, 7}), Value(1029.0));
  EXPECT_FALSE(cells.contains({45, 1}));
  EXPECT_EQ(cells.at({14, 1}), Value("Identyfikator"));
  // pp and up: 1 record each (up is empty here).
  EXPECT_THAT(run.Starts(), ElementsAre(std::pair(125, std::string("Czytanie pracownikow")),
                                        std::pair(1, std::string("Dopasowanie pracownikow")),
                                        std::pair(12, std::string("Zapis danych płacowych"))));
  const std::vector<std::string> labels = run.Labels();
  ASSERT_EQ(labels.size(), 30u);
  EXPECT_EQ(labels.front(), "(15)    Zapis danych..");
  EXPECT_EQ(labels.back(), "(44)    Zapis danych..");
  EXPECT_THAT(run.firm_.dialogs().Texts("2"), ElementsAre(kFinal));
  EXPECT_FALSE(run.firm_.dialogs().progress_open());
  EXPECT_EQ(test::Snapshot(run.firm_.firm()), tables);
  EXPECT_THAT(run.Folder(), ElementsAre("dane.xlsx", "osoby.xls"));
}

TEST(EksportDunoTest, AnInterruptKeepsTheRowsBeforeItAndEndsAsUsual) {
  DunoRun run;
  run.EmployeeWithMonths(10);
  // The interrupt comes at the third progress step. Its label is already shown, but row 17 is not
  // written: three labels, two rows. The two rows are still saved and the usual final box appears;
  // the exit status 1 is what sets this end apart.
  run.firm_.dialogs().InterruptAt(3);
  EXPECT_EQ(run.Run(), 1);
  const auto cells = run.Stored(run.dane());
  EXPECT_TRUE(cells.contains({15, 1}));
  EXPECT_TRUE(cells.contains({16, 1}));
  EXPECT_FALSE(cells.contains({17, 1}));
  EXPECT_EQ(run.RowsAtEachSave(), (std::vector<int>{16}));
  EXPECT_EQ(run.Labels().size(), 3u);
  EXPECT_THAT(run.firm_.dialogs().Texts("2"), ElementsAre(kFinal));
  EXPECT_THAT(run.firm_.dialogs().Texts("3"), IsEmpty());
  EXPECT_FALSE(run.firm_.dialogs().progress_open());
}

TEST(EksportDunoTest, AnEmptyListStillWalksBothRegistersAndEndsWithTheFinalBox) {
  DunoRun run;
  run.Persons({});
  run.Payroll();
  // Two employees and one holder give the 3 steps of the matching display. With nobody on the list
  // no employee record is matched, so the payroll display starts with 0.
  run.Table("pp", {{{"lpp", "000001"}, {"p6", "85010112345"}}, {{"lpp", "000002"}}});
  run.Table("up", {{{"lpp", "000101"}, {"p10", "85010112345"}}});
  EXPECT_EQ(run.Run(), 0);
  EXPECT_THAT(run.Starts(), ElementsAre(std::pair(125, std::string("Czytanie pracownikow")),
                                        std::pair(3, std::string("Dopasowanie pracownikow")),
                                        std::pair(0, std::string("Zapis danych płacowych"))));
  // Only the list's end was read; nothing written into either workbook.
  EXPECT_THAT(run.office_.recording().Calls("write"), IsEmpty());
  // Both workbooks are stored even though no cell was written.
  EXPECT_EQ(run.office_.recording().Calls("store").size(), 2u);
  EXPECT_THAT(run.firm_.dialogs().Texts("2"), ElementsAre(kFinal));
}

TEST(EksportDunoTest, ManyUnmatchedPersonsAreAllNamed) {
  DunoRun run;
  std::vector<PersonRow> rows;
  std::string names;
  for (int i = 1; i <= 400; ++i) {
    // All 400 share one PESEL and the registers have no match for it, so each is unmatched. The
    // expected message grows in the same order, which would expose a shortened list; the last mark
    // stands in row 400 + 2.
    rows.push_back({static_cast<double>(i), "Nazwisko" + std::to_string(i), "Imię", "000"});
    names += "Nazwisko" + std::to_string(i) + " Imię;";
  }
  run.Persons(rows);
  run.Payroll();
  EXPECT_EQ(run.Run(), 0);
  EXPECT_THAT(run.firm_.dialogs().Texts("2"),
              ElementsAre("Ilość niedopasowanych pracowników=400;np." + names, kFinal));
  const auto cells = run.Stored(run.osoby());
  EXPECT_EQ(cells.at({402, 8}), Value("Brak pracownika w Zyl"));
}

TEST(EksportDunoTest, EveryEarlyEndHasItsExitStatusAndLeavesItsFiles) {
  // setup spoils one thing in an otherwise complete run, error is a part of the message expected,
  // and check looks at how far the run got before it stopped.
  struct Case {
    const char* what;
    std::function<void(DunoRun&)> setup;
    const char* error;  // in the one error box
    std::function<void(DunoRun&)> check;
  };
  const std::string persons_before = XlsBytes();
  const Case cases[] = {
      {"no office", [](DunoRun& r) { r.office_.recording().fail_start = true; }, "office_program",
       [](DunoRun& r) { EXPECT_THAT(r.office_.recording().calls, IsEmpty()); }},
      {"osoby.xls missing", [](DunoRun& r) { std::filesystem::remove(r.osoby()); }, "osoby.xls",
       [](DunoRun& r) {
         EXPECT_THAT(r.office_.recording().Calls("open"), IsEmpty());
         EXPECT_EQ(test::ReadBytes(r.dane()), std::string("PK\x03\x04", 4));
       }},
      {"dane.xlsx missing", [](DunoRun& r) { std::filesystem::remove(r.dane()); }, "dane.xlsx",
       [](DunoRun& r) {
         // The matching is finished and saved before the missing payroll workbook stops the run,
         // so the mark in osoby.xls stays.
         EXPECT_EQ(r.Stored(r.osoby()).at({3, 8}), Value("Brak pracownika w Zyl"));
       }},
      {"no firm chosen", [](DunoRun& r) { r.firm_.runtime().settings().Qsys(1) = ""; },
       "Nie wybrano firmy",
       [&](DunoRun& r) { EXPECT_EQ(test::ReadBytes(r.osoby()), persons_before); }},
      {"drive not mapped",
       [](DunoRun& r) { r.firm_.runtime().settings().tools()["duno_folder"] = "q:\\3\\"; },
       "Nieznany dysk Q", [](DunoRun& r) { EXPECT_THAT(r.office_.recording().calls, IsEmpty()); }},
      {"a damaged p_h.dbf",
       [](DunoRun& r) { test::WriteBytes(r.firm_.firm() + "p_h.dbf", "\x03 zepsuty plik"); },
       "p_h.dbf",
       [](DunoRun& r) { EXPECT_EQ(test::ReadBytes(r.dane()), std::string("PK\x03\x04", 4)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DunoRun run;
    run.Persons({{1, "Nowak", "Anna", "99999999999"}});
    run.Payroll();
    c.setup(run);
    // The snapshot follows setup, since one case damages a table itself; taken earlier, it would
    // report that damage as a change made by the export.
    const auto tables = test::Snapshot(run.firm_.firm());
    EXPECT_EQ(run.Run(), 2);
    const std::vector<std::string> errors = run.firm_.dialogs().Texts("3");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr(c.error));
    // Only the final box is ruled out. The box about unmatched persons may have appeared before
    // the error, as the one person listed is in neither register.
    EXPECT_THAT(run.firm_.dialogs().Texts("2"), Not(Contains(kFinal)));
    c.check(run);
    EXPECT_EQ(test::Snapshot(run.firm_.firm()), tables);
    // Names are checked one by one because some cases removed a workbook; the point is that no
    // temporary file stays behind.
    for (const std::string& name : run.Folder()) {
      EXPECT_TRUE(name == "osoby.xls" || name == "dane.xlsx") << name;
    }
  }
}

}  // namespace
}  // namespace zyl::duno
