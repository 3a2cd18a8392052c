#include "enova/historia_etatu_xml.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "enova/enova_files.h"
#include "enova/enova_xml.h"
#include "enova/sheet_frame.h"
#include "host/base/near_zero.h"
#include "host/lib/audit_crc.h"
#include "host/lib/catalog.h"
#include "host/lib/dates.h"
#include "host/lib/files.h"
#include "host/lib/kvo_xml.h"
#include "host/lib/texts.h"
#include "host/runtime/pause.h"
#include "host/runtime/qsys.h"
#include "host/table/key_walk.h"
#include "selection/alias_closer.h"
#include "selection/kvo_prc.h"

namespace zyl::enova {
namespace {

constexpr XmlFileSpec kHistoryFile = {WorkFileOf(Delivery::kHistoryXml), "Etaty", true, true};

// One state of an employee's contract, as read from its pa record.
struct HistoryRow {
  host::Date update;  // p42
  host::Date start;   // p5
  host::Date end;     // p6, empty while open-ended
  std::string working_time;
  std::string checksum;  // of the fields that make a state differ from another
  uint32_t recno;
};

std::string Field(const host::Table& table, const char* name) {
  return host::Trim(table.Text(name));
}

bool MonthlyRate(const host::Table& pa) { return Field(pa, "p26") == "1"; }

constexpr struct {
  const char* p48;
  const char* kind;
} kContractKinds[] = {
    {"1", "NaCzasNieOkreślony"},
    {"2", "NaCzasOkreślony"},
    {"4", "NaOkresPróbny"},
};

constexpr const char* kReliefMultipliers[] = {"0", "1", "2"};

std::string DashedDate(host::Date date) { return host::DTOPP(date, "-"); }

using LineValue = std::optional<std::string>;

// A field line of an Etat element: its name and its value from the state's
// row, its pa record (current) and the employee's pp record; no value, no
// line.
struct FieldLine {
  const char* name;
  LineValue (*value)(const HistoryRow& row, const host::Table& pa, const host::Table& pp);
};

const FieldLine kFieldLines[] = {
    {"Etat.Okres",
     [](const HistoryRow& row, const host::Table&, const host::Table&) -> LineValue {
       return DashedDate(row.start) + ".." + DashedDate(row.end);
     }},
    {"Etat.Wydzial",
     [](const HistoryRow&, const host::Table&, const host::Table&) -> LineValue {
       return "Kod=FIRMA";
     }},
    {"Etat.Stanowisko",
     [](const HistoryRow&, const host::Table& pa, const host::Table&) -> LineValue {
       const std::string title = Field(pa, "p17");
       return title.empty() ? "Brak" : title;
     }},
    {"Etat.Zaszeregowanie.Wymiar",
     [](const HistoryRow& row, const host::Table&, const host::Table&) -> LineValue {
       return row.working_time;
     }},
    // Written whole with two decimals however wide: a fixed width would cut
    // the amount.
    {"Etat.Zaszeregowanie.Stawka",
     [](const HistoryRow&, const host::Table& pa, const host::Table&) -> LineValue {
       return host::SL(pa.Number(MonthlyRate(pa) ? "p14" : "p15"), 2);
     }},
    {"Etat.Zaszeregowanie.RodzajStawki",
     [](const HistoryRow&, const host::Table& pa, const host::Table&) -> LineValue {
       return MonthlyRate(pa) ? "Miesieczna" : "Godzinowa";
     }},
    {"Etat.TypUmowy",
     [](const HistoryRow&, const host::Table& pa, const host::Table&) -> LineValue {
       const std::string code = Field(pa, "p48");
       for (const auto& k : kContractKinds) {
         if (code == k.p48) return k.kind;
       }
       return "";
     }},
    {"Etat.KodWykonywanegoZawodu",
     [](const HistoryRow&, const host::Table&, const host::Table& pp) -> LineValue {
       const std::string code = Field(pp, "p51");
       if (code.empty()) return std::nullopt;
       return code;
     }},
    {"Podatki.UlgaMnoznik",
     [](const HistoryRow&, const host::Table& pa, const host::Table&) -> LineValue {
       const std::string code = Field(pa, "p7");
       for (const char* m : kReliefMultipliers) {
         if (code == m) return code;
       }
       return "1";
     }},
    {"Podatki.TypProgow",
     [](const HistoryRow&, const host::Table&, const host::Table& pp) -> LineValue {
       const double share = pp.Number("p35");
       if (Field(pp, "p34") == "D" && host::IsSet(share) && share < 20)
         return "WspolneOpodatkowanie";
       return std::nullopt;
     }},
};

enum class PpkKind { kEnrolment, kResignation, kOther };

PpkKind KindOf(const host::Table& ppkd) {
  const std::string typ = Field(ppkd, "typ");
  if (typ == "E") return PpkKind::kEnrolment;
  if (typ == "C") return PpkKind::kResignation;
  return PpkKind::kOther;
}

// Writes the file for the person list; one object per run.
class HistoryWriter {
 public:
  HistoryWriter(XmlFileFrame& frame, host::Table& pp, host::Table& pa, host::Table& ph,
                host::Table& ppkd)
      : frame_(frame), xml_(frame.xml()), pp_(pp), pa_(pa), ph_(ph), ppkd_(ppkd) {}

