#ifndef ZYL_CDN_CDN_ABSENCE_KINDS_H_
#define ZYL_CDN_CDN_ABSENCE_KINDS_H_

#include <optional>
#include <string>
#include <string_view>

namespace zyl::cdn {

// The texts of an absence on worksheet 5: the CDN kind (column 5) and its
// detail (column 6), each with its leading "'"; both empty for a kind the
// mapping does not know (a blank one among them).
struct AbsenceTexts {
  std::string kind;
  std::string detail;
};
// tzyl is compared whole and exactly with the mapping's codes, first match
// winning; tzus enters the details as stored; the percentage as SL writes it.
AbsenceTexts MapAbsence(std::string_view tzyl, std::string_view tzus, double procent);

// Column 9: "'Zwolnienie lekarskie " + series + " " + number (each trimmed);
// nothing when both are blank.
std::optional<std::string> CertificateText(std::string_view sr_l4, std::string_view nr_l4);

}  // namespace zyl::cdn

#endif  // ZYL_CDN_CDN_ABSENCE_KINDS_H_
