#ifndef ZYL_ENOVA_NORMA_CZASU_XML_H_
#define ZYL_ENOVA_NORMA_CZASU_XML_H_

#include <string>

#include "enova/enova_xml.h"
#include "enova/month_walk.h"
#include "host/base/value.h"

namespace zyl::enova {

// Writes the working-time norm file "czas_nom.xml" into the work folder
// (Qsys[2]): for each selected employee not on the standard calendar ("S")
// with full time in every contract state, one DzienPlanu element per day of
// every month of the settlement year that lies within his contract. Returns
// the work folder + "czas_nom.xml", or + "!czas_nom.xml" when no day
// element was written (the file is complete either way). Leaves the last
// computed month's day table in tl, its norm and time cells shown as
// "wolne" and "  -" where empty. A missing or damaged table, or a file
// that cannot be written, throws HostError and leaves no "czas_nom.xml".
std::string MAKE_ENOVA_NORMA_CZASU_XML(const host::Array& persons);

// The norm file's frame, and its share of a month walk (person test and
// month writer) writing into frame: for the walk both working-time files
// share (working_time_xml.h).
extern const XmlFileSpec kNormFile;
MonthWalkSteps NormFileSteps(XmlFileFrame& frame);

}  // namespace zyl::enova

#endif  // ZYL_ENOVA_NORMA_CZASU_XML_H_
