#include "host/lib/kvo_xml.h"

#include <array>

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

bool IsPlain(std::string_view text) {
  for (char c : text) {
    if (ClassOf(c) != kPlain) return false;
  }
  return true;
}

// Appends text with the characters dropped that XML 1.0 does not allow;
// with escape, also the markup characters escaped as element text.
void AppendText(std::string_view text, bool escape, std::string* out) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t run = pos;
    while (run < text.size() && ClassOf(text[run]) == kPlain) ++run;
    out->append(text.data() + pos, run - pos);
    if (run == text.size()) return;
    pos = run;
    const char c = text[pos];
    switch (ClassOf(c)) {
      case kDropped:
        ++pos;
        break;
      case kEscaped:
        ++pos;
        if (!escape) {
          out->push_back(c);
        } else if (c == '&') {
          out->append("&amp;");
        } else if (c == '<') {
          out->append("&lt;");
        } else if (c == '>') {
          out->append("&gt;");
        } else if (c == '"') {
          out->append("&quot;");
        } else {
          out->append("&#13;");
        }
        break;
      default: {
        const Utf8Char u = DecodeUtf8(text, pos);
        if (Allowed(u.code)) out->append(text.data() + pos, u.length);
        pos += u.length;
      }
    }
  }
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
  std::string out;
  out.reserve(text.size());
  AppendText(text, false, &out);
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
  buffer_.clear();
  file_ = std::make_unique<AtomicFile>(path_);
  buffer_.reserve(kBlock + kBlock / 4);
  buffer_.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
}

void KVO_XML::Flush() {
  file().Write(buffer_);
  buffer_.clear();
}

void KVO_XML::Done() {
  if (buffer_.size() >= kBlock) Flush();
}

void KVO_XML::Indent() { buffer_.append(2 * open_.size(), ' '); }

void KVO_XML::writeln(std::string_view text) {
  file();
  const size_t start = buffer_.size();
  AppendText(text, false, &buffer_);
  const std::string_view line(buffer_.data() + start, buffer_.size() - start);
  const std::string closes(EndTagName(line));
  if (!closes.empty()) {
    buffer_.resize(start);
    // An end tag given to writeln is its line, unchanged: not indented.
    CloseElement(closes, true);
    return;
  }
  const std::string_view opens = StartTagName(line);
  if (!opens.empty()) open_.emplace_back(opens);
  buffer_.push_back('\n');
  Done();
}

void KVO_XML::CloseElement(std::string_view name, bool from_writeln) {
  if (open_.empty() || open_.back() != name) {
    throw HostError(
        "Plik XML " + ShownPath(path_) + ": zamknięcie elementu " + std::string(name) +
        (open_.empty() ? ", gdy żaden nie jest otwarty" : ", gdy otwarty jest " + open_.back()));
  }
  open_.pop_back();
  if (!from_writeln) Indent();
  buffer_.append("</").append(name).append(">\n");
  Done();
}

void KVO_XML::write_tag(std::string_view tag) {
  file();
  std::string cleaned;
  if (!IsPlain(tag)) {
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
  Indent();
  buffer_.append(text).push_back('\n');
  open_.emplace_back(opens);
  Done();
}

void KVO_XML::write_value(std::string_view name, const Value& value, std::string_view kind) {
  (void)kind;  // the value's own kind gives its form
  file();
  std::string cleaned;
  if (!IsPlain(name)) {
    cleaned = XmlAllowedText(name);
    name = cleaned;
  }
  if (name.empty())
    throw HostError("Plik XML " + ShownPath(path_) + ": wartość bez nazwy elementu");
  const size_t start = buffer_.size();
  Indent();
  buffer_.push_back('<');
  buffer_.append(name);
  buffer_.push_back('>');
  switch (value.kind()) {
    case Value::Kind::kNil:
      break;
    case Value::Kind::kText:
      AppendText(value.text(), true, &buffer_);
      break;
    case Value::Kind::kNumber:
      AppendText(SL(value.number()), true, &buffer_);
      break;
    case Value::Kind::kLogical:
      buffer_.append(value.logical() ? "true" : "false");
      break;
    case Value::Kind::kDate:
      AppendDTOPP(value.date(), "-", &buffer_);
      break;
    default:
      buffer_.resize(start);
      throw HostError(std::string("KVO_XML: wartość typu ") + KindName(value.kind()) +
                      " nie może być zapisana");
  }
  buffer_.append("</").append(name).append(">\n");
  Done();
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
