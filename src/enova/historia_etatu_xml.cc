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

// A field the file reads, its position looked up at its first read: the
// records of a run are many, its fields few. (A field the table lacks is
// the same error there as a read by name.)
class FieldAt {
 public:
  FieldAt(const host::Table& table, const char* name) : table_(table), name_(name) {}
  int pos() const {
    if (pos_ == 0) pos_ = table_.RequireField(name_);
    return pos_;
  }
  std::string Text() const { return table_.Text(pos()); }
  std::string Trimmed() const { return host::Trim(Text()); }
  double Number() const { return table_.Number(pos()); }
  host::Date Date() const { return table_.DateOf(pos()); }

 private:
  const host::Table& table_;
  const char* name_;
  mutable int pos_ = 0;
};

// The fields of pa, pp, ph and ppkd that the file reads.
struct Fields {
  Fields(const host::Table& pa, const host::Table& pp, const host::Table& ph,
         const host::Table& ppkd)
      : pa_lpp_p(pa, "lpp_p"),
        p5(pa, "p5"),
        p6(pa, "p6"),
        p7(pa, "p7"),
        p14(pa, "p14"),
        p15(pa, "p15"),
        p16(pa, "p16"),
        p17(pa, "p17"),
        p18(pa, "p18"),
        p19(pa, "p19"),
        p26(pa, "p26"),
        p42(pa, "p42"),
        p48(pa, "p48"),
        rmc(pa, "rmc"),
        pp_lpp(pp, "lpp"),
        p34(pp, "p34"),
        p35(pp, "p35"),
        p51(pp, "p51"),
        id_ppk(pp, "id_ppk"),
        ph_lpp_p(ph, "lpp_p"),
        wmc(ph, "wmc"),
        p25(ph, "p25"),
        ppkd_lpp_p(ppkd, "lpp_p"),
        data(ppkd, "data"),
        typ(ppkd, "typ") {}
  FieldAt pa_lpp_p, p5, p6, p7, p14, p15, p16, p17, p18, p19, p26, p42, p48, rmc;
  FieldAt pp_lpp, p34, p35, p51, id_ppk;
  FieldAt ph_lpp_p, wmc, p25;
  FieldAt ppkd_lpp_p, data, typ;
};

bool MonthlyRate(const Fields& f) { return f.p26.Trimmed() == "1"; }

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
  LineValue (*value)(const HistoryRow& row, const Fields& f);
};

const FieldLine kFieldLines[] = {
    {"Etat.Okres",
     [](const HistoryRow& row, const Fields&) -> LineValue {
       return DashedDate(row.start) + ".." + DashedDate(row.end);
     }},
    {"Etat.Wydzial", [](const HistoryRow&, const Fields&) -> LineValue { return "Kod=FIRMA"; }},
    {"Etat.Stanowisko",
     [](const HistoryRow&, const Fields& f) -> LineValue {
       const std::string title = f.p17.Trimmed();
       return title.empty() ? "Brak" : title;
     }},
    {"Etat.Zaszeregowanie.Wymiar",
     [](const HistoryRow& row, const Fields&) -> LineValue { return row.working_time; }},
    // Written whole with two decimals however wide: a fixed width would cut
    // the amount.
    {"Etat.Zaszeregowanie.Stawka",
     [](const HistoryRow&, const Fields& f) -> LineValue {
       return host::SL((MonthlyRate(f) ? f.p14 : f.p15).Number(), 2);
     }},
    {"Etat.Zaszeregowanie.RodzajStawki",
     [](const HistoryRow&, const Fields& f) -> LineValue {
       return MonthlyRate(f) ? "Miesieczna" : "Godzinowa";
     }},
    {"Etat.TypUmowy",
     [](const HistoryRow&, const Fields& f) -> LineValue {
       const std::string code = f.p48.Trimmed();
       for (const auto& k : kContractKinds) {
         if (code == k.p48) return k.kind;
       }
       return "";
     }},
    {"Etat.KodWykonywanegoZawodu",
     [](const HistoryRow&, const Fields& f) -> LineValue {
       const std::string code = f.p51.Trimmed();
       if (code.empty()) return std::nullopt;
       return code;
     }},
    {"Podatki.UlgaMnoznik",
     [](const HistoryRow&, const Fields& f) -> LineValue {
       const std::string code = f.p7.Trimmed();
       for (const char* m : kReliefMultipliers) {
         if (code == m) return code;
       }
       return "1";
     }},
    {"Podatki.TypProgow",
     [](const HistoryRow&, const Fields& f) -> LineValue {
       const double share = f.p35.Number();
       if (f.p34.Trimmed() == "D" && host::IsSet(share) && share < 20)
         return "WspolneOpodatkowanie";
       return std::nullopt;
     }},
};

