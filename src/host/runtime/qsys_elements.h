#ifndef ZYL_HOST_RUNTIME_QSYS_ELEMENTS_H_
#define ZYL_HOST_RUNTIME_QSYS_ELEMENTS_H_

namespace zyl::host {

// The elements of the host's settings array Qsys that the host and the tools
// share, named once. Folders end with their separator.
namespace qsys {
inline constexpr int kFirmFolder = 1;       // the chosen firm's data folder
inline constexpr int kWorkFolder = 2;       // the work folder
inline constexpr int kSettlementYear = 24;  // four digits, as text
inline constexpr int kChosenFirm = 34;      // the chosen firm's number, 0 for none
// The monthly relief parameters, written per payroll month from the yearly
// tax parameters (fields of pl_ulga.dbf) and left in place for the host.
inline constexpr int kReliefU1 = 71;
inline constexpr int kReliefK0 = 72;
inline constexpr int kReliefK1 = 73;
inline constexpr int kReliefUlga = 74;
inline constexpr int kReliefPod = 75;
inline constexpr int kRate = 105;            // the rate setting of the payroll lists
inline constexpr int kInvoiceFolder = 149;   // the invoices' folder
inline constexpr int kFirmsRoot = 150;       // root of the firm folders, beside ins.dbf
inline constexpr int kTemplateFolder = 151;  // the templates' folder
inline constexpr int kFirmObject = 201;      // the chosen firm (member nazwa_menu)
}  // namespace qsys

}  // namespace zyl::host

#endif  // ZYL_HOST_RUNTIME_QSYS_ELEMENTS_H_
