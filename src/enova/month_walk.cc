#include "enova/month_walk.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "enova/sheet_frame.h"
#include "host/catalog.h"
#include "host/dates.h"
#include "host/hour_settings.h"
#include "host/hours.h"
#include "host/payroll_params.h"
#include "host/qsys.h"
#include "host/runtime.h"
#include "host/table/key_walk.h"
#include "host/texts.h"
#include "host/work_calendar.h"
#include "selection/alias_closer.h"

namespace zyl::enova {
namespace {

constexpr double kEpsilon = 0.000001;
constexpr const char* kDayNames[] = {"Nd", "Pn", "Wt", "Sr", "Cz", "Pt", "So"};
constexpr const char* kSheetKinds[] = {"1", "2", "3"};

std::string TwoDigits(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

std::string DayLabel(int day, host::Date date) {
  char text[16];
  std::snprintf(text, sizeof text, "%2d %s", day, kDayNames[date.DayOfWeek() - 1]);
  return text;
}

// The tables of the walk with the positions of the fields it reads per day.
class MonthWalk {
 public:
  MonthWalk(host::Value* qpl, const MonthWalkSteps& steps)
      : qpl_(qpl), steps_(steps), tl_(host::Runtime::Current().tl()) {}

  void Run(const host::Array& persons);

 private:
  void Open();
  void WalkEmployee(const selection::Person& person);
  // The month's table; false when the month is passed over.
  bool ComputeMonth(const std::string& lpp, const std::string& calendar_type,
                    const std::string& calendar, int month, MonthDays* days);
  void PutCell(int cell, host::Value value) { tl_[cell - 1] = std::move(value); }

  host::Value* qpl_;
  const MonthWalkSteps& steps_;
  host::Array& tl_;
  std::string year_;
  host::Table* pc_ = nullptr;
  host::Table* pn_ = nullptr;
  host::Table* pp_ = nullptr;
  host::Table* pa_ = nullptr;
  int pc_days_[32] = {};  // positions of p1-p31
  int pc_lpp_width_ = 0;
  struct {
    int lpp_p, rmc, od, do_, tzyl, godz;
  } pn_at_ = {};  // the absence fields, by position
};

void MonthWalk::Open() {
  host::QPL_NEW(qpl_);
  pc_ = &host::OPEN_C();
  pc_->SetOrder("mcl");
  pn_ = &host::OPEN_N();
  pn_->SetOrder("lmc");
  host::OPEN_HOUR();
  pp_ = &host::OPEN_P();
  pa_ = &host::OPEN_PA();
  pa_->SetOrder("ppp");
  for (int d = 1; d <= 31; ++d) pc_days_[d] = pc_->RequireField("p" + std::to_string(d));
  pc_lpp_width_ = pc_->Field(pc_->RequireField("lpp_p")).width;
  pn_at_ = {pn_->RequireField("lpp_p"), pn_->RequireField("rmc"),  pn_->RequireField("od"),
            pn_->RequireField("do"),    pn_->RequireField("tzyl"), pn_->RequireField("godz")};
}

void MonthWalk::Run(const host::Array& persons) {
  // Closed in any case, also when a table throws.
  selection::AliasCloser close_pc("pc"), close_pn("pn"), close_hour("hour"), close_pp("pp"),
      close_pa("pa");
  year_ = host::SettlementYear();
  Open();
  for (const host::Value& item : persons) {
    const selection::Person person(item.object());
    if (!SheetTakesPerson(person, true)) continue;
    WalkEmployee(person);
  }
}

void MonthWalk::WalkEmployee(const selection::Person& person) {
  const std::string lpp = host::TrimRight(person.lpp_p());
  // A person missing from pp reads blank: the standard calendar.
  host::SeekWhole(*pp_, "lpp", lpp);
  const std::string calendar_type = host::Trim(pp_->Text("typ_kal"));
  const std::string calendar = host::TrimRight(pp_->Text("lpp_kal"));
  if (!steps_.person_test(lpp, calendar_type)) return;

  host::USTAW_PA(lpp, year_ + "12", 1, qpl_);
  const host::Array& params = *qpl_->array();
  PutCell(day_cells::kFractionNumerator, params[host::kQplFractionNumerator - 1]);
  PutCell(day_cells::kFractionDenominator, params[host::kQplFractionDenominator - 1]);
  PutCell(day_cells::kZero, 0);

  for (int month = 1; month <= 12; ++month) {
    MonthDays days;
    if (ComputeMonth(lpp, calendar_type, calendar, month, &days)) {
      steps_.month_writer(person, days);
    }
  }
}

bool MonthWalk::ComputeMonth(const std::string& lpp, const std::string& calendar_type,
                             const std::string& calendar, int month, MonthDays* days) {
  namespace cells = day_cells;
  const std::string mm = TwoDigits(month);
  const std::string code = year_ + mm;
  // 1. The state of the month and its hour settings.
  host::USTAW_PA(lpp, code, 1, qpl_);
  host::USTAW_HOUR(lpp, code, qpl_);

  // 2. Day labels.
  days->month = month;
  days->first = host::FIRST_DAY(month);
  days->last = host::LAST_DAY(month);
  const int month_days = host::MAXDAY(month);
  for (int d = 1; d <= 31; ++d) {
    PutCell(cells::kLabel + d, d <= month_days ? DayLabel(d, days->first + (d - 1)) : "");
  }

  // 3. Contract days, from the positioned state. With no state at all pa
  // stands on the blank record, whose open dates would make every day a
  // contract day: such a month has none.
  if (pa_->Eof()) return false;
  const host::Date start = pa_->DateOf("p5");
  const host::Date end = pa_->DateOf("p6");
  const std::string start_month = host::D_TORMC(start);
  const std::string end_month = end.empty() ? "999999" : host::D_TORMC(end);
  if (start_month > code) return false;
  // A state that ended before the month: this month only is passed over, so
  // a state that starts later in the year (a rehire) is still computed.
  if (end_month < code) return false;
  const int from = start_month == code ? start.day() : 1;
  const int to = end_month == code ? end.day() : month_days;

  // 4. Reset: days start at zero norm, zero time and no absence.
  std::string kinds[32];

  // 5. Day norms.
  const std::string free_days = host::OPEN_KAL(calendar, mm, lpp);
  bool free[32] = {};
  for (int d = 1; d <= 31; ++d) {
    free[d] = free_days.find("," + std::to_string(d) + ",") != std::string::npos;
  }
  const host::Array& norms = *(*qpl_->array())[host::kQplDayNorms - 1].array();
  double month_norm = 0;
  for (int d = from; d <= to; ++d) {
    double norm;
    if (calendar_type == "G") {
      norm = host::CalendarDayHours(d);
    } else {
      norm = free[d] ? 0 : norms[d - 1].NumberOr();
    }
    days->norm[d] = days->worked[d] = norm;
    month_norm = host::G1_PLUS_G2(month_norm, norm);
  }
  host::CLOSE_KAL();

  // 6. Time sheets.
  double sheet_hours[3] = {};
  for (int k = 0; k < 3; ++k) {
    const std::string key = host::PadRight(lpp, pc_lpp_width_) + kSheetKinds[k] + mm;
    if (!pc_->Seek(key)) continue;
    for (int d = from; d <= to; ++d) {
      const double h = pc_->Number(pc_days_[d]);
      days->worked[d] = host::G1_PLUS_G2(days->worked[d], h);
      if (k < 2 || days->norm[d] < kEpsilon) sheet_hours[k] = host::G1_PLUS_G2(sheet_hours[k], h);
    }
  }

  // 7. Absences of the month spend their hours day by day.
  for (host::KeyWalk walk(*pn_, pn_at_.lpp_p, lpp); walk.Valid(); walk.Next()) {
    if (host::TrimRight(pn_->Text(pn_at_.rmc)) != code) continue;
    const host::Date od = pn_->DateOf(pn_at_.od);
    const host::Date dd = pn_->DateOf(pn_at_.do_);
    if (od.empty() || dd.empty() || dd < od) continue;
    const std::string kind = host::TrimRight(pn_->Text(pn_at_.tzyl));
    double remaining = pn_->Number(pn_at_.godz);
    // Only the record's days within the month are placed.
    for (host::Date date = std::max(od, days->first); date <= std::min(dd, days->last);
         date = date + 1) {
      const int d = date.day();
      kinds[d] = kind;
      const double spent = std::min(remaining, days->norm[d]);
      days->worked[d] = std::max(host::G1_MINUS_G2(days->worked[d], spent), 0.0);
      remaining = std::max(host::G1_MINUS_G2(remaining, spent), 0.0);
    }
  }

  // 8. Month total.
  double month_worked = 0;
  for (int d = 1; d <= 31; ++d) {
    days->worked[d] = std::max(days->worked[d], 0.0);
    month_worked = host::G1_PLUS_G2(month_worked, days->worked[d]);
  }

  for (int d = 1; d <= 31; ++d) {
    PutCell(cells::kNorm + d, days->norm[d]);
    PutCell(cells::kKind + d, kinds[d]);
    PutCell(cells::kWorked + d, days->worked[d]);
  }
  PutCell(cells::kMonthNorm, month_norm);
  PutCell(cells::kMonthWorked, month_worked);
  PutCell(cells::kSheet1, sheet_hours[0]);
  PutCell(cells::kSheet2, sheet_hours[1]);
  PutCell(cells::kSheet3NoNorm, sheet_hours[2]);
  return true;
}

}  // namespace

void RunMonthWalk(const host::Array& persons, host::Value* qpl, const MonthWalkSteps& steps) {
  MonthWalk(qpl, steps).Run(persons);
}

}  // namespace zyl::enova
