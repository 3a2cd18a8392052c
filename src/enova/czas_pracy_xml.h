#ifndef ZYL_ENOVA_CZAS_PRACY_XML_H_
#define ZYL_ENOVA_CZAS_PRACY_XML_H_

#include <string>

#include "enova/enova_xml.h"
#include "enova/month_walk.h"
#include "host/base/value.h"

namespace zyl::enova {

// Writes the worked-time file "czas_pracy.xml" into the work folder
// (Qsys[2]): for each selected employee with hours in his time sheets (a
// pc record with suma set), one DzienPracy element per day of every month
// of the settlement year that lies within his contract. Returns the work
// folder + "czas_pracy.xml", or + "!czas_pracy.xml" when no day element was
// written (the file is complete either way). Leaves the last computed
// month's day table in tl. A missing or damaged table, or a file that
// cannot be written, throws HostError and leaves no "czas_pracy.xml".
std::string MAKE_ENOVA_CZAS_PRACY_XML(const host::Array& persons);

// The worked-time file's frame, and its share of a month walk (person test and
// month writer) writing into frame: for the walk both working-time files
// share (working_time_xml.h).
extern const XmlFileSpec kWorkedTimeFile;
MonthWalkSteps WorkedTimeFileSteps(XmlFileFrame& frame);

}  // namespace zyl::enova

#endif  // ZYL_ENOVA_CZAS_PRACY_XML_H_
