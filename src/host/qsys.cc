#include "host/qsys.h"

#include "host/near_zero.h"
#include "host/runtime.h"
#include "host/texts.h"

namespace zyl::host {

std::string FirmFolder() { return Qsys(qsys::kFirmFolder).TextOr(); }
std::string WorkFolder() { return Qsys(qsys::kWorkFolder).TextOr(); }
std::string SettlementYear() {
  // The host keeps it as text; a number set by a caller reads as its digits.
  const Value& year = Qsys(qsys::kSettlementYear);
  return year.is_number() ? SL(year.number(), 0) : year.TextOr();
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
