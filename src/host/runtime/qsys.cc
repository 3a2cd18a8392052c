#include "host/runtime/qsys.h"

#include <cmath>
#include <cstdio>

#include "host/base/near_zero.h"
#include "host/runtime/runtime.h"

namespace zyl::host {

std::string FirmFolder() { return Qsys(qsys::kFirmFolder).TextOr(); }
std::string WorkFolder() { return Qsys(qsys::kWorkFolder).TextOr(); }
std::string SettlementYear() {
  // The host keeps it as text; a number set by a caller reads as its digits.
  const Value& year = Qsys(qsys::kSettlementYear);
  if (!year.is_number()) return year.TextOr();
  // Whole, half away from zero, no sign on zero: the number as SL gives it.
  double whole = std::round(year.number());
  if (whole == 0) whole = 0;
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.0f", whole);
  return digits;
}
double ChosenFirm() { return Qsys(qsys::kChosenFirm).NumberOr(0); }
bool FirmChosen() { return IsSet(ChosenFirm()); }
std::string InvoiceFolder() { return Qsys(qsys::kInvoiceFolder).TextOr(); }
std::string FirmsRoot() { return Qsys(qsys::kFirmsRoot).TextOr(); }
std::string TemplateFolder() { return Qsys(qsys::kTemplateFolder).TextOr(); }

std::string FirmDisplayName() {
  const Value& firm = Qsys(qsys::kFirmObject);
  if (!firm.is_object() || !firm.object()) return "";
  const Value* name = firm.object()->FindMember("nazwa_menu");
  return name == nullptr ? "" : name->TextOr();
}

}  // namespace zyl::host
