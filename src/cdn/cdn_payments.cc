// Worksheet 4: how each person is paid, a transfer to a valid account or cash.
#include <string>

#include "cdn/cdn_frame.h"
#include "cdn/cdn_steps.h"
#include "host/lib/checks.h"
#include "host/lib/texts.h"
#include "host/runtime/runtime.h"
#include "host/table/key_walk.h"
#include "host/table/workspace.h"

namespace zyl::cdn {
namespace {

// The account fields of a register: the text carried with the account and
// the account number's three parts.
struct AccountFields {
  const char* text;
  const char* part1;
  const char* part2;
  const char* part3;
};
constexpr AccountFields kEmployeeAccount = {"p25", "p26", "p27", "p28"};
constexpr AccountFields kHolderAccount = {"p34", "p35", "p36", "p37"};

enum class AccountRule { kShortNumber, kText, kOne, kDigits };
struct AccountColumn {
  int column;
  CellFormat format;
  AccountRule rule;
};
// Written for a valid account only, in this order.
constexpr AccountColumn kAccountColumns[] = {
    {8, CellFormat::kText, AccountRule::kShortNumber},
    {9, CellFormat::kText, AccountRule::kText},
    {15, CellFormat::kWhole, AccountRule::kOne},
    {16, CellFormat::kText, AccountRule::kDigits},
};

// The first n characters of a text (fewer when it is shorter).
std::string FirstChars(const std::string& text, int n) {
  return host::Utf8Length(text) > n ? host::PadRight(text, n) : text;
}

class PaymentRow {
 public:
  PaymentRow(const host::Table& table, const AccountFields& fields)
      : table_(table),
        text_(table.RequireField(fields.text)),
        part1_(table.RequireField(fields.part1)),
        part2_(table.RequireField(fields.part2)),
        part3_(table.RequireField(fields.part3)),
        surname_(table.RequireField(table.alias() == "pp" ? "p7" : "p13")),
        first_name_(table.RequireField(table.alias() == "pp" ? "p8" : "p15")) {}

  // Writes the row of the person the table stands on.
  void Write(CdnFrame& frame, int number, const std::string& code) const {
    frame.WriteSharedColumns(number, code, table_.Text(surname_), table_.Text(first_name_));
    const std::string part1 = table_.Text(part1_);
    const std::string part2 = table_.Text(part2_);
    const std::string part3 = table_.Text(part3_);
    // An empty first part makes a cash row whatever the check says.
    const bool valid = !host::Trim(part1).empty() && host::IBAN_OK(part1, part2, part3);
    frame.Write(5, CellFormat::kWhole, 1);
    frame.Write(6, CellFormat::kText, valid ? "'przelew" : "'gotówka");
    frame.Write(7, CellFormat::kWhole, valid ? 2 : 1);
    if (valid) {
      for (const AccountColumn& column : kAccountColumns) {
        frame.Write(column.column, column.format, AccountValue(column.rule, part1, part2, part3));
      }
    }
    frame.Write(17, CellFormat::kMoney, 100);
  }

 private:
  host::Value AccountValue(AccountRule rule, const std::string& part1, const std::string& part2,
                           const std::string& part3) const {
    switch (rule) {
      case AccountRule::kShortNumber:
        return "'" + FirstChars(host::Trim(part2) + host::Trim(part3), 8);
      case AccountRule::kText:
        return "'" + host::Trim(table_.Text(text_));
      case AccountRule::kOne:
        return 1;
      case AccountRule::kDigits:
        return "'" + host::ONLY_NUM(part1 + part2 + part3);
    }
    return host::Value();
  }

  const host::Table& table_;
  int text_, part1_, part2_, part3_, surname_, first_name_;
};

}  // namespace

StepEnd Payments(CdnFrame& frame) {
  host::Workspace& tables = host::Runtime::Current().tables();
  const int employees = frame.list_size();
  // The holders of worksheet 1 get their payment rows after the employees.
  const int total = employees + static_cast<int>(frame.holder_rows().size());
  frame.BeginSheet(4, total, "Płatności (4)...");
  host::Table& pp = tables.Get("pp");
  host::Table& up = tables.Get("up");
  const PaymentRow employee_row(pp, kEmployeeAccount);
  const PaymentRow holder_row(up, kHolderAccount);

  for (int position = 1; position <= total; ++position) {
    frame.StepProgress("Platnosci (4)" + PositionPercent(position, total));
    if (frame.Interrupted()) return StepEnd::kAborted;
    if (position <= employees) {
      host::SeekWhole(pp, "lpp", frame.employee_lpp(position));
      employee_row.Write(frame, position, PersonCode('E', position));
    } else {
      const HolderRow& holder = frame.holder_rows()[position - employees - 1];
      host::SeekWhole(up, "lpp", holder.lpp);
      holder_row.Write(frame, holder.number, PersonCode('U', holder.counter));
    }
    frame.RowEnd(true);
  }
  frame.ClosingSave(kSavePause, kSavePause);
  return StepEnd::kDone;
}

}  // namespace zyl::cdn
