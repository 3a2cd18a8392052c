#include "host/lib/kvo_xml.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "host/base/error.h"
#include "host/lib/dates.h"
#include "host/lib/texts.h"
#include "host/runtime/shown_path.h"

namespace zyl::host {
namespace {

// Bytes gathered before they go to the file: large blocks, few writes.
constexpr size_t kBlock = 1 << 20;

bool Allowed(int32_t code) {
  return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
         (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// What a byte of a text needs: most bytes are plain ASCII and are copied in
// runs; the rest is looked at one by one.
enum ByteClass : unsigned char { kPlain, kDropped, kEscaped, kMultiByte };

constexpr std::array<ByteClass, 256> MakeByteClasses() {
  std::array<ByteClass, 256> classes{};
  for (int b = 0; b < 0x20; ++b) classes[b] = kDropped;
  classes['\t'] = classes['\n'] = kPlain;
  classes['\r'] = kEscaped;  // plain in a line, &#13; in a value
  classes['&'] = classes['<'] = classes['>'] = classes['"'] = kEscaped;
  for (int b = 0x80; b < 0x100; ++b) classes[b] = kMultiByte;
  return classes;
}
constexpr std::array<ByteClass, 256> kByteClasses = MakeByteClasses();

ByteClass ClassOf(char c) { return kByteClasses[static_cast<unsigned char>(c)]; }

// Whether a tag or a name loses characters to XML 1.0 (escaping does not
// apply to them).
bool NeedsCleaning(std::string_view text) {
  // Eight bytes at a time while none is a control byte or beyond ASCII: a
  // byte below 0x20 borrows in the subtraction and sets its high bit.
  constexpr uint64_t kHighBits = 0x8080808080808080ULL;
  constexpr uint64_t kBlanks = 0x2020202020202020ULL;
  size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    if (((word | (word - kBlanks)) & kHighBits) != 0) break;
  }
  for (; i < text.size(); ++i) {
    const ByteClass b = ClassOf(text[i]);
    if (b == kDropped || b == kMultiByte) return true;
  }
  return false;
}

// The most one byte of a text becomes: "&quot;".
constexpr size_t kMostPerByte = 6;
// Room for a date's text, also of a year beyond four digits.
constexpr size_t kDateRoom = 24;

// Copies text to out with the characters dropped that XML 1.0 does not
// allow; with escape, also the markup characters escaped as element text.
// out has room for kMostPerByte bytes per byte of text (with escape; one
// byte per byte without); returns its end.
char* CopyText(std::string_view text, bool escape, char* out) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t run = pos;
    while (run < text.size() && ClassOf(text[run]) == kPlain) ++run;
    std::memcpy(out, text.data() + pos, run - pos);
    out += run - pos;
    if (run == text.size()) break;
    pos = run;
    const char c = text[pos];
    switch (ClassOf(c)) {
      case kDropped:
        ++pos;
        break;
      case kEscaped: {
        ++pos;
        std::string_view entity(&text[pos - 1], 1);
        if (!escape) {
        } else if (c == '&') {
          entity = "&amp;";
        } else if (c == '<') {
          entity = "&lt;";
        } else if (c == '>') {
          entity = "&gt;";
        } else if (c == '"') {
          entity = "&quot;";
        } else {
          entity = "&#13;";
        }
        std::memcpy(out, entity.data(), entity.size());
        out += entity.size();
        break;
      }
      default: {
        const Utf8Char u = DecodeUtf8(text, pos);
        if (Allowed(u.code)) {
          std::memcpy(out, text.data() + pos, u.length);
          out += u.length;
        }
        pos += u.length;
      }
    }
  }
  return out;
}

char* Copy(std::string_view text, char* out) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

int DaysInMonth(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  return month == 2 && leap ? 29 : kDays[month - 1];
}

bool NameChar(char c) { return c != ' ' && c != '\t' && c != '>' && c != '/' && c != '\0'; }

// A line that is one start tag ("<Root a=\"1\">"): its element name, else "".
std::string_view StartTagName(std::string_view line) {
  if (line.size() < 3 || line.front() != '<' || line.back() != '>') return "";
  if (line[1] == '/' || line[1] == '?' || line[1] == '!' || line[line.size() - 2] == '/') return "";
  if (line.find('<', 1) != std::string_view::npos) return "";
  size_t end = 1;
  while (end < line.size() && NameChar(line[end])) ++end;
  return line.substr(1, end - 1);
}

// A line that is one end tag ("</Root>"): its element name, blanks around
// it aside, else "".
std::string_view EndTagName(std::string_view line) {
  if (line.size() < 4 || line.substr(0, 2) != "</" || line.back() != '>') return "";
  if (line.find('<', 1) != std::string_view::npos) return "";
  std::string_view name = line.substr(2, line.size() - 3);
  while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
  return name;
}

}  // namespace

