#ifndef ZYL_HOST_RUNTIME_QSYS_H_
#define ZYL_HOST_RUNTIME_QSYS_H_

#include <string>

#include "host/runtime/qsys_elements.h"

namespace zyl::host {

// The shared elements on the current runtime (a folder or text never set
// reads as ""; the firm number as 0).
std::string FirmFolder();
std::string WorkFolder();
std::string SettlementYear();
double ChosenFirm();
// The tools' firm check: a firm number of at least 0.000001.
bool FirmChosen();
std::string InvoiceFolder();
std::string FirmsRoot();
std::string TemplateFolder();
// The CDN 2021 template the project ships, by the name the template folder
// holds it under: the CDN export fills a copy, zyl places it in a demo home.
inline constexpr const char* kCdnTemplateFile = "Szablon_2021.3_PiK.xls";
// The chosen firm's display name (nazwa_menu of the firm object), "" when
// there is none.
std::string FirmDisplayName();

}  // namespace zyl::host

#endif  // ZYL_HOST_RUNTIME_QSYS_H_
