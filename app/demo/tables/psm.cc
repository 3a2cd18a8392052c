// Deduction dictionary: three deductions, each a column of the employment
// payroll lists (fields of p_fs.dbf from the eighth on).
#include "app/demo/tables/writers.h"

namespace zyl::app {

void WritePsm(const DemoFirm&, DemoTable& psm) {
  static constexpr const char* kEntries[][2] = {
      {"M01", "Zaliczka"}, {"M02", "Pożyczka z ZFŚS"}, {"M03", "Składka związkowa"}};
  for (const auto& entry : kEntries) {
    psm.AppendBlank();
    psm.Put("nr", entry[0]);
    psm.Put("nazwa", entry[1]);
  }
}

}  // namespace zyl::app
