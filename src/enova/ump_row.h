#ifndef ZYL_ENOVA_UMP_ROW_H_
#define ZYL_ENOVA_UMP_ROW_H_

#include <array>
#include <string>
#include <string_view>

#include "enova/payroll_line.h"
#include "enova/payroll_sources.h"
#include "host/lib/txt_file.h"

namespace zyl::selection {
class Person;
}

namespace zyl::enova {

// The 61 fixed columns of the employment payroll list's main part; then one
// per addition and one per deduction.
inline constexpr int kFixedMainCells = 61;

// The month rows of the employment payroll lists: the header line, and the
// line (or, with maternity benefit in the month, the maternity row and in a
// split month the rest row) of one payroll-history record.
class EmploymentRows {
 public:
  // sources must stay open while the rows are written.
  explicit EmploymentRows(PayrollSources& sources);
  ~EmploymentRows();
  EmploymentRows(const EmploymentRows&) = delete;
  EmploymentRows& operator=(const EmploymentRows&) = delete;

  int main_cells() const;

  void WriteHeader(host::TXT_FILE& file);

  // The person whose month rows follow, while pp stands on his record (or
  // the blank one): his texts are read once, not per month.
  void BeginPerson(const selection::Person& person);

  // The month row of the current ph record (zmc and wmc: its months,
  // trimmed) for the person begun, for which pa stands on the month's
  // contract state, the tax parameters are written and pzal stands on the
  // tax-advance record (or on the blank record). Returns the lines written,
  // 1 or 2.
  int WriteMonth(std::string_view zmc, std::string_view wmc, host::TXT_FILE& file);

 private:
  struct Fields;
  struct Month;
  struct PersonTexts {
    std::string employee;  // lpp_p, trimmed
    std::string nr;
    std::string name;             // "nazwisko imie"
    std::string insurance_title;  // pp p39, its first four characters
    bool no_health = false;       // pp p92 is "T"
  };
  void Compute(Month& m);
  void ApplyComponent(const Month& m, const PayrollSources::Component& c);
  int WriteMaternity(const Month& m, host::TXT_FILE& file);

  PayrollSources& sources_;
  std::unique_ptr<Fields> fields_;
  PersonTexts person_;
  PayrollLine line_;
};

}  // namespace zyl::enova

#endif  // ZYL_ENOVA_UMP_ROW_H_
