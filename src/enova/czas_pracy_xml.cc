/*
 * Writes one XML element for each day a month walk hands over, with the hours where there are any.
 * The person test picks the employees and the month writer emits their days; both travel in one
 * MonthWalkSteps, so a shared walk can run them too.
 */
#include "enova/czas_pracy_xml.h"

#include "enova/enova_files.h"
#include "host/base/hours.h"
#include "host/base/near_zero.h"
#include "host/lib/kvo_xml.h"
#include "host/runtime/pause.h"
#include "host/runtime/qsys.h"
#include "host/runtime/runtime.h"
#include "host/table/key_walk.h"

namespace zyl::enova {
namespace {

// Takes part: a time-sheet record of any kind and month with hours.
bool HasTimeSheetHours(const std::string& employee, const std::string&) {
  host::Table& pc = host::Runtime::Current().tables().Get("pc");
  const int suma = pc.RequireField("suma");
  for (host::KeyWalk walk(pc, "lpp_p", employee); walk.Valid(); walk.Next()) {
    // One record with hours is enough, so the walk stops at the first.
    if (host::IsSet(pc.Number(suma))) return true;
  }
  return false;
}

}  // namespace

const XmlFileSpec kWorkedTimeFile = {WorkFileOf(Delivery::kTimeXml), "CzasPracy", false, false};

MonthWalkSteps WorkedTimeFileSteps(XmlFileFrame& frame) {
  MonthWalkSteps steps;
  steps.person_test = HasTimeSheetHours;
  // The writer keeps a reference to frame, so frame must outlive the returned steps.
  steps.month_writer = [&frame](const selection::Person& person, const MonthDays& month) {
    host::KVO_XML& xml = frame.xml();
    const std::string nr = person.nr();
    HoursText hours;
    // Both ends count: the 10th to the 12th gives 3 days, and worked[1] belongs to month.first.
    const int days = month.last - month.first + 1;
    for (int d = 1; d <= days; ++d) {
      const double worked = month.worked[d];
      xml.write_tag("<DzienPracy>");
      xml.write_text("Pracownik", nr);
      xml.write_date("Data", month.first + (d - 1));
      if (host::IsSet(worked)) {
        xml.write_text("OdGodziny", "7:00");
        xml.write_text("Czas", hours.Of(worked));
      }
      xml.write_tag("</DzienPracy>");
      frame.Count();
    }
  };
  return steps;
}

std::string MAKE_ENOVA_CZAS_PRACY_XML(const host::Array& persons) {
  host::Value qpl = host::Value::NewArray();  // the builder's own parameter array
  XmlFileFrame frame(kWorkedTimeFile);
  RunMonthWalk(persons, &qpl, WorkedTimeFileSteps(frame));
  return frame.Finish();
}

}  // namespace zyl::enova