  void WriteEmployee(const selection::Person& person);

 private:
  std::vector<HistoryRow> ReadRows(const std::string& lpp);
  void WriteMain(const HistoryRow& row);
  void WriteExtras(const std::vector<HistoryRow>& rows);
  // Writes the element's opening, field lines and contribution base; pa
  // must stand on row's record.
  void BeginElement(const HistoryRow& row, host::Date when);
  void EndElement();
  void WriteContributionBase();
  void WriteDocumentLines(PpkKind kind, host::Date date);
  void Line(std::string_view name, std::string_view value);

  XmlFileFrame& frame_;
  host::KVO_XML& xml_;
  host::Table& pp_;
  host::Table& pa_;
  host::Table& ph_;
  host::Table& ppkd_;
  // The employee's.
  std::string lpp_;
  std::string nr_;
  std::vector<uint32_t> used_months_;  // ph records already carried over
  std::string line_;                   // the field line being made
};

void HistoryWriter::Line(std::string_view name, std::string_view value) {
  line_.assign("<Pole Name=\"");
  AppendXmlAttributeText(name, &line_);
  line_.append("\" Value=\"");
  AppendXmlAttributeText(value, &line_);
  line_.append("\" />");
  xml_.writeln(line_);
}

std::vector<HistoryRow> HistoryWriter::ReadRows(const std::string& lpp) {
  std::vector<HistoryRow> rows;
  static constexpr const char* kNames[] = {"lpp_p", "p5",  "p6",  "p18", "p19", "p48",
                                           "p17",   "p14", "p15", "p16", "p42"};
  int f[std::size(kNames)];
  for (size_t i = 0; i < std::size(kNames); ++i) f[i] = pa_.RequireField(kNames[i]);
  for (host::KeyWalk walk(pa_, f[0], lpp); walk.Valid(); walk.Next()) {
    const host::Date start = pa_.DateOf(f[1]);
    const host::Date end = pa_.DateOf(f[2]);
    const double numerator = pa_.Number(f[3]);
    const double denominator = pa_.Number(f[4]);
    // The update date, p7, p26 and rmc stay out: states that differ only in
    // them count as one.
    const host::Array state = {pa_.Text(f[5]),
                               start,
                               end,
                               host::OCZYSC_STRINGA(pa_.Text(f[6]), true),
                               numerator,
                               denominator,
                               pa_.Number(f[7]),
                               pa_.Number(f[8]),
                               pa_.Number(f[9])};
    rows.push_back({pa_.DateOf(f[10]), start, end, host::NRD_NRM(numerator, denominator),
                    host::AUDIT_CRC(state), pa_.RecNo()});
  }
  // "ppp" runs newest first; a stable sort keeps the rows of one update date
  // in that order.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const HistoryRow& a, const HistoryRow& b) { return a.update < b.update; });
  // Only neighbours collapse: of a run of equal states the first stays.
  std::vector<HistoryRow> kept;
  for (HistoryRow& row : rows) {
    if (kept.empty() || kept.back().checksum != row.checksum) kept.push_back(std::move(row));
  }
  return kept;
}

void HistoryWriter::WriteEmployee(const selection::Person& person) {
  lpp_ = person.lpp_p();
  nr_ = person.nr();
  used_months_.clear();
  // An employee missing from pp reads as blank fields.
  host::SeekWhole(pp_, "lpp", lpp_);
  const std::vector<HistoryRow> rows = ReadRows(lpp_);
  for (const HistoryRow& row : rows) WriteMain(row);
  WriteExtras(rows);
}

void HistoryWriter::BeginElement(const HistoryRow& row, host::Date when) {
  xml_.write_tag("<Etat>");
  xml_.write_value("Pracownik", nr_, "!");
  xml_.write_value("DataAktualizacji", when, "d");
  xml_.write_value("Aktualizuj", true);
  xml_.write_tag("<Pola>");
  for (const FieldLine& line : kFieldLines) {
    if (const LineValue value = line.value(row, pa_, pp_)) Line(line.name, *value);
  }
  WriteContributionBase();
}

void HistoryWriter::EndElement() {
  xml_.write_tag("</Pola>");
  xml_.write_tag("</Etat>");
  frame_.Count();
}

void HistoryWriter::WriteContributionBase() {
  const std::string from = host::TrimRight(pa_.Text("rmc"));
  for (host::KeyWalk walk(ph_, "lpp_p", lpp_); walk.Valid(); walk.Next()) {
    const std::string wmc = host::TrimRight(ph_.Text("wmc"));
    const double base = ph_.Number("p25");
    const uint32_t recno = ph_.RecNo();
    if (wmc < from || !host::IsSet(base)) continue;
    if (std::find(used_months_.begin(), used_months_.end(), recno) != used_months_.end()) continue;
    used_months_.push_back(recno);
    Line("PrzekrPodstSkladek.Przekazal", "ZUS");
    Line("PrzekrPodstSkladek.Data", host::D2ENOVA(host::FIRST_DAY(wmc)));
    // Whole, with two decimals, however wide.
    Line("PrzekrPodstSkladek.Kwota", host::SL(base, 2));
    Line("PrzekrPodstSkladek.TypKwoty", "PodstawaSkladki");
    return;
  }
}

void HistoryWriter::WriteDocumentLines(PpkKind kind, host::Date date) {
  if (kind == PpkKind::kEnrolment) {
    Line("OdpisPPK.DataZgloszenia", host::D2ENOVA(date));
    Line("OdpisPPK.RodzajZgloszenia", "Dobrowolne");
  } else if (kind == PpkKind::kResignation) {
    Line("OdpisPPK.DataRezygnacji", host::D2ENOVA(date));
  }
}

void HistoryWriter::WriteMain(const HistoryRow& row) {
  pa_.Goto(row.recno);
  BeginElement(row, row.update);
  const std::string id = Field(pp_, "id_ppk");
  bool wrote_ppk = false;
  for (host::KeyWalk walk(ppkd_, "lpp_p", lpp_); walk.Valid(); walk.Next()) {
    const host::Date date = ppkd_.DateOf("data");
    const PpkKind kind = KindOf(ppkd_);
    if (date <= row.update && kind != PpkKind::kOther) {
      WriteDocumentLines(kind, date);
      wrote_ppk = true;
    }
    // Repeated after every later document once a PPK line stands in the
    // element, as the import reads it.
    if (wrote_ppk) Line("OdpisPPK.Identyfikator", id);
  }
  EndElement();
}

void HistoryWriter::WriteExtras(const std::vector<HistoryRow>& rows) {
  // Without a state there is nothing for a document's element to carry.
  if (rows.empty()) return;
  for (host::KeyWalk walk(ppkd_, "lpp_p", lpp_); walk.Valid(); walk.Next()) {
    const PpkKind kind = KindOf(ppkd_);
    if (kind == PpkKind::kOther) continue;
    const host::Date date = ppkd_.DateOf("data");
    const auto on_date = [date](const HistoryRow& row) { return row.update == date; };
    if (std::any_of(rows.begin(), rows.end(), on_date)) continue;  // its main element carries it
    // The state in force on the document's date: the last row before the
    // first later one; the first row when all are later, the last when none.
    const auto later = std::find_if(rows.begin(), rows.end(),
                                    [date](const HistoryRow& row) { return row.update > date; });
    const HistoryRow& row = later == rows.end()     ? rows.back()
                            : later == rows.begin() ? rows.front()
                                                    : *(later - 1);
    pa_.Goto(row.recno);
    // The walk over ppkd is not moved by the element: it reads other tables.
    BeginElement(row, date);
    WriteDocumentLines(kind, date);
    Line("OdpisPPK.Identyfikator", Field(pp_, "id_ppk"));
    EndElement();
  }
}

}  // namespace

std::string MAKE_ENOVA_HISTORIA_ETATU_XML(const host::Array& persons) {
  XmlFileFrame frame(kHistoryFile);

  selection::AliasCloser close_pp("pp"), close_pa("pa"), close_ph("ph"), close_ppkd("ppkd");
  host::Table& pp = host::OPEN_P();
  pp.SetOrder("lpp");
  host::Table& pa = host::OPEN_PA();
  pa.SetOrder("ppp");
  host::Table& ppkd = host::OTWORZ(host::FirmFolder(), "ppk_dok.dbf", "ppkd", "lpp_p");
  host::Table& ph = host::OTWORZ(host::FirmFolder(), "p_h.dbf", "ph", "ppw");

  HistoryWriter writer(frame, pp, pa, ph, ppkd);
  for (const host::Value& item : persons) {
    const selection::Person person(item.object());
    if (!SheetTakesPerson(person, true)) continue;
    writer.WriteEmployee(person);
  }
  return frame.Finish();
}

}  // namespace zyl::enova
