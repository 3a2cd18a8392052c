#ifndef ZYL_APP_DEMO_PEOPLE_H_
#define ZYL_APP_DEMO_PEOPLE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "app/demo/firm.h"
#include "host/base/value.h"

namespace zyl::app {

// The demo firm as data, before it is written into tables. Texts are as the
// tables store them; employee and holder numbers are whole numbers that the
// writer formats to the key field's width.

struct DemoIdentity {
  std::string pesel;
  std::string nip;
  std::string surname;
  std::string first_name;
  std::string second_name;
  std::string father;
  std::string mother;
  std::string family_name;
  std::string birth_place;
  std::string id_document;  // Polish identity card series and number
  std::string sex;          // "M" or "K"
  host::Date birth;
  // Foreign identification: obowiazek "2" with rodz_id, kraj_id and nr_id.
  std::string obowiazek;
  std::string rodz_id;
  std::string kraj_id;
  std::string nr_id;
};

struct DemoEmployee {
  int number = 0;
  DemoIdentity who;
  std::string kraj;      // country name, "" for most Poles
  std::string kraj_kod;  // country code
  host::Date hired;
  host::Date left;  // empty while employed
};

struct DemoContract {
  host::Date start;
  host::Date end;  // empty: open-ended
};

struct DemoHolder {
  int number = 0;
  int employee = 0;  // the linked employee's number, 0 for none
  DemoIdentity who;
  std::string obyw;  // citizenship code, "" or "PL" for Poles
  std::vector<DemoContract> contracts;
  std::vector<std::string> payouts;        // uw month codes
  std::vector<std::string> month_records;  // ug month codes
  std::vector<std::string> absences;       // uz month codes
};

struct DemoCreditor {
  std::string nazwa, ulica, nrd, nrm, pna, miasto, konto;
};

struct DemoGarnishment {
  int employee = 0;
  int creditor = 0;  // from 1, the creditor's key
  host::Date data;
  std::string tytul;
  std::string typ;  // "1" maintenance
  double kwota = 0;
  double suma = 0;
};

struct DemoFirm {
  uint64_t seed = 1;        // the options' seed, for the table writers' own data
  std::string first_month;  // the first month code of the history
  std::string last_month;
  std::vector<DemoEmployee> employees;  // in register order
  std::vector<DemoHolder> holders;
  std::vector<DemoCreditor> creditors;
  std::vector<DemoGarnishment> garnishments;
};

// The cut-off month of the demo's configuration files (DATA=2022.03.31);
// the fixed cases (leavers, late payouts) are placed around it.
inline constexpr char kDemoCutoffMonth[] = "202203";

// REQUIRES: options within the limits of demo_firm.h.
DemoFirm MakeDemoFirm(const DemoOptions& options);

// The months an employee was paid in the demo's history, in order.
std::vector<std::string> PayrollMonths(const DemoFirm& firm, const DemoEmployee& employee);

// "YYYYMM" of a date.
std::string MonthCode(host::Date date);

}  // namespace zyl::app

#endif  // ZYL_APP_DEMO_PEOPLE_H_
