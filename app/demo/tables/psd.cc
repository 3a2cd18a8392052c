// Addition dictionary: five additions, each a column of the employment
// payroll lists (fields of p_fs1.dbf from the third on).
#include "app/demo/tables/writers.h"

namespace zyl::app {

void WritePsd(const DemoFirm&, DemoTable& psd) {
  static constexpr const char* kEntries[][2] = {{"S01", "Dodatek stażowy"},
                                                {"S02", "Dodatek funkcyjny"},
                                                {"S03", "Premia uznaniowa"},
                                                {"S04", "Dodatek za pracę w nocy"},
                                                {"S05", "Ryczałt samochodowy"}};
  for (const auto& entry : kEntries) {
    psd.AppendBlank();
    psd.Put("nr", entry[0]);
    psd.Put("nazwa", entry[1]);
  }
}

}  // namespace zyl::app
