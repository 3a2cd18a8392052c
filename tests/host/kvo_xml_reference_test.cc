// The writer against libxml2's text writer driven the way the host's XML
// files were first written: the same calls must give the same bytes.
#include <gtest/gtest.h>
#include <libxml/xmlwriter.h>

#include <functional>
#include <string>
#include <vector>

#include "host/base/error.h"
#include "host/lib/dates.h"
#include "host/lib/kvo_xml.h"
#include "host/lib/texts.h"
#include "support/dbf_fixture.h"
#include "support/test_files.h"

namespace zyl::host {
namespace {

// The character range of XML 1.0. It leaves out the control characters other than tab, line feed
// and carriage return, the surrogates D800 to DFFF, and FFFE and FFFF.
bool Allowed(int32_t code) {
  return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
         (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// Works one decoded character at a time and copies the original bytes of those that pass. It
// relies on DecodeUtf8 giving malformed bytes a code that Allowed refuses and a length of at least
// 1, or the loop would not move on.
std::string ReferenceAllowedText(std::string_view text) {
  std::string out;
  for (size_t pos = 0; pos < text.size();) {
    const Utf8Char c = DecodeUtf8(text, pos);
    if (Allowed(c.code)) out.append(text.substr(pos, c.length));
    pos += c.length;
  }
  return out;
}

// Returns the element name if the line is one lone start tag, otherwise "". End tags,
// declarations, comments, self-closing tags and lines with a second '<' leave nothing open, so
// they give "". For "<Grupa a='1'>" the name ends at the blank and the result is "Grupa".
std::string StartTagName(const std::string& line) {
  if (line.size() < 3 || line.front() != '<' || line.back() != '>') return "";
  if (line[1] == '/' || line[1] == '?' || line[1] == '!' || line[line.size() - 2] == '/') return "";
  if (line.find('<', 1) != std::string::npos) return "";
  size_t end = 1;
  while (end < line.size() && std::string_view(" \t>/").find(line[end]) == std::string::npos &&
         line[end] != '\0') {
    ++end;
  }
  return line.substr(1, end - 1);
}

// Returns the trimmed name of a lone end tag, otherwise "". "</Wewn>" has 7 characters, so 4 are
// taken from position 2. The line must begin with "</": one with blanks in front is plain text to
// it.
std::string EndTagName(const std::string& line) {
  if (line.size() < 4 || line.substr(0, 2) != "</" || line.back() != '>') return "";
  if (line.find('<', 1) != std::string::npos) return "";
  return Trim(line.substr(2, line.size() - 3));
}

// The calls of KVO_XML on libxml2's text writer, into a string.
class LibxmlWriter {
 public:
  // The output buffer hands its bytes to Write, which appends them to bytes_. libxml2 buffers on
  // its side, so bytes_ is complete only after the flush in Finish.
  LibxmlWriter() {
    xmlOutputBufferPtr out = xmlOutputBufferCreateIO(&Write, &Close, &bytes_, nullptr);
    xml_ = xmlNewTextWriter(out);
    xmlTextWriterStartDocument(xml_, "1.0", "UTF-8", nullptr);
  }
  // Finish sets xml_ to null after freeing it, so the writer is not freed twice.
  ~LibxmlWriter() {
    if (xml_ != nullptr) xmlFreeTextWriter(xml_);
  }

  // The line goes out as given, with no indentation or escaping. A lone start tag is remembered
  // with false, meaning that libxml2 does not know of the element. An end tag goes through Close,
  // so that the element is ended by whoever opened it.
  void writeln(std::string_view text) {
    const std::string line = ReferenceAllowedText(text);
    const std::string closes = EndTagName(line);
    if (!closes.empty()) return Close(closes, true);
    Raw(line + "\n");
    const std::string opens = StartTagName(line);
    if (!opens.empty()) open_.push_back({opens, false});
  }
  void write_tag(std::string_view tag) {
    const std::string text = ReferenceAllowedText(tag);
    const std::string closes = EndTagName(text);
    if (!closes.empty()) return Close(closes, false);
    // The indentation must be written before the element is pushed, since it is two blanks for
    // each element already open.
    Indent();
    xmlTextWriterStartElement(xml_, X(StartTagName(text)));
    // libxml2 holds back the '>' of a start tag in case attributes follow. Writing raw text ends
    // the tag first, so the line break lands after it.
    Raw("\n");
    open_.push_back({StartTagName(text), true});
  }
  void write_value(std::string_view name, const Value& value) {
    // Stays empty for a Value of no listed kind, which gives an element with nothing in it.
    std::string text;
    switch (value.kind()) {
      case Value::Kind::kText:
        text = value.text();
        break;
      case Value::Kind::kNumber:
        text = SL(value.number());
        break;
      case Value::Kind::kLogical:
        text = value.logical() ? "true" : "false";
        break;
      case Value::Kind::kDate:
        text = DTOPP(value.date(), "-");
        break;
      default:
        break;
    }
    Indent();
    xmlTextWriterStartElement(xml_, X(ReferenceAllowedText(name)));
    xmlTextWriterWriteString(xml_, X(ReferenceAllowedText(text)));
    // The full form writes <a></a> for an empty value, where xmlTextWriterEndElement would shorten
    // it to <a/>.
    xmlTextWriterFullEndElement(xml_);
    Raw("\n");
  }
  std::string Finish() {
    xmlTextWriterFlush(xml_);
    xmlFreeTextWriter(xml_);
    xml_ = nullptr;
    return bytes_;
  }

 private:
  // libxml2 takes the returned count as the number of bytes written, and a negative one as an
  // error.
  static int Write(void* context, const char* bytes, int length) {
    static_cast<std::string*>(context)->append(bytes, static_cast<size_t>(length));
    return length;
  }
  static int Close(void*) { return 0; }
  static const xmlChar* X(const std::string& text) {
    return reinterpret_cast<const xmlChar*>(text.c_str());
  }
  void Raw(const std::string& text) { xmlTextWriterWriteRaw(xml_, X(text)); }
  void Indent() {
    if (!open_.empty()) Raw(std::string(2 * open_.size(), ' '));
  }
  // Needs an open element, as back() on an empty vector is undefined; the scripts close no more
  // than they open. The element is popped before indenting, so the end tag stands under its start
  // tag. An end tag from writeln gets no indentation.
  void Close(const std::string& name, bool from_writeln) {
    const bool by_libxml = open_.back().second;
    open_.pop_back();
    if (!from_writeln) Indent();
    // libxml2 keeps its own stack of elements. One it started must be ended through it, and one
    // opened by a raw line has to be closed by a raw line, or the two stacks drift apart.
    if (by_libxml) {
      xmlTextWriterFullEndElement(xml_);
    } else {
      Raw("</" + name + ">");
    }
    Raw("\n");
  }

  xmlTextWriterPtr xml_ = nullptr;
  std::string bytes_;
  // The open elements, innermost last: the name, and whether libxml2 started it.
  std::vector<std::pair<std::string, bool>> open_;
};

// One script of calls, given to either writer.
struct Calls {
  std::function<void(std::string_view)> writeln;
  std::function<void(std::string_view)> write_tag;
  std::function<void(std::string_view, const Value&)> write_value;
};

constexpr const char* kRoot =
    "<Root xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">";

const struct {
  const char* what;
  void (*script)(const Calls& x);
} kScripts[] = {
    {"escaping in values",
     [](const Calls& x) {
       x.write_tag("<Lista>");
       x.write_value("a", "Kowalski & Syn <sp. j.> \"x\" 'y'");
       // Values are always escaped, so an entity in the input is not recognised and comes out as
       // "&amp;amp;".
       x.write_value("b", "&amp; already");
       x.write_value("c", "line\r\nnext\tand tab");
       x.write_value("d", ">>>&&&<<<");
       x.write_tag("</Lista>");
     }},
    {"non-ASCII",
     [](const Calls& x) {
       x.write_value("Stanowisko", "Zażółć gęślą jaźń ŁÓDŹ");
       // A euro sign, a four-byte character, then U+FFFD and U+E000, the two ends of an allowed
       // range.
       x.write_value("Znak", "€ \xF0\x9F\x98\x80 \xEF\xBF\xBD \xEE\x80\x80");
       x.writeln("<Pole Name=\"Etat.TypUmowy\" Value=\"NaCzasNieOkreślony\" />");
     }},
    {"characters XML does not allow",
     [](const Calls& x) {
       // The literal is split because a hex escape takes in every hex digit after it: "\x01b"
       // would be a single character. The byte 7F is allowed and stays, while 01, 1F and 0B are
       // dropped.
       x.write_value("ctl",
                     "a\x01"
                     "b\x1f"
                     "c\x7f"
                     "d\x0b"
                     "e");
       x.write_value("bad", "\xff\xfe x \x80 y \xC3 z \xC3\x01\xB3");
       // ED A0 80 is the surrogate D800 spelled out in three bytes, which is not valid UTF-8.
       x.write_value("surrogate", "q\xED\xA0\x80r");
       // Longer spellings than needed: C0 80 and E0 80 80 for zero, C1 81 and E0 81 81 for the
       // letter A. They must be dropped, not read as the short form.
       x.write_value("overlong", "\xC0\x80 \xC1\x81 \xE0\x81\x81 \xE0\x80\x80");
       // FFFE and FFFF are refused, and so is F4 90 80 80, one past the last code point. F4 8F BF
       // BF is 10FFFF itself and stays.
       x.write_value("nonchar", "\xEF\xBF\xBE\xEF\xBF\xBF|\xF4\x90\x80\x80|\xF4\x8F\xBF\xBF");
       // The first two bytes of a three-byte character, cut off by the end of the text.
       x.write_value("trunc", "end\xE2\x82");
       x.writeln(
           "<Pole Name=\"x\" Value=\"a\x02\x0b"
           "b\xff"
           "ł\r\" />");
       x.write_value("n\x01ame", "v");
       // Filtering comes before the name is taken, so the element is called Tag and the clean end
       // tag below closes it.
       x.write_tag("<Ta\x02g>");
       x.write_tag("</Tag>");
       // Long names: the dropped byte past the first eight, or beyond ASCII.
       x.write_value(
           "DlugaNazwaPola\x01"
           "Drugi",
           "v");
       x.write_value("Stanowisko\x7f\xc5\x82\x1fKoniec", "v");
       x.write_tag(
           "<DlugiZnacznik\x02"
           "Elementu>");
       x.write_tag("</DlugiZnacznikElementu>");
     }},
    {"empty elements and values",
     [](const Calls& x) {
       x.write_value("nil", Value());
       x.write_value("text", "");
       x.write_value("date", Date());
       // Both characters are dropped, so this must look the same as an empty text.
       x.write_value("dropped", "\x01\x02");
       x.write_tag("<Pusty>");
       x.write_tag("</Pusty>");
       x.writeln("");
     }},
    {"kinds of values",
     [](const Calls& x) {
       x.write_value("t", true);
       x.write_value("f", false);
       x.write_value("d", Date::FromYmd(2022, 3, 1));
       x.write_value("d9", Date::FromYmd(9999, 12, 31));
       x.write_value("d1", Date::FromYmd(1, 1, 1));
       for (double n : {0.0, 7.5, -12.25, 1234567.891, 1e-7, 100.0}) x.write_value("n", n);
       x.write_value("nr", "  0012 ");
     }},
    {"attributes and nesting",
     [](const Calls& x) {
       x.writeln(kRoot);
       x.write_tag("<Etaty>");
       x.write_tag("<Etat>");
       x.write_value("Pracownik", "0007");
       x.write_tag("<Pola>");
       // A line is not escaped, so entities have to be in it already. The tag closes itself and
       // leaves nothing open.
       x.writeln("<Pole Name=\"A &amp; B\" Value=\"&lt;&quot;&gt;\" />");
       x.writeln("<Grupa a='1'>");
       x.write_tag("<Wewn>");
       x.write_value("v", "1");
       // Crosses the two ways of closing: Wewn is opened by write_tag and closed by writeln, and
       // Grupa below the other way round.
       x.writeln("</Wewn>");
       x.write_tag("</Grupa>");
       x.write_tag("</Pola>");
       x.write_tag("</Etat>");
       x.write_tag("</Etaty>");
       x.writeln("</Root>");
       // None of the last four lines opens or closes an element. The end tag of Inny has blanks in
       // front of it, so it too is copied as text, though nothing is open by then.
       x.writeln("<!-- koniec -->");
       x.writeln("<?pi x?>");
       x.writeln("<Sam/>");
       x.writeln("  </ Inny >");
     }},
    {"many elements across blocks",
     [](const Calls& x) {
       x.writeln(kRoot);
       x.write_tag("<CzasPracy>");
       const Date first = Date::FromYmd(2022, 1, 1);
       for (int i = 0; i < 40000; ++i) {
         x.write_tag("<DzienPracy>");
         x.write_value("Pracownik", std::to_string(i));
         x.write_value("Data", first + i % 365);
         // Every third record goes without this element, so the records differ in length.
         if (i % 3) x.write_value("Czas", "8:00");
         x.write_tag("</DzienPracy>");
       }
       // A single value of over 4 MiB, with a character to be escaped after the first 3 MiB.
       x.write_value("Duzy", std::string(3 << 20, 'x') + "&" + std::string(1 << 20, 'y'));
       x.write_tag("</CzasPracy>");
       x.write_tag("</Root>");
     }},
};

TEST(KvoXmlReferenceTest, TheSameBytesAsLibxml2) {
  test::TempDir tmp;
  for (const auto& s : kScripts) {
    LibxmlWriter reference;
    s.script({[&](std::string_view t) { reference.writeln(t); },
              [&](std::string_view t) { reference.write_tag(t); },
              [&](std::string_view n, const Value& v) { reference.write_value(n, v); }});
    const std::string expected = reference.Finish();

    KVO_XML xml(tmp.File("out.xml"));
    xml.create();
    s.script({[&](std::string_view t) { xml.writeln(t); },
              [&](std::string_view t) { xml.write_tag(t); },
              [&](std::string_view n, const Value& v) { xml.write_value(n, v); }});
    xml.close();
    const std::string written = test::ReadBytes(tmp.File("out.xml"));
    // The sizes must agree before going on: std::mismatch below gets no end for the expected text
    // and would read past it if that were shorter.
    ASSERT_EQ(written.size(), expected.size()) << s.what;
    // Compared as a plain truth value, so a failure prints the offset of the first difference and
    // not two texts of several megabytes.
    EXPECT_TRUE(written == expected)
        << s.what << ": first difference at "
        << std::mismatch(written.begin(), written.end(), expected.begin()).first - written.begin();
  }
}

}  // namespace
}  // namespace zyl::host
