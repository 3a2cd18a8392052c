/*
 * Maps the CSV columns of a payroll line onto a main part and an inserted block, which stay apart
 * until Write hands both to W_Y_PISZ_CSV.
 */
#include "enova/payroll_line.h"

#include <cmath>

#include "enova/csv_line_writer.h"
#include "host/base/near_zero.h"

namespace zyl::enova {

PayrollLine::PayrollLine(int main_cells) : main_(main_cells), inserted_(kInserted) {}

void PayrollLine::Reset(const host::Value& main_value, const host::Value& inserted_value) {
  for (host::Value& cell : main_) cell = main_value;
  for (host::Value& cell : inserted_) cell = inserted_value;
}

// Column 34 is main_[33], column 35 is inserted_[0], column 48 is inserted_[13] and column 49 is
// main_[34]. The index is not checked here.
host::Value& PayrollLine::Column(int column) {
  if (column < kInsertAt) return main_[column - 1];
  if (column < kInsertAt + kInserted) return inserted_[column - kInsertAt];
  return main_[column - kInserted - 1];
}

void PayrollLine::BlankZeros(int from) {
  for (size_t i = from - 1; i < main_.size(); ++i) {
    if (main_[i].is_number() && host::NearZero(main_[i].number())) main_[i] = host::Value();
  }
}

void PayrollLine::Write(host::TXT_FILE& file) const {
  W_Y_PISZ_CSV(file, main_, inserted_, host::Value(kInsertAt));
}

}  // namespace zyl::enova
