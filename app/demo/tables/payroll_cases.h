#ifndef ZYL_APP_DEMO_TABLES_PAYROLL_CASES_H_
#define ZYL_APP_DEMO_TABLES_PAYROLL_CASES_H_

#include <string>
#include <vector>

#include "app/demo/people.h"
#include "app/demo/tables/demo_table.h"
#include "host/table/table.h"

namespace zyl::app {

// What the employment payroll lists read beyond the payroll workbook's
// amounts, derived from the firm model alone: pay-outs held or left to be
// computed (one employee without health contribution), accident bases of
// 0, base salaries held, 2022 reliefs of the employees whose states carry
// relief digits, maternity months (whole, split around 202206, above and
// below the tax-share threshold, with no shared amount, two benefit
// periods in one month), sick pay and accident benefit, a gap between two
// contract states, pay in 2017 and 2018 whatever the history's length, the
// monthly components of the settlement year and of the archive years.

// The list's fields of the payroll-history record ph stands on (the
// workbook's amounts already put).
void PutListCases(const DemoEmployee& e, const std::string& month, int index, DemoTable& ph);

// The records of late 2017 and early 2018 of one employee hired by then,
// for months before the history (none for other employees).
void WriteEarlyPay(const DemoFirm& firm, const DemoEmployee& e, DemoTable& ph);

// The months of an employee that the lists read components of.
std::vector<std::string> ComponentMonths(const DemoFirm& firm, const DemoEmployee& e);

// Appends the list's absences: sick pay "Wch", accident benefit "Zch" 314
// and the maternity benefit "Zmc" of the maternity months.
void AddListAbsences(const DemoFirm& firm, DemoTable& pn);

// p92 "T" (no health contribution) for one employee.
void PutPayrollRegisterFields(const DemoEmployee& e, DemoTable& pp);

// The employee whose contract states leave March and April 2021 out.
inline constexpr int kPayrollGapEmployee = 20;

// The month's components into ff or an archive table (archive: its own
// fields too); the additions (fs1) and deductions (fs) amounts.
void PutComponents(int employee, const std::string& month, DemoTable& table, bool archive);
inline constexpr int kDemoAdditions = 5;
inline constexpr int kDemoDeductions = 3;
double DemoAddition(int employee, const std::string& month, int k);
double DemoDeduction(int employee, const std::string& month, int k);

// The archive component tables "p_f" + YY + ".dbf" into folder: the
// history's past years but its second, and 2017 and 2018.
void WriteArchiveTables(const std::string& folder, const DemoFirm& firm);

}  // namespace zyl::app

#endif  // ZYL_APP_DEMO_TABLES_PAYROLL_CASES_H_
