/*
 * Turns the day tables of the month walk into an XML plan with one element per calendar day.
 * RunMonthWalk drives the work: it asks TakesPart about an employee, hands each computed month to
 * the writer, then lets ShowInDayTable alter the copy in tl. The writer reads MonthDays, so the
 * texts put into tl don't reach the file.
 */
#include "enova/norma_czasu_xml.h"

#include <cmath>

#include "enova/enova_files.h"
#include "host/base/hours.h"
#include "host/base/near_zero.h"
#include "host/lib/kvo_xml.h"
#include "host/lib/work_calendar.h"
#include "host/runtime/pause.h"
#include "host/runtime/qsys.h"
#include "host/runtime/runtime.h"
#include "host/table/key_walk.h"

namespace zyl::enova {
namespace {

// The day definitions: the first row whose test holds names the day; only
// a working day carries its hours.
struct DayDefinition {
  bool (*applies)(double norm, host::Date date);
  const char* name;
  bool working;
};
// Order decides: a Sunday with a norm of 8 hours is "Pracy", and a holiday falling on a Sunday
// without a norm is "Niedziela". The last row accepts whatever is left, so it must stay last.
constexpr DayDefinition kDayDefinitions[] = {
    {[](double norm, host::Date) { return host::IsSet(norm); }, "Pracy", true},
    {[](double, host::Date date) { return date.DayOfWeek() == 1; }, "Niedziela", false},
    {[](double, host::Date date) { return date.DayOfWeek() == 7; }, "Wolna sobota", false},
    {[](double, host::Date date) { return !host::OK_DAY(date); }, "Święto", false},
    {[](double, host::Date) { return true; }, "Wolny", false},
};

const DayDefinition& DefinitionOf(double norm, host::Date date) {
  for (const DayDefinition& definition : kDayDefinitions) {
    if (definition.applies(norm, date)) return definition;
  }
  return kDayDefinitions[std::size(kDayDefinitions) - 1];
}

// Left out: the standard calendar with no part-time state in the whole
// history.
bool TakesPart(const std::string& employee, const std::string& calendar_type) {
  // Other calendar types take part without a look at their contract states.
  if (calendar_type != "S") return true;
  host::Table& pa = host::Runtime::Current().tables().Get("pa");
  bool part_time = false;
  const int p18 = pa.RequireField("p18"), p19 = pa.RequireField("p19");
  for (host::KeyWalk walk(pa, "lpp_p", employee); walk.Valid(); walk.Next()) {
    const double numerator = pa.Number(p18);
    const double denominator = pa.Number(p19);
    // A zero denominator counts as no fraction and also guards the division. 1/1 leaves 0 and is
    // full time; 1/2 leaves 0.5 and marks the employee as part-time.
    if (!host::NearZero(denominator) && !host::NearZero(1 - numerator / denominator)) {
      part_time = true;
    }
  }
  return part_time;
}

// The shown form of the month's table, for the host: empty norms and times
// as texts, nothing for the days the month lacks.
void ShowInDayTable(const MonthDays& month, host::Array& tl) {
  const int month_days = month.last.empty() ? 0 : month.last.day();
  for (int d = 1; d <= 31; ++d) {
    const bool exists = d <= month_days;
    // Cells are counted from 1 but the array from 0, hence the -1: the norm of day 1 is cell 41,
    // index 40.
    if (!host::IsSet(month.norm[d])) tl[day_cells::kNorm + d - 1] = exists ? "wolne" : "";
    if (!host::IsSet(month.worked[d])) tl[day_cells::kWorked + d - 1] = exists ? "  -" : "";
  }
}

}  // namespace

const XmlFileSpec kNormFile = {WorkFileOf(Delivery::kNormXml), "DniPlanu", false, false};

MonthWalkSteps NormFileSteps(XmlFileFrame& frame) {
  MonthWalkSteps steps;
  steps.person_test = TakesPart;
  // The frame is captured by reference, so it must outlive the returned steps.
  steps.month_writer = [&frame](const selection::Person& person, const MonthDays& month) {
    host::KVO_XML& xml = frame.xml();
    const std::string nr = person.nr();
    HoursText hours;
    // Covers the whole month, also days outside the contract: with a start on the 15th, days 1-14
    // have a zero norm and get one of the non-working definitions.
    const int days = month.last - month.first + 1;
    for (int d = 1; d <= days; ++d) {
      const host::Date date = month.first + (d - 1);
      const double norm = month.norm[d];
      const DayDefinition& definition = DefinitionOf(norm, date);
      xml.write_tag("<DzienPlanu>");
      xml.write_text("Pracownik", nr);
      xml.write_date("Data", date);
      xml.write_text("Definicja", definition.name);
      if (definition.working) {
        // The start is fixed; only the length follows the norm.
        xml.write_text("OdGodziny", "7:00");
        xml.write_text("Czas", hours.Of(norm));
      }
      xml.write_tag("</DzienPlanu>");
      frame.Count();
    }
  };
  steps.show = ShowInDayTable;
  return steps;
}

std::string MAKE_ENOVA_NORMA_CZASU_XML(const host::Array& persons) {
  host::Value qpl = host::Value::NewArray();  // the builder's own parameter array
  XmlFileFrame frame(kNormFile);
  RunMonthWalk(persons, &qpl, NormFileSteps(frame));
  // Finish comes after the whole walk, so an error thrown in the walk skips it.
  return frame.Finish();
}

}  // namespace zyl::enova
