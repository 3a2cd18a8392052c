#ifndef ZYL_HOST_BASE_VALUE_H_
#define ZYL_HOST_BASE_VALUE_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zyl::host {

// A calendar date as the host keeps it; the default value is the empty date.
// Held as a day number (1 = 0001-01-01, proleptic Gregorian), so dates
// compare and subtract as numbers.
class Date {
 public:
  Date() = default;
  // REQUIRES: a real calendar day; returns the empty date otherwise.
  static Date FromYmd(int year, int month, int day);
  // Parses the host's date text "YYYY.MM.DD" (also "YYYY-MM-DD" and the
  // DBF form "YYYYMMDD"); blank or unparsable text gives the empty date.
  static Date Parse(std::string_view text);
  static Date FromDayNumber(int32_t n) { return Date(n); }

  bool empty() const { return day_number_ == 0; }
  int32_t day_number() const { return day_number_; }
  int year() const;
  int month() const;
  int day() const;
  // The three at once, for loops that format many dates; all 0 when empty.
  struct Ymd {
    int year, month, day;
  };
  Ymd ymd() const;
  // Day of the week, 1 = Sunday ... 7 = Saturday (the host's DOW).
  int DayOfWeek() const;

  // "YYYY.MM.DD", the host's date text; "" for the empty date.
  std::string HostText() const;
  // "YYYYMMDD" as stored in a DBF D field; 8 blanks for the empty date.
  std::string Dtos() const;

  Date operator+(int days) const { return empty() ? *this : Date(day_number_ + days); }
  Date operator-(int days) const { return empty() ? *this : Date(day_number_ - days); }
  int operator-(Date other) const { return day_number_ - other.day_number_; }
  auto operator<=>(const Date&) const = default;

 private:
  explicit Date(int32_t n) : day_number_(n) {}
  int32_t day_number_ = 0;
};

class Value;
using Array = std::vector<Value>;
// Arrays have reference semantics, as in the host runtime: copies of a Value
// share one array.
using ArrayRef = std::shared_ptr<Array>;

// An instance of a runtime class (see class_registry.h). Members are reached
// by name without regard to case.
class Object {
 public:
  virtual ~Object() = default;
  virtual const std::string& ClassName() const = 0;
  // Returns nullptr when the object has no member of that name.
  virtual Value* FindMember(std::string_view name) = 0;
};
using ObjectRef = std::shared_ptr<Object>;

// A host runtime value: no value (NIL), text (UTF-8), number, logical, date,
// array or object.
class Value {
 public:
  enum class Kind { kNil, kText, kNumber, kLogical, kDate, kArray, kObject };

  Value() = default;
  Value(std::string text) : v_(std::move(text)) {}
  Value(std::string_view text) : v_(std::string(text)) {}
  Value(const char* text) : v_(std::string(text)) {}
  Value(double n) : v_(n) {}
  Value(int n) : v_(static_cast<double>(n)) {}
  Value(long n) : v_(static_cast<double>(n)) {}
  Value(bool b) : v_(b) {}
  Value(Date d) : v_(d) {}
  Value(ArrayRef a) : v_(std::move(a)) {}
  Value(ObjectRef o) : v_(std::move(o)) {}

  static Value NewArray(Array items = {}) {
    return Value(std::make_shared<Array>(std::move(items)));
  }

  Kind kind() const { return static_cast<Kind>(v_.index()); }
  bool is_nil() const { return kind() == Kind::kNil; }
  bool is_text() const { return kind() == Kind::kText; }
  bool is_number() const { return kind() == Kind::kNumber; }
  bool is_logical() const { return kind() == Kind::kLogical; }
  bool is_date() const { return kind() == Kind::kDate; }
  bool is_array() const { return kind() == Kind::kArray; }
  bool is_object() const { return kind() == Kind::kObject; }

  // Typed reads. A value of another kind throws HostError (a programming or
  // data fault the tool cannot go on from), naming both kinds.
  const std::string& text() const;
  double number() const;
  bool logical() const;
  Date date() const;
  const ArrayRef& array() const;
  const ObjectRef& object() const;

  // Lenient reads for values that may be NIL: NIL gives the empty form.
  std::string TextOr(std::string_view fallback = "") const;
  double NumberOr(double fallback = 0) const;

  // Host equality: same kind and same content (arrays and objects by
  // identity).
  bool operator==(const Value& other) const;

 private:
  std::variant<std::monostate, std::string, double, bool, Date, ArrayRef, ObjectRef> v_;
};

const char* KindName(Value::Kind kind);

}  // namespace zyl::host

#endif  // ZYL_HOST_BASE_VALUE_H_
