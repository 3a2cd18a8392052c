#ifndef ZYL_CDN_CDN_TEMPLATE_H_
#define ZYL_CDN_CDN_TEMPLATE_H_

#include <span>
#include <string_view>

namespace zyl::cdn {

// The project's own CDN 2021 template: twelve worksheets in the order the
// export addresses them, each with a header of ours in row 1 over every
// column the export writes, and nothing below it.
struct TemplateHeader {
  int column;
  const char* text;  // nullptr: "Kolumna N"
};
struct TemplateSheet {
  const char* name;
  std::span<const TemplateHeader> headers;
};
std::span<const TemplateSheet> TemplateLayout();

// Writes the template at path as an .xls (BIFF8) workbook through the
// office. false (after the no-office box) when the office cannot be
// started; HostError when the workbook cannot be written.
bool MakeCdnTemplate(std::string_view path);

}  // namespace zyl::cdn

#endif  // ZYL_CDN_CDN_TEMPLATE_H_
