/*
 * Frames an XML work file and escapes text for it. Constructing a frame deletes the old file and
 * writes the opening tags; the builder then writes its elements through the frame's writer and
 * counts them, and Finish closes the tags and the file. That count alone decides whether the
 * returned path carries the empty-file mark.
 */
#include "enova/enova_xml.h"

#include "host/lib/files.h"
#include "host/runtime/pause.h"
#include "host/runtime/qsys.h"

namespace zyl::enova {

std::string MarkedWorkPath(std::string_view folder, std::string_view name, bool wrote_any) {
  std::string path(folder);
  if (!wrote_any) path += "!";
  return path.append(name);
}

// spec is kept by reference and must outlive the frame. work_ is declared before xml_, so it is
// set when the writer's path is built.
XmlFileFrame::XmlFileFrame(const XmlFileSpec& spec)
    : spec_(spec), work_(host::WorkFolder()), xml_(work_ + spec.work_name) {
  host::PAUSE(20);
  if (spec.deletes_sheet_table) host::DEL_FILE(work_, "xls.dbf");
  host::DEL_FILE(work_, spec.work_name);
  xml_.create();
  xml_.writeln(kXmlRootLine);
  xml_.write_tag(std::string("<") + spec.list_tag + ">");
}

std::string XmlFileFrame::Finish() {
  xml_.write_tag(std::string("</") + spec_.list_tag + ">");
  if (spec_.root_closed_by_writeln) {
    xml_.writeln("</Root>");
  } else {
    xml_.write_tag("</Root>");
  }
  xml_.close();
  return MarkedWorkPath(work_, spec_.work_name, elements_ > 0);
}

std::string XmlAttributeText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendXmlAttributeText(text, &out);
  return out;
}

void AppendXmlAttributeText(std::string_view text, std::string* out) {
  size_t from = 0;
  for (size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    // Markup characters are all below '?': one compare passes most bytes.
    if (c >= '?' || (c != '&' && c != '<' && c != '>' && c != '"')) continue;
    // Copies the plain run before the markup character: in a&b the character is at 1, so "a" goes
    // out first, then the entity, and from becomes 2.
    out->append(text.data() + from, at - from);
    switch (c) {
      case '&':
        out->append("&amp;");
        break;
      case '<':
        out->append("&lt;");
        break;
      case '>':
        out->append("&gt;");
        break;
      default:
        out->append("&quot;");
    }
    from = at + 1;
  }
  out->append(text.data() + from, text.size() - from);
}

}  // namespace zyl::enova
