#ifndef ZYL_APP_DEMO_TABLES_REGISTERS_H_
#define ZYL_APP_DEMO_TABLES_REGISTERS_H_

#include <string>

#include "app/demo/people.h"
#include "app/demo/tables/demo_table.h"
#include "host/table/table.h"

namespace zyl::app {

// What the employee and holder registers store alike.

// NIPs as operators type them: every third with dashes (NIP_OK reads both).
std::string StoredNip(const std::string& nip, int number);

// The foreign identification, in the same four fields of both registers.
void PutForeignIdentity(const DemoIdentity& who, DemoTable& table);

}  // namespace zyl::app

#endif  // ZYL_APP_DEMO_TABLES_REGISTERS_H_
