/*
 * Decides by the value's kind: 0.0000005 is blank but -5 is not, although IsSet rejects both, and
 * a text of tabs is blank because Trim drops them.
 */
#include "host/base/near_zero.h"

#include "host/base/string_helpers.h"

namespace zyl::host {

bool IsBlankValue(const Value& value) {
  switch (value.kind()) {
    case Value::Kind::kNil:
      return true;
    case Value::Kind::kText:
      return Trim(value.text()).empty();
    case Value::Kind::kDate:
      return value.date().empty();
    case Value::Kind::kNumber:
      return NearZero(value.number());
    case Value::Kind::kLogical:
      return !value.logical();
    default:
      return false;
  }
}

}  // namespace zyl::host
