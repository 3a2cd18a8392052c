#include "enova/month_walk.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "enova/sheet_frame.h"
#include "host/base/hours.h"
#include "host/base/near_zero.h"
#include "host/lib/catalog.h"
#include "host/lib/dates.h"
#include "host/lib/hour_settings.h"
#include "host/lib/payroll_params.h"
#include "host/lib/texts.h"
#include "host/lib/work_calendar.h"
#include "host/runtime/qsys.h"
#include "host/runtime/runtime.h"
#include "host/table/key_walk.h"
#include "selection/alias_closer.h"

namespace zyl::enova {
namespace {

constexpr const char* kDayNames[] = {"Nd", "Pn", "Wt", "Sr", "Cz", "Pt", "So"};
constexpr char kSheetKinds[] = {'1', '2', '3'};

std::string TwoDigits(int n) {
  return {static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
}

// "15 Pn", " 1 Wt": the day right-aligned in two characters.
std::string DayLabel(int day, host::Date date) {
  std::string label = day < 10 ? std::string(1, ' ') : std::string(1, '0' + day / 10);
  label.push_back(static_cast<char>('0' + day % 10));
  return label.append(" ").append(kDayNames[date.DayOfWeek() - 1]);
}

// The month code of a date as a number (202203), so codes compare as their
// six-digit texts do; 0 for the empty date.
int MonthNumber(host::Date date) {
  const host::Date::Ymd ymd = date.ymd();
  return ymd.year * 100 + ymd.month;
}

// An absence record of the settlement year, as the walk reads it.
struct Absence {
  std::string rmc;
  host::Date od;
  host::Date dd;
  std::string kind;
  double hours;
};

// What a walk of one file's own would leave in tl.
struct LeftInTl {
  bool walked = false;  // an employee was let through: December's cells, labels
  host::Value numerator, denominator;
  int label_month = 0;
  bool computed = false;
  MonthDays last;
};

// The tables of the walk with the positions of the fields it reads.
class MonthWalk {
 public:
  MonthWalk(host::Value* qpl, std::span<const MonthWalkSteps> files)
      : qpl_(qpl),
        files_(files),
        tl_(host::Runtime::Current().tl()),
        left_(files.size()),
        takes_(files.size()) {}

  void Run(const host::Array& persons);

 private:
  void Open();
  void WalkEmployee(const selection::Person& person);
  void ReadAbsences(const std::string& lpp);
  // The month's table; false when the month is passed over.
  bool ComputeMonth(const std::string& lpp, const host::ContractStates& states,
                    const std::string& calendar_type, const std::string& calendar, int month,
                    MonthDays* days);
  void PutCell(int cell, host::Value value) { tl_[cell - 1] = std::move(value); }
  void PutLabels(int month);
  void PutTable(const MonthDays& days);
  void LeaveTl();

  host::Value* qpl_;
  std::span<const MonthWalkSteps> files_;
  host::Array& tl_;
  std::vector<LeftInTl> left_;
  std::vector<char> takes_;  // per file: the employee walked is let through
  host::WorkCalendar* calendar_ = nullptr;
  std::optional<host::HourNorms> hour_norms_;
  std::string year_;
  int year_number_ = 0;
  std::vector<host::Value> labels_[13];  // per month, the 31 label cells
  std::vector<Absence> absences_;        // the employee's
  host::Table* pc_ = nullptr;
  host::Table* pn_ = nullptr;
  host::Table* pp_ = nullptr;
  host::Table* pa_ = nullptr;
  int pc_days_[32] = {};  // positions of p1-p31
  int pc_lpp_width_ = 0;
  int pn_lpp_ = 0, pn_rmc_ = 0, pn_tzyl_ = 0, pn_od_ = 0, pn_do_ = 0, pn_godz_ = 0;
  int pp_lpp_ = 0, pp_typ_kal_ = 0, pp_lpp_kal_ = 0;
  int pa_p5_ = 0, pa_p6_ = 0;
};

void MonthWalk::Open() {
  host::QPL_NEW(qpl_);
  pc_ = &host::OPEN_C();
  pc_->SetOrder("mcl");
  pn_ = &host::OPEN_N();
  pn_->SetOrder("lmc");
  host::OPEN_HOUR();
  hour_norms_.emplace();
  pp_ = &host::OPEN_P();
  pa_ = &host::OPEN_PA();
  pa_->SetOrder("ppp");
  for (int d = 1; d <= 31; ++d) pc_days_[d] = pc_->RequireField("p" + std::to_string(d));
  pc_lpp_width_ = pc_->Field(pc_->RequireField("lpp_p")).width;
  pn_lpp_ = pn_->RequireField("lpp_p");
  pn_rmc_ = pn_->RequireField("rmc");
  pn_tzyl_ = pn_->RequireField("tzyl");
  pn_od_ = pn_->RequireField("od");
  pn_do_ = pn_->RequireField("do");
  pn_godz_ = pn_->RequireField("godz");
  pp_lpp_ = pp_->RequireField("lpp");
  pp_typ_kal_ = pp_->RequireField("typ_kal");
  pp_lpp_kal_ = pp_->RequireField("lpp_kal");
  pa_p5_ = pa_->RequireField("p5");
  pa_p6_ = pa_->RequireField("p6");
}

void MonthWalk::Run(const host::Array& persons) {
  // Closed in any case, also when a table throws.
  selection::AliasCloser close_pc("pc"), close_pn("pn"), close_hour("hour"), close_pp("pp"),
      close_pa("pa");
  year_ = host::SettlementYear();
  Open();
  host::WorkCalendar calendar;  // the calendar file, if any, closes first
  calendar_ = &calendar;
  year_number_ = year_.size() == 4 && host::ONLY_NUM(year_) == year_ ? std::stoi(year_) : 0;
  for (const host::Value& item : persons) {
    const selection::Person person(item.object());
    if (!SheetTakesPerson(person, true)) continue;
    WalkEmployee(person);
  }
  if (files_.size() > 1) LeaveTl();
}

void MonthWalk::ReadAbsences(const std::string& lpp) {
  absences_.clear();
  for (host::KeyWalk walk(*pn_, pn_lpp_, lpp); walk.Valid(); walk.Next()) {
    std::string rmc = host::TrimRight(pn_->Text(pn_rmc_));
    // Only the records of the year's month codes are read further.
    if (rmc.size() != 6 || rmc.compare(0, 4, year_) != 0) continue;
    const int month = (rmc[4] - '0') * 10 + (rmc[5] - '0');
    if (month < 1 || month > 12 || TwoDigits(month) != rmc.substr(4)) continue;
    absences_.push_back({std::move(rmc), pn_->DateOf(pn_od_), pn_->DateOf(pn_do_),
                         host::TrimRight(pn_->Text(pn_tzyl_)), pn_->Number(pn_godz_)});
  }
}

void MonthWalk::WalkEmployee(const selection::Person& person) {
  const std::string lpp = host::TrimRight(person.lpp_p());
  // A person missing from pp reads blank: the standard calendar.
  host::SeekWhole(*pp_, pp_lpp_, lpp);
  const std::string calendar_type = host::Trim(pp_->Text(pp_typ_kal_));
  const std::string calendar = host::TrimRight(pp_->Text(pp_lpp_kal_));
  bool any = false;
  for (size_t i = 0; i < files_.size(); ++i) {
    takes_[i] = files_[i].person_test(lpp, calendar_type);
    any = any || takes_[i];
  }
  if (!any) return;

  // The employee's states are read once for his thirteen positionings.
  const host::ContractStates states(lpp);
  states.Position(year_ + "12", 1, qpl_);
  const host::Array& params = *qpl_->array();
  const host::Value& numerator = params[host::kQplFractionNumerator - 1];
  const host::Value& denominator = params[host::kQplFractionDenominator - 1];
  PutCell(day_cells::kFractionNumerator, numerator);
  PutCell(day_cells::kFractionDenominator, denominator);
  PutCell(day_cells::kZero, 0);
  for (size_t i = 0; i < files_.size(); ++i) {
    if (!takes_[i]) continue;
    left_[i].walked = true;
    left_[i].numerator = numerator;
    left_[i].denominator = denominator;
  }
  ReadAbsences(lpp);

  for (int month = 1; month <= 12; ++month) {
    MonthDays days;
    const bool computed = ComputeMonth(lpp, states, calendar_type, calendar, month, &days);
    for (size_t i = 0; i < files_.size(); ++i) {
      if (takes_[i]) left_[i].label_month = month;
    }
    if (!computed) continue;
    PutTable(days);
    for (size_t i = 0; i < files_.size(); ++i) {
      if (!takes_[i]) continue;
      files_[i].month_writer(person, days);
      if (files_[i].show) files_[i].show(days, tl_);
      left_[i].computed = true;
      if (files_.size() > 1) left_[i].last = days;
    }
  }
}

void MonthWalk::PutLabels(int month) {
  std::vector<host::Value>& labels = labels_[month];
  if (labels.empty()) {
    const host::Date first = host::FIRST_DAY(month);
    const int month_days = host::MAXDAY(month);
    for (int d = 1; d <= 31; ++d) {
      labels.emplace_back(d <= month_days ? DayLabel(d, first + (d - 1)) : "");
    }
  }
  for (int d = 1; d <= 31; ++d) PutCell(day_cells::kLabel + d, labels[d - 1]);
}

void MonthWalk::PutTable(const MonthDays& days) {
  namespace cells = day_cells;
  for (int d = 1; d <= 31; ++d) {
    PutCell(cells::kNorm + d, days.norm[d]);
    PutCell(cells::kKind + d, days.kind[d]);
    PutCell(cells::kWorked + d, days.worked[d]);
  }
  PutCell(cells::kMonthNorm, days.month_norm);
  PutCell(cells::kMonthWorked, days.month_worked);
  PutCell(cells::kSheet1, days.sheet_hours[0]);
  PutCell(cells::kSheet2, days.sheet_hours[1]);
  PutCell(cells::kSheet3NoNorm, days.sheet_hours[2]);
}

// Each file's share of the table in turn, so the last file's stands where
// it wrote, as after the files' own walks one after the other.
void MonthWalk::LeaveTl() {
  for (size_t i = 0; i < files_.size(); ++i) {
    const LeftInTl& left = left_[i];
    if (!left.walked) continue;
    PutCell(day_cells::kFractionNumerator, left.numerator);
    PutCell(day_cells::kFractionDenominator, left.denominator);
    PutCell(day_cells::kZero, 0);
    if (left.computed) {
      PutTable(left.last);
      if (files_[i].show) files_[i].show(left.last, tl_);
    }
    PutLabels(left.label_month);
  }
}

bool MonthWalk::ComputeMonth(const std::string& lpp, const host::ContractStates& states,
                             const std::string& calendar_type, const std::string& calendar,
                             int month, MonthDays* days) {
  const std::string mm = TwoDigits(month);
  const std::string code = year_ + mm;
  // 1. The state of the month and its hour settings.
  states.Position(code, 1, qpl_);
  hour_norms_->Fill(code, qpl_);

  // 2. Day labels.
  days->month = month;
  days->first = host::FIRST_DAY(month);
  days->last = host::LAST_DAY(month);
  const int month_days = days->last.empty() ? 0 : days->last.day();
  PutLabels(month);

  // 3. Contract days, from the positioned state. With no state at all pa
  // stands on the blank record, whose open dates would make every day a
  // contract day: such a month has none.
  if (pa_->Eof()) return false;
  const host::Date start = pa_->DateOf(pa_p5_);
  const host::Date end = pa_->DateOf(pa_p6_);
  const int code_number = year_number_ * 100 + month;
  const int start_month = MonthNumber(start);
  const int end_month = end.empty() ? 999999 : MonthNumber(end);
  if (start_month > code_number) return false;
  // A state that ended before the month: this month only is passed over, so
  // a state that starts later in the year (a rehire) is still computed.
  if (end_month < code_number) return false;
  const int from = start_month == code_number ? start.day() : 1;
  const int to = end_month == code_number ? end.day() : month_days;

  // 4. Reset: days start at zero norm, zero time and no absence (MonthDays).

  // 5. Day norms.
  const host::WorkCalendar::DayHours& calendar_hours = calendar_->HoursOf(calendar, month);
  const bool individual = calendar_type == "G";
  const host::Array& norms = *(*qpl_->array())[host::kQplDayNorms - 1].array();
  double month_norm = 0;
  for (int d = from; d <= to; ++d) {
    double norm;
    if (individual) {
      norm = calendar_hours[d];
    } else {
      norm = calendar_->IsFree(month, d) ? 0 : norms[d - 1].NumberOr();
    }
    days->norm[d] = days->worked[d] = norm;
    month_norm = host::G1_PLUS_G2(month_norm, norm);
  }
  days->month_norm = month_norm;

  // 6. Time sheets.
  const std::string lpp_key = host::PadRight(lpp, pc_lpp_width_);
  for (int k = 0; k < 3; ++k) {
    if (!pc_->Seek(lpp_key + kSheetKinds[k] + mm)) continue;
    for (int d = from; d <= to; ++d) {
      const double h = pc_->Number(pc_days_[d]);
      days->worked[d] = host::G1_PLUS_G2(days->worked[d], h);
      if (k < 2 || !host::IsSet(days->norm[d])) {
        days->sheet_hours[k] = host::G1_PLUS_G2(days->sheet_hours[k], h);
      }
    }
  }

  // 7. Absences of the month spend their hours day by day.
  for (const Absence& absence : absences_) {
    if (absence.rmc != code) continue;
    if (absence.od.empty() || absence.dd.empty() || absence.dd < absence.od) continue;
    double remaining = absence.hours;
    // Only the record's days within the month are placed.
    for (host::Date date = std::max(absence.od, days->first);
         date <= std::min(absence.dd, days->last); date = date + 1) {
      const int d = date.day();
      days->kind[d] = absence.kind;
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
  days->month_worked = month_worked;
  return true;
}

}  // namespace

const std::string& HoursText::Of(double hours) {
  if (!known_ || hours != hours_) {
    known_ = true;
    hours_ = hours;
    text_ = host::G_DRK(hours);
  }
  return text_;
}

void RunMonthWalk(const host::Array& persons, host::Value* qpl, const MonthWalkSteps& steps) {
  MonthWalk(qpl, std::span<const MonthWalkSteps>(&steps, 1)).Run(persons);
}

void RunMonthWalk(const host::Array& persons, host::Value* qpl,
                  std::span<const MonthWalkSteps> files) {
  MonthWalk(qpl, files).Run(persons);
}

}  // namespace zyl::enova
