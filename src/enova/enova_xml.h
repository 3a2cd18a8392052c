#ifndef ZYL_ENOVA_ENOVA_XML_H_
#define ZYL_ENOVA_ENOVA_XML_H_

#include <string>
#include <string_view>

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

// The text with &, <, > and the double quote escaped, for an attribute value
// of a line given to the writer's writeln.
std::string XmlAttributeText(std::string_view text);

}  // namespace zyl::enova

#endif  // ZYL_ENOVA_ENOVA_XML_H_
