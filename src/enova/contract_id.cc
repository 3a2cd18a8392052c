#include "enova/contract_id.h"

namespace zyl::enova {

uint32_t ContractId(const host::Table& um) {
  // The record past the end would name the next contract appended.
  return um.RecNo() >= 1 && um.RecNo() <= um.RecCount() ? um.RecNo() : 0;
}

std::string ContractIdText(const host::Table& um) {
  const uint32_t id = ContractId(um);
  return id == 0 ? std::string() : std::to_string(id);
}

}  // namespace zyl::enova
