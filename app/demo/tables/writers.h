#ifndef ZYL_APP_DEMO_TABLES_WRITERS_H_
#define ZYL_APP_DEMO_TABLES_WRITERS_H_

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/demo/people.h"
#include "app/demo/tables/demo_table.h"
#include "host/base/value.h"
#include "host/table/table.h"

namespace zyl::app {

// The demo firm's tables: one writer per catalogue table, each in a file
// named after the alias (pp.cc, ph.cc, ...), appending that table's records
// by field name from the firm model. A table the demo does not fill is still
// created, empty, from the catalogue. A writer that needs data of its own
// derives it from the firm model and DemoRng seeded from options.seed and its
// alias, so one seed gives one home byte for byte.
using DemoTableWrite = void (*)(const DemoFirm& firm, DemoTable& table);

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
std::string DemoKey(const DemoTable& table, std::string_view field, int number);
// The number of the employee who has no contract history (the last one of
// a firm larger than the fixed part), 0 for none.
int EmployeeWithoutHistory(const DemoFirm& firm);
// The empty date as a blank field.
host::Value DateOrBlank(host::Date date);

void WritePp(const DemoFirm& firm, DemoTable& pp);
void WriteUp(const DemoFirm& firm, DemoTable& up);
void WritePh(const DemoFirm& firm, DemoTable& ph);
void WriteUw(const DemoFirm& firm, DemoTable& uw);
void WriteUg(const DemoFirm& firm, DemoTable& ug);
void WriteUz(const DemoFirm& firm, DemoTable& uz);
void WriteUm(const DemoFirm& firm, DemoTable& um);
void WritePa(const DemoFirm& firm, DemoTable& pa);
void WritePpkd(const DemoFirm& firm, DemoTable& ppkd);
void WritePn(const DemoFirm& firm, DemoTable& pn);
void WritePc(const DemoFirm& firm, DemoTable& pc);
void WriteHour(const DemoFirm& firm, DemoTable& hour);
void WriteKal(const DemoFirm& firm, DemoTable& kal);
void WritePsnp(const DemoFirm& firm, DemoTable& psnp);
void WritePem(const DemoFirm& firm, DemoTable& pem);
void WriteUsa(const DemoFirm& firm, DemoTable& usa);
void WritePn(const DemoFirm& firm, DemoTable& pn);
void WritePsd(const DemoFirm& firm, DemoTable& psd);
void WritePsm(const DemoFirm& firm, DemoTable& psm);
void WriteFf(const DemoFirm& firm, DemoTable& ff);
void WriteFs(const DemoFirm& firm, DemoTable& fs);
void WriteFs1(const DemoFirm& firm, DemoTable& fs1);
void WritePzal(const DemoFirm& firm, DemoTable& pzal);
void WritePuk(const DemoFirm& firm, DemoTable& puk);
void WritePalk(const DemoFirm& firm, DemoTable& palk);
void WritePalu(const DemoFirm& firm, DemoTable& palu);
void WriteMis(const DemoFirm& firm, DemoTable& mis);
void WritePul(const DemoFirm& firm, DemoTable& pul);
void WriteUsa(const DemoFirm& firm, DemoTable& usa);
void WriteFak(const DemoFirm& firm, DemoTable& fak);  // invoice folder
void WriteKdok(const DemoFirm& firm, DemoTable& kdok);
// The second firm's documents: no sale among them.
void WriteKdokWithoutSale(const DemoFirm& firm, DemoTable& kdok);

}  // namespace zyl::app

#endif  // ZYL_APP_DEMO_TABLES_WRITERS_H_
