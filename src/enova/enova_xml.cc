#include "enova/enova_xml.h"

namespace zyl::enova {

std::string MarkedWorkPath(std::string_view folder, std::string_view name, bool wrote_any) {
  std::string path(folder);
  if (!wrote_any) path += "!";
  return path.append(name);
}

std::string XmlAttributeText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace zyl::enova
