// Hour settings: eight hours on Monday to Friday.
#include "app/demo/tables/writers.h"

namespace zyl::app {

void WriteHour(const DemoFirm& firm, DemoTable& hour) {
  hour.AppendBlank();
  for (const char* weekday : {"pn", "wt", "sr", "cz", "pt"}) hour.Put(weekday, 8.0);
}

}  // namespace zyl::app
