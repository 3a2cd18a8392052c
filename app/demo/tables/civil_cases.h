#ifndef ZYL_APP_DEMO_TABLES_CIVIL_CASES_H_
#define ZYL_APP_DEMO_TABLES_CIVIL_CASES_H_

#include <cstddef>

#include "app/demo/people.h"
#include "app/demo/tables/demo_table.h"
#include "host/table/table.h"

namespace zyl::app {

// What the civil-contract payroll list reads of the contracts and payouts:
// the contracts' own keys and relief flag digits (0, 1, 10, 100, 110 in
// turn), and the payouts' amounts: a "AAA" payout of 0 with an accident
// contribution, under-26 months with and without the 2022 relief, a
// negative correction, payouts whose contract is missing (the holder
// without a contract).

// Contract k (from 0) of holder h: lpp and pr_bas_z.
void PutContractKey(const DemoHolder& h, size_t k, DemoTable& um);

// Payout n (from 0) of holder h: the key of its contract and its amounts.
void PutPayoutAmounts(const DemoHolder& h, size_t n, DemoTable& uw);

}  // namespace zyl::app

#endif  // ZYL_APP_DEMO_TABLES_CIVIL_CASES_H_
