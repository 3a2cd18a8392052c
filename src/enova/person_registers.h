#ifndef ZYL_ENOVA_PERSON_REGISTERS_H_
#define ZYL_ENOVA_PERSON_REGISTERS_H_

#include "enova/sheet_frame.h"
#include "host/base/value.h"
#include "host/lib/texts.h"
#include "host/table/table.h"
#include "selection/alias_closer.h"
#include "selection/kvo_prc.h"

namespace zyl::enova {

// The person registers of one sheet builder: the employee register pp and
// the contract-holder register up, opened in that order with the order
// "lpp", and closed when the scope ends, also when a table error throws.
class PersonRegisters {
 public:
  // HostError when a register cannot be opened (the one opened stays
  // closed behind it).
  PersonRegisters();
  PersonRegisters(const PersonRegisters&) = delete;
  PersonRegisters& operator=(const PersonRegisters&) = delete;

  host::Table& pp() const { return pp_; }
  host::Table& up() const { return up_; }

  // One person of the sheet, standing on his register record.
  struct Visit {
    const selection::Person& person;
    bool employee;        // an employee number: described from pp
    host::Table& record;  // pp for an employee, up for anyone else
    bool found;           // the seek's result; a miss reads blank fields
  };

  // Walks persons in list order; every person the sheet takes
  // (SheetTakesPerson) is stood on his record by SeekRegister and handed
  // to visit(const Visit&).
  template <typename Fn>
  void ForEachPerson(const host::Array& persons, Fn&& visit, bool employees_only = false) const {
    for (const host::Value& item : persons) {
      const selection::Person person(item.object());
      if (!SheetTakesPerson(person, employees_only)) continue;
      const bool employee = !host::IsBlank(person.lpp_p());
      const bool found = SeekRegister(person);
      visit(Visit{person, employee, employee ? pp_ : up_, found});
    }
  }

 private:
  selection::AliasCloser close_pp_{"pp"};
  host::Table& pp_;
  selection::AliasCloser close_up_{"up"};
  host::Table& up_;
};

}  // namespace zyl::enova

#endif  // ZYL_ENOVA_PERSON_REGISTERS_H_
