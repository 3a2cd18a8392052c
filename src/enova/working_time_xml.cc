/*
 * Fills two XML files in one walk over the persons' months: each file's steps are built on its own
 * frame, and both frames are finished after the walk.
 */
#include "enova/working_time_xml.h"

#include "enova/czas_pracy_xml.h"
#include "enova/enova_xml.h"
#include "enova/month_walk.h"
#include "enova/norma_czasu_xml.h"

namespace zyl::enova {

WorkingTimeFiles WriteWorkingTimeFiles(const host::Array& persons) {
  host::Value qpl = host::Value::NewArray();  // the walk's own parameter array
  XmlFileFrame norm(kNormFile);
  XmlFileFrame worked(kWorkedTimeFile);
  const MonthWalkSteps files[] = {NormFileSteps(norm), WorkedTimeFileSteps(worked)};
  RunMonthWalk(persons, &qpl, files);
  return {norm.Finish(), worked.Finish()};
}

}  // namespace zyl::enova
