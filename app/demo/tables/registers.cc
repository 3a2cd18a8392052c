/*
 * Gives the register writers one shared form for NIPs and foreign identification.
 */
#include "app/demo/tables/registers.h"

namespace zyl::app {

std::string StoredNip(const std::string& nip, int number) {
  // Other lengths pass unchanged; number 6 turns 1234567890 into 123-456-78-90.
  if (nip.size() != 10 || number % 3 != 0) return nip;
  return nip.substr(0, 3) + "-" + nip.substr(3, 3) + "-" + nip.substr(6, 2) + "-" + nip.substr(8);
}

void PutForeignIdentity(const DemoIdentity& w, DemoTable& table) {
  table.Put("obowiazek", w.obowiazek);
  table.Put("rodz_id", w.rodz_id);
  table.Put("kraj_id", w.kraj_id);
  table.Put("nr_id", w.nr_id);
}

}  // namespace zyl::app
