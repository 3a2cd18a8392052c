#ifndef ZYL_APP_DEMO_TABLES_WRITERS_H_
#define ZYL_APP_DEMO_TABLES_WRITERS_H_

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/demo/people.h"
#include "host/base/value.h"
#include "host/table/table.h"

namespace zyl::app {

// The demo firm's tables: one writer per catalogue table, each in a file
// named after the alias (pp.cc, ph.cc, ...), appending that table's records
// by field name from the firm model. A table the demo does not fill is still
// created, empty, from the catalogue. A writer that needs data of its own
// derives it from the firm model and DemoRng seeded from options.seed and its
// alias, so one seed gives one home byte for byte.
using DemoTableWrite = void (*)(const DemoFirm& firm, host::Table& table);

struct DemoTableWriter {
  const char* alias;
  DemoTableWrite write;
};

// Every writer, in catalogue order (writers.cc).
std::span<const DemoTableWriter> DemoTableWriters();

// Fields a demo table holds beyond the catalogue's (read by position).
std::vector<host::FieldSpec> DemoExtraFields(std::string_view alias);

// A register number as the key field holds it: digits filling the field's
// width (employee, holder and creditor numbers are C(6)).
std::string DemoKey(const host::Table& table, std::string_view field, int number);
// The number of the employee who has no contract history (the last one of
// a firm larger than the fixed part), 0 for none.
int EmployeeWithoutHistory(const DemoFirm& firm);
// The empty date as a blank field.
host::Value DateOrBlank(host::Date date);

void WritePp(const DemoFirm& firm, host::Table& pp);
void WriteUp(const DemoFirm& firm, host::Table& up);
void WritePh(const DemoFirm& firm, host::Table& ph);
void WriteUw(const DemoFirm& firm, host::Table& uw);
void WriteUg(const DemoFirm& firm, host::Table& ug);
void WriteUz(const DemoFirm& firm, host::Table& uz);
void WriteUm(const DemoFirm& firm, host::Table& um);
void WritePa(const DemoFirm& firm, host::Table& pa);
void WritePpkd(const DemoFirm& firm, host::Table& ppkd);
void WritePn(const DemoFirm& firm, host::Table& pn);
void WritePc(const DemoFirm& firm, host::Table& pc);
void WriteHour(const DemoFirm& firm, host::Table& hour);
void WriteKal(const DemoFirm& firm, host::Table& kal);
void WritePsnp(const DemoFirm& firm, host::Table& psnp);
void WritePem(const DemoFirm& firm, host::Table& pem);
void WriteUsa(const DemoFirm& firm, host::Table& usa);
void WritePn(const DemoFirm& firm, host::Table& pn);
void WritePsd(const DemoFirm& firm, host::Table& psd);
void WritePsm(const DemoFirm& firm, host::Table& psm);
void WriteFf(const DemoFirm& firm, host::Table& ff);
void WriteFs(const DemoFirm& firm, host::Table& fs);
void WriteFs1(const DemoFirm& firm, host::Table& fs1);
void WritePzal(const DemoFirm& firm, host::Table& pzal);
void WritePuk(const DemoFirm& firm, host::Table& puk);
void WritePalk(const DemoFirm& firm, host::Table& palk);
void WritePalu(const DemoFirm& firm, host::Table& palu);
void WriteMis(const DemoFirm& firm, host::Table& mis);
void WritePul(const DemoFirm& firm, host::Table& pul);
void WriteUsa(const DemoFirm& firm, host::Table& usa);
void WriteFak(const DemoFirm& firm, host::Table& fak);  // invoice folder
void WriteKdok(const DemoFirm& firm, host::Table& kdok);
// The second firm's documents: no sale among them.
void WriteKdokWithoutSale(const DemoFirm& firm, host::Table& kdok);

}  // namespace zyl::app

#endif  // ZYL_APP_DEMO_TABLES_WRITERS_H_
