#ifndef ZYL_TESTS_SUPPORT_XML_CHECK_H_
#define ZYL_TESTS_SUPPORT_XML_CHECK_H_

#include <string>
#include <vector>

namespace zyl::test {

// xmllint --noout on the file: "" when it accepts it, else its complaint.
std::string XmllintComplaint(const std::string& path);

// Reads an XML file with Python's own parser (expat) and gives one line per
// item, in document order:
//   "encoding|<declared encoding>"
//   "<element path>|<text>"        every element that holds text, path
//                                  joined by "/" from the root
//   "Pole|<Name>|<Value>"          every Pole element, attributes decoded
// A parser that fails gives one line "error|<message>".
std::vector<std::string> ReadXmlWithPython(const std::string& path);

}  // namespace zyl::test

#endif  // ZYL_TESTS_SUPPORT_XML_CHECK_H_
