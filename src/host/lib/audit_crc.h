#ifndef ZYL_HOST_LIB_AUDIT_CRC_H_
#define ZYL_HOST_LIB_AUDIT_CRC_H_

#include <string>

#include "host/base/value.h"

namespace zyl::host {

// AUDIT_CRC: the checksum of a list of values, equal for two lists exactly
// when their values are equal one by one (same kind, same content). It is
// the canonical text of the values, each as its kind, its length and its
// content, so no two different lists can share it: a collision would make
// two different contract states count as one. Texts count with every
// character (the caller cleans them first); numbers by their exact value;
// arrays and objects throw HostError.
std::string AUDIT_CRC(const Array& values);

}  // namespace zyl::host

#endif  // ZYL_HOST_LIB_AUDIT_CRC_H_
