#ifndef ZYL_DUNO_PAYROLL_ROW_H_
#define ZYL_DUNO_PAYROLL_ROW_H_

#include <string>

#include "host/base/value.h"
#include "host/table/table.h"

namespace zyl::host {
class KVO_XLS;
}
namespace zyl::selection {
class Person;
}

namespace zyl::duno {

// The person's part of every row: column A's text, column D's number and
// the last day of the under-26 exemption.
struct PersonCells {
  std::string identity;  // pesel/nazwisko/imie as read from the person workbook
  double nr = 0;
  host::Date do_kiedy;
};
PersonCells PersonCellsOf(const selection::Person& person);

// The payroll fields a row reads, as one record of ph holds them.
struct Amounts {
  double p8, p9, p10, p11, p12, p14, p15, p16, p18, p19, p20, p21, p22, p23, p24, p27, p28, p30,
      p32, p44, p51, p52, p53, p70, p73, p75, p104, p107, p110, p113, p116, br_26, z51_26, z52_26;
};
struct PayrollRecord {
  Amounts amounts;
  host::Date dataw;
  bool relief_26 = false;  // is_26l holds "T"
};

// The fields' positions in ph, found once; Read gives the current record.
class PayrollFields {
 public:
  explicit PayrollFields(const host::Table& ph);
  PayrollRecord Read() const;

 private:
  const host::Table& ph_;
  std::vector<int> amounts_;  // by the order of the amount table
  int dataw_;
  int is_26l_;
};

// Writes one row of the payroll workbook: the row format, then the cells
// of the first case that holds; the case cells it leaves out keep their
// earlier content.
void WritePayrollRow(host::KVO_XLS& xls, int row, const PersonCells& person, host::Date start,
                     const PayrollFields& fields);

}  // namespace zyl::duno

#endif  // ZYL_DUNO_PAYROLL_ROW_H_