std::string XmlAllowedText(std::string_view text) {
  std::string out(text.size(), '\0');  // without escaping a text never grows
  out.resize(CopyText(text, false, out.data()) - out.data());
  return out;
}

KVO_XML::KVO_XML(std::string_view path) : path_(path) {}

// A file not closed is abandoned with its AtomicFile: nothing under the name.
KVO_XML::~KVO_XML() = default;

AtomicFile& KVO_XML::file() {
  if (!file_) throw HostError("Plik XML " + ShownPath(path_) + " nie jest utworzony");
  return *file_;
}

void KVO_XML::create() {
  file_.reset();
  open_.clear();
  used_ = 0;
  month_days_ = 0;
  file_ = std::make_unique<AtomicFile>(path_);
  if (capacity_ < kBlock + kBlock / 4) {
    capacity_ = kBlock + kBlock / 4;
    block_ = std::make_unique<char[]>(capacity_);
  }
  Put(Copy("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", block_.get()));
}

char* KVO_XML::Room(size_t n) {
  if (used_ + n > capacity_) {
    Flush();
    if (n > capacity_) {
      capacity_ = n;
      block_ = std::make_unique<char[]>(capacity_);
    }
  }
  return block_.get() + used_;
}

void KVO_XML::Flush() {
  file().Write(std::string_view(block_.get(), used_));
  used_ = 0;
}

void KVO_XML::Done() {
  if (used_ >= kBlock) Flush();
}

char* KVO_XML::Indent(char* at) const {
  static constexpr char kBlanks[] =
      "                                                                ";
  for (size_t indent = 2 * open_.size(); indent > 0;) {
    const size_t n = std::min(indent, sizeof kBlanks - 1);
    at = Copy(std::string_view(kBlanks, n), at);
    indent -= n;
  }
  return at;
}

char* KVO_XML::OpenLine(char* at, std::string_view name) const {
  at = Indent(at);
  *at++ = '<';
  at = Copy(name, at);
  *at++ = '>';
  return at;
}

char* KVO_XML::CloseLine(char* at, std::string_view name) {
  *at++ = '<';
  *at++ = '/';
  at = Copy(name, at);
  *at++ = '>';
  *at++ = '\n';
  return at;
}

void KVO_XML::writeln(std::string_view text) {
  file();
  char* start = Room(text.size() + 1);  // a line is not escaped: it never grows
  char* end = CopyText(text, false, start);
  const std::string_view line(start, end - start);
  if (const std::string_view closes = EndTagName(line); !closes.empty()) {
    // An end tag given to writeln is its line, unchanged: not indented. The
    // name is copied: closing writes where the line stands.
    CloseElement(std::string(closes), true);
    return;
  }
  const std::string_view opens = StartTagName(line);
  if (!opens.empty()) open_.emplace_back(opens);
  *end++ = '\n';
  Put(end);
  Done();
}

void KVO_XML::CloseElement(std::string_view name, bool from_writeln) {
  if (open_.empty() || open_.back() != name) {
    throw HostError(
        "Plik XML " + ShownPath(path_) + ": zamknięcie elementu " + std::string(name) +
        (open_.empty() ? ", gdy żaden nie jest otwarty" : ", gdy otwarty jest " + open_.back()));
  }
  open_.pop_back();
  char* at = Room(2 * open_.size() + name.size() + 4);
  if (!from_writeln) at = Indent(at);
  Put(CloseLine(at, name));
  Done();
}

