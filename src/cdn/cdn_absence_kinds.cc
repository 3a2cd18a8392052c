/*
 * Turns the codes of one absence record into the Polish texts of worksheet 5. MapAbsence looks the
 * kind up in a constant table and builds the detail by the rule that the matching row names, so a
 * further kind is a further row. CertificateText works apart from it, on the sick note's series
 * and number. Neither keeps state between calls.
 */
#include "cdn/cdn_absence_kinds.h"

#include <span>

#include "host/lib/texts.h"

namespace zyl::cdn {
namespace {

// How the detail text of a kind is made.
enum class Detail {
  kBenefit,   // "'" + tzus + text + SL(procent) + "%)"
  kCode,      // "'" + tzus + text
  kSubCodes,  // by tzus, from the kind's sub-code list; else the kind text
  kKindText,  // the kind text again
};

struct SubCode {
  const char* tzus;
  const char* detail;
};
constexpr SubCode kLeaveSubCodes[] = {
    {"Dod", "'dodatkowy urlop wypoczynkowy"},
    {"Zal", "'zaległy urlop wypoczynkowy"},
    {"Wcz", "'turnus rehabilitacyjny"},
};
constexpr SubCode kPaidAbsenceSubCodes[] = {
    {"Bad", "'badania lekarskie"},
    {"Wcz", "'turnus rehabilitacyjny"},
};

// text is read for kBenefit and kCode only, sub_codes for kSubCodes only; the other rows leave
// them empty.
struct AbsenceKind {
  const char* tzyl;
  const char* kind;
  Detail detail;
  const char* text = "";
  std::span<const SubCode> sub_codes = {};
};
// In the order of comparison; the first code equal to the kind decides.
constexpr AbsenceKind kAbsenceKinds[] = {
    {"Wch", "'Zwolnienie chorobowe", Detail::kBenefit, " wynagrodzenie chorobowe art.92 ("},
    {"Zch", "'Zwolnienie chorobowe", Detail::kBenefit, " zasiłek chorobowy ("},
    {"Zop", "'Urlop opiekuńczy (zasiłek)", Detail::kBenefit, " zasiłek opiekuńczy ("},
    {"Zmc", "'Urlop macierzyński/rodzicielski", Detail::kBenefit, " zasiłek macierzyński ("},
    {"Srh", "'Zwolnienie chorobowe", Detail::kBenefit, " zasiłek rehabilitacyjny ("},
    {"Uwy", "'Urlop wychowawczy", Detail::kCode, " urlop wychowawczy"},
    {"Ubz", "'Urlop bezpłatny", Detail::kCode, " urlop bezpłatny"},
    {"Utr", "'Urlop wypoczynkowy", Detail::kSubCodes, "", kLeaveSubCodes},
    {"Ipl", "'Płatna nieobecność usprawiedliwiona", Detail::kSubCodes, "", kPaidAbsenceSubCodes},
    {"Uop", "'Urlop opiekuńczy kp 188 (2dni)", Detail::kKindText},
    {"Unz", "'Urlop wypoczynkowy na żądanie", Detail::kKindText},
    {"Nnn", "'Nieobecność nieusprawiedliwiona", Detail::kKindText},
    {"Inu", "'Inna nieobecność usprawiedliwiona (niepłatna)", Detail::kKindText},
};

}  // namespace

AbsenceTexts MapAbsence(std::string_view tzyl, std::string_view tzus, double procent) {
  for (const AbsenceKind& k : kAbsenceKinds) {
    if (tzyl != k.tzyl) continue;
    switch (k.detail) {
      case Detail::kBenefit:
        // The row's text ends with an open bracket, which the percentage and "%)" close.
        return {k.kind, "'" + std::string(tzus) + k.text + host::SL(procent) + "%)"};
      case Detail::kCode:
        return {k.kind, "'" + std::string(tzus) + k.text};
      case Detail::kSubCodes:
        // The match is exact, padding included: "Utr" with "Zal" gives "'zaległy urlop
        // wypoczynkowy", with an unlisted tzus the kind text in both columns.
        for (const SubCode& sub : k.sub_codes) {
          if (tzus == sub.tzus) return {k.kind, sub.detail};
        }
        return {k.kind, k.kind};
      case Detail::kKindText:
        return {k.kind, k.kind};
    }
  }
  // No code matched: Absences still writes the row, with both texts empty.
  return {};
}

std::optional<std::string> CertificateText(std::string_view sr_l4, std::string_view nr_l4) {
  const std::string series = host::Trim(sr_l4);
  const std::string number = host::Trim(nr_l4);
  // One filled part is enough; a blank series then leaves two spaces before the number.
  if (series.empty() && number.empty()) return std::nullopt;
  return "'Zwolnienie lekarskie " + series + " " + number;
}

}  // namespace zyl::cdn
