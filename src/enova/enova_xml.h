#ifndef ZYL_ENOVA_ENOVA_XML_H_
#define ZYL_ENOVA_ENOVA_XML_H_

#include <string>
#include <string_view>

#include "host/lib/kvo_xml.h"

namespace zyl::enova {

// What the three enova XML files share.

// The start tag of Root, one line: the prefixes xsd and xsi bound to the
// namespace names the W3C XML Schema standard gives them.
inline constexpr const char* kXmlRootLine =
    "<Root xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">";

// The path a builder returns: folder + name, or folder + "!" + name when it
// wrote no element (the empty-file mark; the file on disk is name).
std::string MarkedWorkPath(std::string_view folder, std::string_view name, bool wrote_any);

// How one of the three files is framed.
struct XmlFileSpec {
  const char* work_name;        // "etat.xml", in the work folder
  const char* list_tag;         // the element inside Root: "Etaty"
  bool deletes_sheet_table;     // "xls.dbf" of the work folder goes first
  bool root_closed_by_writeln;  // "</Root>" through writeln, else write_tag
};

// The frame of an enova XML file: the builder's pause, the old work file
// deleted, the writer made, the Root line and the list's start tag
// written; Finish closes them and gives the returned path. A frame not
// finished (an error of the tables) leaves no work file.
class XmlFileFrame {
 public:
  explicit XmlFileFrame(const XmlFileSpec& spec);
  XmlFileFrame(const XmlFileFrame&) = delete;
  XmlFileFrame& operator=(const XmlFileFrame&) = delete;

  host::KVO_XML& xml() { return xml_; }
  // One element of the list written.
  void Count() { ++elements_; }
  // The work folder + work_name, with the empty-file mark when no element
  // was counted.
  std::string Finish();

 private:
  const XmlFileSpec& spec_;
  std::string work_;
  host::KVO_XML xml_;
  long elements_ = 0;
};

// The text with &, <, > and the double quote escaped, for an attribute value
// of a line given to the writer's writeln.
std::string XmlAttributeText(std::string_view text);
// The same text appended to out.
void AppendXmlAttributeText(std::string_view text, std::string* out);

}  // namespace zyl::enova

#endif  // ZYL_ENOVA_ENOVA_XML_H_