void KVO_XML::write_tag(std::string_view tag) {
  file();
  std::string cleaned;
  if (NeedsCleaning(tag)) {
    cleaned = XmlAllowedText(tag);
    tag = cleaned;
  }
  const std::string_view text = tag;
  const std::string_view closes = EndTagName(text);
  if (!closes.empty()) {
    CloseElement(closes, false);
    return;
  }
  const std::string_view opens = StartTagName(text);
  if (opens.empty() || opens.size() + 2 != text.size()) {
    throw HostError("Plik XML " + ShownPath(path_) + ": znacznik " + std::string(text) +
                    " nie jest znacznikiem elementu");
  }
  char* at = OpenLine(Room(2 * open_.size() + text.size() + 1), opens);
  *at++ = '\n';
  Put(at);
  open_.emplace_back(opens);
  Done();
}

std::string_view KVO_XML::CheckedName(std::string_view name, std::string* cleaned) const {
  if (NeedsCleaning(name)) {
    *cleaned = XmlAllowedText(name);
    name = *cleaned;
  }
  if (name.empty())
    throw HostError("Plik XML " + ShownPath(path_) + ": wartość bez nazwy elementu");
  return name;
}

void KVO_XML::write_text(std::string_view name, std::string_view text) {
  file();
  std::string cleaned;
  name = CheckedName(name, &cleaned);
  char* at = Room(2 * open_.size() + 2 * name.size() + 5 + kMostPerByte * text.size());
  at = CopyText(text, true, OpenLine(at, name));
  Put(CloseLine(at, name));
  Done();
}

void KVO_XML::write_date(std::string_view name, Date date) {
  file();
  std::string cleaned;
  name = CheckedName(name, &cleaned);
  char* at = OpenLine(Room(2 * open_.size() + 2 * name.size() + 5 + kDateRoom), name);
  if (!date.empty()) {
    int offset = date - month_first_;
    if (month_days_ == 0 || offset < 0 || offset >= month_days_) {
      std::string text;
      AppendDTOPP(date, "-", &text);
      const Date::Ymd ymd = date.ymd();
      if (text.size() == 10) {
        month_first_ = date - (ymd.day - 1);
        month_days_ = DaysInMonth(ymd.year, ymd.month);
        std::memcpy(month_text_, text.data(), sizeof month_text_);
      } else {
        month_days_ = 0;
        at = Copy(text, at);
      }
      offset = ymd.day - 1;
    }
    if (month_days_ != 0) {
      const int day = offset + 1;
      at = Copy(std::string_view(month_text_, sizeof month_text_), at);
      *at++ = static_cast<char>('0' + day / 10);
      *at++ = static_cast<char>('0' + day % 10);
    }
  }
  Put(CloseLine(at, name));
  Done();
}

void KVO_XML::write_value(std::string_view name, const Value& value, std::string_view kind) {
  (void)kind;  // the value's own kind gives its form
  switch (value.kind()) {
    case Value::Kind::kNil:
      write_text(name, "");
      break;
    case Value::Kind::kText:
      write_text(name, value.text());
      break;
    case Value::Kind::kNumber:
      write_text(name, SL(value.number()));
      break;
    case Value::Kind::kLogical:
      write_text(name, value.logical() ? "true" : "false");
      break;
    case Value::Kind::kDate:
      write_date(name, value.date());
      break;
    default: {
      file();
      std::string cleaned;
      CheckedName(name, &cleaned);
      throw HostError(std::string("KVO_XML: wartość typu ") + KindName(value.kind()) +
                      " nie może być zapisana");
    }
  }
}

void KVO_XML::close() {
  file();
  if (!open_.empty()) {
    throw HostError("Plik XML " + ShownPath(path_) + ": element " + open_.back() +
                    " nie został zamknięty");
  }
  Flush();
  file_->Commit();
  file_.reset();
}

}  // namespace zyl::host
