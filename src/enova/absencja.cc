#include "enova/absencja.h"

#include <string>

#include "enova/enova_files.h"
#include "host/base/hours.h"
#include "host/base/near_zero.h"
#include "host/lib/catalog.h"
#include "host/lib/texts.h"
#include "host/table/key_walk.h"
#include "selection/alias_closer.h"
#include "selection/kvo_prc.h"

namespace zyl::enova {
namespace {

constexpr ColumnSpec kColumns[] = {
    {"Class", "C25"},
    {"Pracownik:Class", "C25"},
    {"Pracownik:Kod", "C4"},
    {"Definicja:Nazwa", "C60"},
    {"Okres.Od", "D"},
    {"Okres.Do", "D"},
    {"Zwolnienie.Przyczyna", "C60"},
    {"Urlop.Przyczyna", "C60"},
    {"Macierzynski.Rozliczenie", "C60"},
    {"OdGodziny", "C6"},
    {"Norma", "C6"},
    {"Zwolnienie.LeczenieSzpitalne", "C5"},
};

enum class Field { kTzus, kTzyl };
enum class Rule { kNone, kSickLeave, kMaternity, kParental, kHolidaySubCodes };

// What one step sets in one column of the mapping; name nullptr: the step is
// not tested in this column.
struct Naming {
  const char* name;
  const char* reason = "";      // column 7
  const char* settlement = "";  // column 9
  Rule rule = Rule::kNone;
  const char* hourly_name = nullptr;  // column 4 of an hourly absence
};

struct Step {
  Field field;
  const char* equals;
  Naming employee;
  Naming holder;
};

constexpr const char* kSick = "Zwolnienie chorobowe";
constexpr const char* kAccident = "Wypadek przy pracy lub choroba zawodowa (100%)";
constexpr const char* kRehabilitation = "Urlop rehabilitacyjny";
constexpr const char* kCareHours = "Urlop opiekuńczy (art 188 kp, godz.)";
constexpr const char* kCareDays = "Urlop opiekuńczy (art 188 kp, dni)";

constexpr Naming kSickLeave = {kSick, "", "", Rule::kSickLeave};
constexpr Naming kAccidentLeave = {kSick, kAccident};
constexpr Naming kHoliday = {"Urlop wypoczynkowy", "", "", Rule::kHolidaySubCodes};

constexpr Step kSteps[] = {
    {Field::kTzus, "331", kSickLeave, kSickLeave},
    {Field::kTzus, "332", kSickLeave, kSickLeave},
    {Field::kTzus, "333", kAccidentLeave, kAccidentLeave},
    {Field::kTzus, "334", kAccidentLeave, kAccidentLeave},
    {Field::kTzus,
     "155",
     {kSick, "Niezdolność do pracy spowodowana nadużyciem alkoholu"},
     {kSick, "Niezdolność do pracy spowodowana nadużyciem alkoholu"}},
    {Field::kTzus, "313", kSickLeave, {kSick, "Zwolnienie lekarskie"}},
    {Field::kTzus, "314", kSickLeave, {kSick, "Zwolnienie lekarskie"}},
    {Field::kTzus,
     "311",
     {"Urlop macierzyński", "", "", Rule::kMaternity},
     {"Urlop macierzyński", "", "Urlop macierzyński (100%)"}},
    {Field::kTzus,
     "319",
     {"Urlop rodzicielski", "", "", Rule::kParental},
     {"Urlop rodzicielski", "", "Urlop rodzicielski (60%)"}},
    {Field::kTzus,
     "325",
     {"Urlop macierzyński dodatkowy", "", "", Rule::kMaternity},
     {"Urlop macierzyński dodatkowy", "", "Urlop macierzyński (80%)"}},
    {Field::kTzus,
     "327",
     {"Urlop ojcowski (art 182.3 kp)", "", "", Rule::kMaternity},
     {"Urlop ojcowski (art 182.3 kp)", "", "Urlop macierzyński (80%)"}},
    {Field::kTzus, "321", {kRehabilitation, kRehabilitation}, {kRehabilitation, kRehabilitation}},
    {Field::kTzyl, "Zop", {"Zwolnienie opieka (ZUS)"}, {nullptr}},
    {Field::kTzus, "322", {kRehabilitation}, {kRehabilitation, kRehabilitation}},
    {Field::kTzus, "121", {"Urlop wychowawczy (kod 121)"}, {"Urlop wychowawczy (kod 121)"}},
    {Field::kTzus, "122", {"Urlop wychowawczy (kod 122)"}, {"Urlop wychowawczy (kod 122)"}},
    {Field::kTzus, "111", {"Urlop bezpłatny (art 174 kp)"}, {"Urlop bezpłatny (art 174 kp)"}},
    {Field::kTzus, "112", {"Urlop bezpłatny (art 174.1 kp)"}, {"Urlop bezpłatny (art 174.1 kp)"}},
    {Field::kTzus, "1ZP", {"Urlop bezpłatny (art 174 kp)"}, {"Urlop bezpłatny (art 174 kp)"}},
    {Field::kTzyl, "Utr", kHoliday, kHoliday},
    {Field::kTzyl, "Unz", {"Urlop wypoczynkowy"}, {"Urlop wypoczynkowy"}},
    {Field::kTzyl, "Ipl", {"Nieobec.usprawiedliwiona patn"}, {"Nieobec.usprawiedliwiona patn"}},
    {Field::kTzyl, "Uop", {kCareDays, "", "", Rule::kNone, kCareHours}, {kCareDays}},
    {Field::kTzyl, "Nnn", {"Nieobec.nieusprawiedliwiona"}, {"Nieobec.nieusprawiedliwiona"}},
    {Field::kTzyl, "Inu", {"Nieobec.usprawiedliwiona niepł"}, {"Nieobec.usprawiedliwiona niepł"}},
};

// Column 8 of the steps that set it; the holiday's sub-codes of tzus (steps
// 20a and 20b) rename it and empty column 8 again.
struct HolidayReason {
  const char* tzyl;
  const char* reason;
};
constexpr HolidayReason kHolidayReasons[] = {{"Utr", "Planowy"}, {"Unz", "NaŻądanie"}};
struct HolidaySubCode {
  const char* tzus;
  const char* name;
};
constexpr HolidaySubCode kHolidaySubCodes[] = {
    {"Dod", "Urlop wypoczynkowy dodatkowy"},
    {"Wcz", kRehabilitation},
};

// The ladders of column 9, highest bound first; every comparison strict.
struct Rung {
  double above;
  const char* maternity;
  const char* parental;
};
constexpr Rung kLadder[] = {
    {99, "Urlop macierzyński (100%)", "Urlop rodzicielski (100%)"},
    {79, "Urlop macierzyński (80%)", "Urlop rodzicielski (80%)"},
    {59, "Urlop macierzyński (60%)", "Urlop rodzicielski (60%)"},
};
constexpr Rung kNoBenefit = {0, "Urlop macierzyński (bez zasiłku)",
                             "Urlop rodzicielski (bez zasiłku)"};

const Rung& RungOf(double procent) {
  for (const Rung& r : kLadder) {
    if (procent > r.above) return r;
  }
  return kNoBenefit;
}

constexpr const char* kHourlyFrom = "7:00";

}  // namespace

AbsenceNames MapAbsence(std::string_view tzus_field, std::string_view tzyl_field, double procent,
                        bool holder, bool hourly) {
  const std::string tzus = host::TrimRight(tzus_field);
  const std::string tzyl = host::TrimRight(tzyl_field);
  AbsenceNames out;
  for (const Step& step : kSteps) {
    const Naming& n = holder ? step.holder : step.employee;
    if (n.name == nullptr) continue;
    if ((step.field == Field::kTzus ? tzus : tzyl) != step.equals) continue;
    out.definition = hourly && n.hourly_name ? n.hourly_name : n.name;
    out.sick_reason = n.reason;
    out.settlement = n.settlement;
    for (const HolidayReason& h : kHolidayReasons) {
      if (step.field == Field::kTzyl && tzyl == h.tzyl) out.holiday_reason = h.reason;
    }
    switch (n.rule) {
      case Rule::kSickLeave:
        out.sick_reason = "Zwolnienie lekarskie";
        out.hospital = procent > 60 && procent < 75;
        if (procent > 99) out.sick_reason = kAccident;
        break;
      case Rule::kMaternity:
        out.settlement = RungOf(procent).maternity;
        break;
      case Rule::kParental:
        out.settlement = RungOf(procent).parental;
        break;
      case Rule::kHolidaySubCodes:
        for (const HolidaySubCode& sub : kHolidaySubCodes) {
          if (tzus == sub.tzus) {
            out.definition = sub.name;
            out.holiday_reason.clear();
            break;
          }
        }
        break;
      case Rule::kNone:
        break;
    }
    return out;
  }
  return out;
}

namespace {

void StoreAbsence(SheetFrame& frame, const AbsenceNames& names, host::Date from, host::Date to,
                  bool hourly, double hours) {
  frame.Cell(4) = names.definition;
  frame.Cell(5) = from;
  frame.Cell(6) = to;
  frame.Cell(7) = names.sick_reason;
  frame.Cell(8) = names.holiday_reason;
  frame.Cell(9) = names.settlement;
  frame.Cell(10) = hourly ? kHourlyFrom : "";
  frame.Cell(11) = hourly ? host::G_DRK(hours) : std::string();
  frame.Cell(12) = names.hospital ? "True" : "";
  frame.StoreRow();
}

struct AbsenceFields {
  int key, month, from, to, tzus, tzyl, procent;
  AbsenceFields(const host::Table& t, const char* key_field, const char* month_field)
      : key(t.RequireField(key_field)),
        month(t.RequireField(month_field)),
        from(t.RequireField("od")),
        to(t.RequireField("do")),
        tzus(t.RequireField("tzus")),
        tzyl(t.RequireField("tzyl")),
        procent(t.RequireField("procent")) {}
};

}  // namespace

ColumnArray MAKE_ENOVA_ABSENCJA(const host::Array& persons, std::string_view first_month) {
  SheetFrame frame(kColumns, NameOf(Delivery::kNieobecnosci));
  selection::AliasCloser close_pn("pn");
  host::Table& pn = host::OPEN_N();
  pn.SetOrder("lmc");
  selection::AliasCloser close_uz("uz");
  host::Table& uz = host::OPEN_UZ();
  uz.SetOrder("prc");
  const AbsenceFields pn_fields(pn, "lpp_p", "rmc");
  const int days = pn.RequireField("dr"), hours = pn.RequireField("godz");
  const AbsenceFields uz_fields(uz, "lpp_up", "zrmc");
  const std::string first = host::TrimRight(first_month);

  auto before_first = [&first](const host::Table& t, const AbsenceFields& f) {
    return !first.empty() && host::TrimRight(t.Text(f.month)) < first;
  };

  for (const host::Value& item : persons) {
    const selection::Person person(item.object());
    if (!person.ok()) continue;
    auto new_row = [&] {
      frame.NewRow();
      frame.Cell(1) = "NieobecnośćPracownika";
      frame.Cell(2) = "PracownikFirmy";
      frame.Cell(3) = person.nr();
    };
    if (!host::IsBlank(person.lpp_p())) {
      // An employee's holder numbers are not asked: pn alone describes him.
      for (host::KeyWalk walk(pn, pn_fields.key, person.lpp_p()); walk.Valid(); walk.Next()) {
        if (before_first(pn, pn_fields)) continue;
        const double h = pn.Number(hours);
        const bool hourly = !host::IsSet(pn.Number(days)) && host::IsSet(h);
        const AbsenceNames names = MapAbsence(pn.Text(pn_fields.tzus), pn.Text(pn_fields.tzyl),
                                              pn.Number(pn_fields.procent), false, hourly);
        if (names.definition.empty()) continue;
        new_row();
        StoreAbsence(frame, names, pn.DateOf(pn_fields.from), pn.DateOf(pn_fields.to), hourly, h);
      }
      continue;
    }
    for (const std::string& holder : person.tu()) {
      for (host::KeyWalk walk(uz, uz_fields.key, holder); walk.Valid(); walk.Next()) {
        if (before_first(uz, uz_fields)) continue;
        const AbsenceNames names = MapAbsence(uz.Text(uz_fields.tzus), uz.Text(uz_fields.tzyl),
                                              uz.Number(uz_fields.procent), true, false);
        if (names.definition.empty()) continue;
        new_row();
        StoreAbsence(frame, names, uz.DateOf(uz_fields.from), uz.DateOf(uz_fields.to), false, 0);
      }
    }
  }
  return frame.Finish();
}

}  // namespace zyl::enova
