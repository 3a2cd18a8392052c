#ifndef ZYL_ENOVA_HISTORIA_ETATU_XML_H_
#define ZYL_ENOVA_HISTORIA_ETATU_XML_H_

#include <string>

#include "host/base/value.h"

namespace zyl::enova {

// Writes the employment-history file "etat.xml" into the work folder
// (Qsys[2]): one Etat element per state of each selected employee's
// contract that differs from the state before it (pa, by update date), each
// with the contribution base it carries over (ph) and the PPK documents up
// to its date (ppkd), then one Etat element per PPK enrolment or
// resignation dated off those states' update dates. persons: the person
// list (ok set and an employee number, in list order).
// Returns the work folder + "etat.xml", or + "!etat.xml" when no Etat
// element was written (the file is complete either way). A table that
// cannot be read or a file that cannot be written throws HostError, and no
// "etat.xml" is left then.
std::string MAKE_ENOVA_HISTORIA_ETATU_XML(const host::Array& persons);

}  // namespace zyl::enova

#endif  // ZYL_ENOVA_HISTORIA_ETATU_XML_H_