enum class PpkKind { kEnrolment, kResignation, kOther };

PpkKind KindOf(const Fields& f) {
  const std::string typ = f.typ.Trimmed();
  if (typ == "E") return PpkKind::kEnrolment;
  if (typ == "C") return PpkKind::kResignation;
  return PpkKind::kOther;
}

// Writes the file for the person list; one object per run.
class HistoryWriter {
 public:
  HistoryWriter(XmlFileFrame& frame, host::Table& pp, host::Table& pa, host::Table& ph,
                host::Table& ppkd)
      : frame_(frame),
        xml_(frame.xml()),
        pp_(pp),
        pa_(pa),
        ph_(ph),
        ppkd_(ppkd),
        f_(pa, pp, ph, ppkd) {}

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
  const Fields f_;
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
  // Every field is looked up before the first record is read.
  for (const FieldAt* field : {&f_.pa_lpp_p, &f_.p5, &f_.p6, &f_.p18, &f_.p19, &f_.p48, &f_.p17,
                               &f_.p14, &f_.p15, &f_.p16, &f_.p42}) {
    field->pos();
  }
  for (host::KeyWalk walk(pa_, f_.pa_lpp_p.pos(), lpp); walk.Valid(); walk.Next()) {
    const host::Date start = f_.p5.Date();
    const host::Date end = f_.p6.Date();
    const double numerator = f_.p18.Number();
    const double denominator = f_.p19.Number();
    // The update date, p7, p26 and rmc stay out: states that differ only in
    // them count as one.
    const host::Array state = {f_.p48.Text(),
                               start,
                               end,
                               host::OCZYSC_STRINGA(f_.p17.Text(), true),
                               numerator,
                               denominator,
                               f_.p14.Number(),
                               f_.p15.Number(),
                               f_.p16.Number()};
    rows.push_back({f_.p42.Date(), start, end, host::NRD_NRM(numerator, denominator),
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
  host::SeekWhole(pp_, f_.pp_lpp.pos(), lpp_);
  const std::vector<HistoryRow> rows = ReadRows(lpp_);
  for (const HistoryRow& row : rows) WriteMain(row);
  WriteExtras(rows);
}

void HistoryWriter::BeginElement(const HistoryRow& row, host::Date when) {
  xml_.write_tag("<Etat>");
  xml_.write_text("Pracownik", nr_);
  xml_.write_date("DataAktualizacji", when);
  xml_.write_value("Aktualizuj", true);
  xml_.write_tag("<Pola>");
  for (const FieldLine& line : kFieldLines) {
    if (const LineValue value = line.value(row, f_)) Line(line.name, *value);
  }
  WriteContributionBase();
}

void HistoryWriter::EndElement() {
  xml_.write_tag("</Pola>");
  xml_.write_tag("</Etat>");
  frame_.Count();
}

void HistoryWriter::WriteContributionBase() {
  const std::string from = host::TrimRight(f_.rmc.Text());
  for (host::KeyWalk walk(ph_, f_.ph_lpp_p.pos(), lpp_); walk.Valid(); walk.Next()) {
    const std::string wmc = host::TrimRight(f_.wmc.Text());
    const double base = f_.p25.Number();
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
  const std::string id = f_.id_ppk.Trimmed();
  bool wrote_ppk = false;
  for (host::KeyWalk walk(ppkd_, f_.ppkd_lpp_p.pos(), lpp_); walk.Valid(); walk.Next()) {
    const host::Date date = f_.data.Date();
    const PpkKind kind = KindOf(f_);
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
  for (host::KeyWalk walk(ppkd_, f_.ppkd_lpp_p.pos(), lpp_); walk.Valid(); walk.Next()) {
    const PpkKind kind = KindOf(f_);
    if (kind == PpkKind::kOther) continue;
    const host::Date date = f_.data.Date();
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
    Line("OdpisPPK.Identyfikator", f_.id_ppk.Trimmed());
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
