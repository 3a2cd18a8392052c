#include "enova/czas_pracy_xml.h"

#include "enova/enova_files.h"
#include "enova/enova_xml.h"
#include "enova/month_walk.h"
#include "host/files.h"
#include "host/hours.h"
#include "host/kvo_xml.h"
#include "host/near_zero.h"
#include "host/office/office.h"
#include "host/qsys.h"
#include "host/runtime.h"
#include "host/table/key_walk.h"

namespace zyl::enova {
namespace {

constexpr const char* kWorkFile = WorkFileOf(Delivery::kTimeXml);

// Takes part: a time-sheet record of any kind and month with hours.
bool HasTimeSheetHours(const std::string& employee, const std::string&) {
  host::Table& pc = host::Runtime::Current().tables().Get("pc");
  for (host::KeyWalk walk(pc, "lpp_p", employee); walk.Valid(); walk.Next()) {
    if (host::IsSet(pc.Number("suma"))) return true;
  }
  return false;
}

}  // namespace

std::string MAKE_ENOVA_CZAS_PRACY_XML(const host::Array& persons) {
  host::Value qpl = host::Value::NewArray();  // the builder's own parameter array
  host::PAUSE(20);
  const std::string work = host::WorkFolder();
  host::DEL_FILE(work + kWorkFile);

  host::KVO_XML xml(work + kWorkFile);
  xml.create();
  xml.writeln(kXmlRootLine);
  xml.write_tag("<CzasPracy>");
  long elements = 0;

  MonthWalkSteps steps;
  steps.person_test = HasTimeSheetHours;
  steps.month_writer = [&](const selection::Person& person, const MonthDays& month) {
    const std::string nr = person.nr();
    for (host::Date date = month.first; date <= month.last; date = date + 1) {
      const double worked = month.worked[date.day()];
      xml.write_tag("<DzienPracy>");
      xml.write_value("Pracownik", nr);
      xml.write_value("Data", date);
      if (host::IsSet(worked)) {
        xml.write_value("OdGodziny", "7:00");
        xml.write_value("Czas", host::G_DRK(worked));
      }
      xml.write_tag("</DzienPracy>");
      ++elements;
    }
  };
  RunMonthWalk(persons, &qpl, steps);

  xml.write_tag("</CzasPracy>");
  xml.write_tag("</Root>");
  xml.close();
  return MarkedWorkPath(work, kWorkFile, elements > 0);
}

}  // namespace zyl::enova
