/*
 * Writes an XML document through libxml's text writer into an AtomicFile that close commits.
 * create links the writer, its output buffer, the Write callback and the file; writeln then adds
 * raw lines, while write_tag and write_value let libxml build the elements. Elements opened either
 * way share the open_ stack, which sets the indentation and lets a wrong or missing end tag be
 * refused. Writing before create or after close throws, and destroying the object without close
 * abandons the file.
 */
#include "host/kvo_xml.h"

#include <libxml/xmlwriter.h>

#include <exception>

#include "host/dates.h"
#include "host/error.h"
#include "host/texts.h"

namespace zyl::host {

struct KVO_XML::Writer {
  xmlTextWriterPtr xml = nullptr;
  AtomicFile* file = nullptr;
  // The first failure of the file under libxml's output buffer: an exception
  // must not cross libxml's C frames, so the callback keeps it for the call
  // that reports it.
  std::string error;

  ~Writer() {
    // Freeing the text writer flushes its buffer, which can call Write, so file must still be
    // alive here.
    if (xml != nullptr) xmlFreeTextWriter(xml);
  }

  static int Write(void* context, const char* bytes, int length) {
    auto* writer = static_cast<Writer*>(context);
    try {
      writer->file->Write(std::string_view(bytes, static_cast<size_t>(length)));
      return length;
    } catch (const std::exception& e) {
      if (writer->error.empty()) writer->error = e.what();
      return -1;
    }
  }
  // libxml closing its buffer must not end the file: KVO_XML commits or drops it.
  static int Close(void*) { return 0; }
};

namespace {

// The pointer lasts as long as text does; a temporary lives to the end of the call, long enough
// for libxml to read it.
const xmlChar* X(const std::string& text) { return reinterpret_cast<const xmlChar*>(text.c_str()); }

bool Allowed(int32_t code) {
  return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
         (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

bool NameChar(char c) { return c != ' ' && c != '\t' && c != '>' && c != '/' && c != '\0'; }

// A line that is one start tag ("<Root a=\"1\">"): its element name, else "".
std::string StartTagName(std::string_view line) {
  if (line.size() < 3 || line.front() != '<' || line.back() != '>') return "";
  if (line[1] == '/' || line[1] == '?' || line[1] == '!' || line[line.size() - 2] == '/') return "";
  // A second '<' means more than one tag: "<a>1</a>" leaves no element open.
  if (line.find('<', 1) != std::string_view::npos) return "";
  size_t end = 1;
  while (end < line.size() && NameChar(line[end])) ++end;
  return std::string(line.substr(1, end - 1));
}

// A line that is one end tag ("</Root>"): its element name, else "".
std::string EndTagName(std::string_view line) {
  if (line.size() < 4 || line.substr(0, 2) != "</" || line.back() != '>') return "";
  if (line.find('<', 1) != std::string_view::npos) return "";
  return Trim(line.substr(2, line.size() - 3));
}

// The kind ("!", "d") changes nothing: the value's own kind gives its form.
std::string ValueText(const Value& value) {
  switch (value.kind()) {
    case Value::Kind::kNil:
      return "";
    case Value::Kind::kText:
      return value.text();
    case Value::Kind::kNumber:
      return SL(value.number());
    case Value::Kind::kLogical:
      return value.logical() ? "true" : "false";
    case Value::Kind::kDate: {
      const Date date = value.date();
      return date.empty() ? "" : DTOPP(date, "-");
    }
    default:
      throw HostError(std::string("KVO_XML: wartość typu ") + KindName(value.kind()) +
                      " nie może być zapisana");
  }
}

}  // namespace

// Drops what XML forbids instead of failing: "a", 0x01, "b" gives "ab". Markup characters stay, so
// this does no escaping.
std::string XmlAllowedText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const Utf8Char c = DecodeUtf8(text, pos);
    if (Allowed(c.code)) out.append(text.substr(pos, c.length));
    pos += c.length;
  }
  return out;
}

KVO_XML::KVO_XML(std::string_view path) : path_(path) {}

KVO_XML::~KVO_XML() {
  // The writer flushes into the temporary file before the file is abandoned.
  writer_.reset();
  file_.reset();
}

KVO_XML::Writer& KVO_XML::writer() {
  if (!writer_) throw HostError("Plik XML " + path_ + " nie jest utworzony");
  return *writer_;
}

namespace {

void Check(int result, const std::string& error, const std::string& path) {
  // error is a reference, so it shows what Write stored during the very call whose result arrives
  // here.
  if (result >= 0) return;
  throw HostError(error.empty() ? "Błąd zapisu pliku XML " + path : error);
}

}  // namespace

void KVO_XML::create() {
  // The old writer may still flush into the old file, so it goes before file_ is replaced.
  writer_.reset();
  file_ = std::make_unique<AtomicFile>(path_);
  open_.clear();
  // libxml keeps this raw address as the callback's context; on the heap, the object stays put
  // when the pointer moves into writer_.
  auto writer = std::make_unique<Writer>();
  writer->file = file_.get();
  xmlOutputBufferPtr out =
      xmlOutputBufferCreateIO(&Writer::Write, &Writer::Close, writer.get(), nullptr);
  if (out == nullptr) throw HostError("Błąd zapisu pliku XML " + path_);
  writer->xml = xmlNewTextWriter(out);  // owns out from here on
  if (writer->xml == nullptr) {
    xmlOutputBufferClose(out);
    throw HostError("Błąd zapisu pliku XML " + path_);
  }
  writer_ = std::move(writer);
  Check(xmlTextWriterStartDocument(writer_->xml, "1.0", "UTF-8", nullptr), writer_->error, path_);
}

void KVO_XML::Indent() {
  // Two blanks per open element. CloseElement pops first, so with Root and Item open, Item's end
  // tag gets two blanks, like its start tag.
  const std::string blanks(2 * open_.size(), ' ');
  if (!blanks.empty()) Check(xmlTextWriterWriteRaw(writer().xml, X(blanks)), writer_->error, path_);
}

void KVO_XML::writeln(std::string_view text) {
  Writer& w = writer();
  const std::string line = XmlAllowedText(text);
  const std::string closes = EndTagName(line);
  if (!closes.empty()) {
    CloseElement(closes, true);
    return;
  }
  // The line goes out as markup, unescaped: values inside it must already be escaped.
  Check(xmlTextWriterWriteRaw(w.xml, X(line + "\n")), w.error, path_);
  const std::string opens = StartTagName(line);
  // false because libxml saw raw text here and does not know the element is open.
  if (!opens.empty()) open_.push_back({opens, false});
}

void KVO_XML::CloseElement(std::string_view name, bool from_writeln) {
  Writer& w = writer();
  if (open_.empty() || open_.back().name != name) {
    throw HostError("Plik XML " + path_ + ": zamknięcie elementu " + std::string(name) +
                    (open_.empty() ? ", gdy żaden nie jest otwarty"
                                   : ", gdy otwarty jest " + open_.back().name));
  }
  const Open element = open_.back();
  open_.pop_back();
  if (!from_writeln) Indent();
  // An end tag given to writeln is its line, unchanged: not indented.
  if (element.by_libxml) {
    // This ends libxml's own innermost element, so it fits just those that write_tag started; raw
    // ones need their end tag spelled out.
    Check(xmlTextWriterFullEndElement(w.xml), w.error, path_);
  } else {
    Check(xmlTextWriterWriteRaw(w.xml, X("</" + element.name + ">")), w.error, path_);
  }
  Check(xmlTextWriterWriteRaw(w.xml, X("\n")), w.error, path_);
}

void KVO_XML::write_tag(std::string_view tag) {
  Writer& w = writer();
  const std::string text = XmlAllowedText(tag);
  const std::string closes = EndTagName(text);
  if (!closes.empty()) {
    CloseElement(closes, false);
    return;
  }
  const std::string opens = StartTagName(text);
  // A bare tag is its name plus two characters: "<Item>" is 4 + 2 = 6. Attributes make it longer
  // and are refused.
  if (opens.empty() || opens.size() + 2 != text.size()) {
    throw HostError("Plik XML " + path_ + ": znacznik " + text + " nie jest znacznikiem elementu");
  }
  Indent();
  Check(xmlTextWriterStartElement(w.xml, X(opens)), w.error, path_);
  // The raw write makes libxml finish the pending start tag with '>' before the line break.
  Check(xmlTextWriterWriteRaw(w.xml, X("\n")), w.error, path_);
  open_.push_back({opens, true});
}

void KVO_XML::write_value(std::string_view name, const Value& value, std::string_view kind) {
  Writer& w = writer();
  const std::string element = XmlAllowedText(name);
  const std::string text = XmlAllowedText(ValueText(value));
  Indent();
  Check(xmlTextWriterStartElement(w.xml, X(element)), w.error, path_);
  // WriteString escapes '<' and '&', so callers pass plain text here, unlike in writeln.
  Check(xmlTextWriterWriteString(w.xml, X(text)), w.error, path_);
  Check(xmlTextWriterFullEndElement(w.xml), w.error, path_);
  Check(xmlTextWriterWriteRaw(w.xml, X("\n")), w.error, path_);
}

void KVO_XML::close() {
  Writer& w = writer();
  if (!open_.empty()) {
    throw HostError("Plik XML " + path_ + ": element " + open_.back().name +
                    " nie został zamknięty");
  }
  Check(xmlTextWriterFlush(w.xml), w.error, path_);
  // Freeing returns no result, so a failure while closing the buffer shows only in w.error,
  // checked below.
  xmlFreeTextWriter(w.xml);
  w.xml = nullptr;
  if (!w.error.empty()) throw HostError(w.error);
  writer_.reset();
  // Reached once the last bytes are out and no error was kept; a throw above leaves the file
  // uncommitted.
  file_->Commit();
  file_.reset();
}

}  // namespace zyl::host
