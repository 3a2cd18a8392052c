#ifndef ZYL_HOST_LIB_KVO_XML_H_
#define ZYL_HOST_LIB_KVO_XML_H_

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/value.h"
#include "host/lib/files.h"

namespace zyl::host {

// KVO_XML, the host's XML writer. It streams: the text is gathered in
// blocks of a megabyte and written as they fill, so memory does not grow
// with the file. (The bytes are those libxml2's text writer gives for the
// same calls; the tests hold the two side by side.)
//
// Our text form:
// - create writes the declaration <?xml version="1.0" encoding="UTF-8"?>;
// - write_tag writes a start tag ("<Etat>") or an end tag ("</Etat>") on a
//   line of its own, indented two blanks per open element;
// - write_value writes one element <name>value</name> on a line of its own,
//   the value escaped (& < > " as entities, CR as &#13;): a text as it is (the kind "!", the person
//   number, likewise), a date (with the kind "d" or without a kind) as YYYY-MM-DD, a logical as
//   true or false, a number as SL writes it, NIL as empty;
// - writeln writes its text as one line, unchanged and not indented;
// - lines end with LF.
// The writer follows the nesting across writeln and write_tag: a line that is
// a start tag opens its element and a line that is an end tag closes one, so
// an element opened by either call may be closed by either. An end tag of an
// element that is not the one open, or close with an element still open,
// throws HostError (a fault of the caller).
// Characters that XML 1.0 does not allow (control characters but tab, LF
// and CR; bytes that are no UTF-8) are dropped from values and lines, so the
// file stays well-formed; every other character is kept.
//
// The file is written under a temporary name and takes its name at close; a
// writer destroyed before close (an error of the caller or of the tables)
// leaves no file under the name, and an old file there as it was. Write
// failures throw HostError naming the file.
class KVO_XML {
 public:
  // new: the writer for path (host or native form). Nothing is written yet.
  explicit KVO_XML(std::string_view path);
  ~KVO_XML();
  KVO_XML(const KVO_XML&) = delete;
  KVO_XML& operator=(const KVO_XML&) = delete;

  // Makes the file, empty, and writes the declaration.
  void create();
  void writeln(std::string_view text);
  void write_tag(std::string_view tag);
  void write_value(std::string_view name, const Value& value, std::string_view kind = "");
  // write_value of a text and of a date, for the callers that have one at
  // hand: the same bytes, without making a Value. Dates of one month cost
  // their day digits only.
  void write_text(std::string_view name, std::string_view text);
  void write_date(std::string_view name, Date date);
  // Finishes the file and puts it in place under its name.
  void close();

  const std::string& path() const { return path_; }

 private:
  AtomicFile& file();  // throws unless created
  // Room for n more bytes at the end of the block; they count once Put.
  char* Room(size_t n);
  void Put(char* end) { used_ = static_cast<size_t>(end - block_.get()); }
  // The line's indentation, the start of an element line (indentation and
  // <name>) and its end, written at at; each returns the end of its bytes.
  char* Indent(char* at) const;
  char* OpenLine(char* at, std::string_view name) const;
  static char* CloseLine(char* at, std::string_view name);
  std::string_view CheckedName(std::string_view name, std::string* cleaned) const;
  void CloseElement(std::string_view name, bool from_writeln);
  void Done();  // after each call: a full block goes to the file
  void Flush();

  std::string path_;
  std::unique_ptr<AtomicFile> file_;
  std::unique_ptr<char[]> block_;
  size_t used_ = 0;
  size_t capacity_ = 0;
  std::vector<std::string> open_;  // names of the open elements, outermost first
  // The month of the last date written: its first day, its length and its
  // text up to the day ("2022-03-").
  Date month_first_;
  int month_days_ = 0;
  char month_text_[8] = {};
};

// The text with the characters dropped that XML 1.0 does not allow.
std::string XmlAllowedText(std::string_view text);

}  // namespace zyl::host

#endif  // ZYL_HOST_LIB_KVO_XML_H_
