#ifndef ZYL_ENOVA_CONTRACT_ID_H_
#define ZYL_ENOVA_CONTRACT_ID_H_

#include <cstdint>
#include <string>

#include "host/table/table.h"

namespace zyl::enova {

// The contract id of a civil contract: its record number in the civil-contract
// register um, counted from 1. The civil contracts sheet ("Features.Id") and
// the civil-contract payroll list both give a contract this number, so the
// importing side ties each payout to its contract.
//
// The id of the contract um stands on; 0 when um stands on the blank record
// past the end (a seek that missed), which names no contract.
uint32_t ContractId(const host::Table& um);

// The id as text without decimals ("17"); "" for 0 (no contract).
std::string ContractIdText(const host::Table& um);

}  // namespace zyl::enova

#endif  // ZYL_ENOVA_CONTRACT_ID_H_
