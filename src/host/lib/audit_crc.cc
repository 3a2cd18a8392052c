/*
 * Joins the values into one text in list order, so "ab", 5, true gives "C2:abN1:5L1:T"; a kind
 * without a letter here ends it with a throw.
 */
#include "host/lib/audit_crc.h"

#include <cstdio>

#include "host/base/error.h"

namespace zyl::host {
namespace {

void Append(char kind, const std::string& content, std::string* out) {
  out->push_back(kind);
  // The byte count fixes where the content ends, so digits or colons inside a text cannot pass for
  // the next value.
  out->append(std::to_string(content.size()));
  out->push_back(':');
  out->append(content);
}

std::string ExactNumber(double n) {
  if (n == 0) n = 0;  // -0 and 0 are one amount
  char buf[32];
  // Seventeen significant digits tell any two different finite doubles apart: 0.1 gives
  // 0.10000000000000001.
  std::snprintf(buf, sizeof buf, "%.17g", n);
  return buf;
}

}  // namespace

std::string AUDIT_CRC(const Array& values) {
  std::string out;
  for (const Value& value : values) {
    switch (value.kind()) {
      case Value::Kind::kNil:
        Append('U', "", &out);
        break;
      case Value::Kind::kText:
        Append('C', value.text(), &out);
        break;
      case Value::Kind::kNumber:
        Append('N', ExactNumber(value.number()), &out);
        break;
      case Value::Kind::kLogical:
        Append('L', value.logical() ? "T" : "F", &out);
        break;
      case Value::Kind::kDate:
        Append('D', std::to_string(value.date().day_number()), &out);
        break;
      default:
        throw HostError(std::string("AUDIT_CRC: wartość typu ") + KindName(value.kind()));
    }
  }
  return out;
}

}  // namespace zyl::host
