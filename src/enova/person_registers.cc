/*
 * Opens both person registers and switches each to order "lpp" before PersonRegisters keeps its
 * reference.
 */
#include "enova/person_registers.h"

#include "host/lib/catalog.h"

namespace zyl::enova {
namespace {

host::Table& OpenByNumber(host::Table& (*open)()) {
  host::Table& table = open();
  table.SetOrder("lpp");
  return table;
}

}  // namespace

PersonRegisters::PersonRegisters()
    : pp_(OpenByNumber(host::OPEN_P)), up_(OpenByNumber(host::OPEN_UP)) {}

}  // namespace zyl::enova
