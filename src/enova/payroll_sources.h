#ifndef ZYL_ENOVA_PAYROLL_SOURCES_H_
#define ZYL_ENOVA_PAYROLL_SOURCES_H_

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/value.h"
#include "host/table/table.h"

namespace zyl::enova {

// The header texts of the payroll components: one per entry of the addition
// dictionary (p_skld.dbf, "nr nazwa" trimmed) and of the deduction
// dictionary (p_sklm.dbf, "P" + nr from its second character + " " +
// nazwa, trimmed), in record order. Opens and closes psd and psm.
struct ComponentHeaders {
  std::vector<std::string> additions;
  std::vector<std::string> deductions;
};
ComponentHeaders ReadComponentHeaders();

// One past year whose components lie in the firm data folder as
// "p_f" + two-digit year + ".dbf", open under "f" + two digits with the
// in-memory order "lmc" (mc+lpp_p).
struct ArchiveYear {
  std::string year;   // "2015"
  std::string alias;  // "f15"
  std::string file;   // "p_f15.dbf"
  std::string index;  // "p_f15.cdx": the host's name for its index, never written here
};

// The archive-year list for 2004 to settlement_year - 1, ascending; a year
// whose table is missing is left out. Each table is opened (read-only,
// nothing written into the firm folder).
std::vector<ArchiveYear> OpenArchiveYears(int settlement_year);

// The yearly tax parameters of one year, as written to Qsys[71] to [75].
struct TaxParameters {
  host::Value u1, k0, k1, ulga, pod;
};

// Where a month's payroll components come from.
enum class ComponentSource { kNone, kSettlementYear, kArchiveYear };

// The tables and parameters of the employment payroll lists, for one call:
// set up in the host's order (dictionaries, archive years, Qsys[105] := 7.75,
// mis and pul, the payroll-parameter array, pn, pa, ph, pp, ff, fs, fs1,
// pzal), closed in its order by Close (or the destructor). Every lookup is a
// fixed number of seeks on whole keys, so the lists stay linear in payroll
// records.
class PayrollSources {
 public:
  PayrollSources();
  ~PayrollSources();
  PayrollSources(const PayrollSources&) = delete;
  PayrollSources& operator=(const PayrollSources&) = delete;

  // Closes mis, pul, pn, pa, ph, pp, ff, fs, fs1, pzal, then every archive
  // table. The archive tables' index files are not deleted: nothing of this
  // call lies in the firm folder, and a file of that name is the host's own.
  void Close();

  const ComponentHeaders& headers() const { return headers_; }
  const std::vector<ArchiveYear>& archive_years() const { return archive_; }
  host::Table& ph() { return *ph_; }
  host::Table& pp() { return *pp_; }
  host::Table& pa() { return *pa_; }
  host::Table& pn() { return *pn_; }
  host::Table& ff() { return *ff_; }
  // The open table of an archive year ("2021"), nullptr when not listed.
  host::Table* ArchiveTable(const std::string& year) const {
    const auto it = archive_tables_.find(year);
    return it == archive_tables_.end() ? nullptr : it->second;
  }

  // USTAW_PA with mode "" and the lists' own parameter array: pa on the
  // month's contract state; false when the employee has none in it.
  bool SetContractState(std::string_view employee, std::string_view zmc);

  // Rule 1: the parameters of the year of zmc (the first pul record whose
  // rok equals its first four characters exactly), else of pul's first
  // record (blank values for an empty pul); written Qsys[72] := k0,
  // Qsys[73] := k1, Qsys[71] := u1, Qsys[75] := pod, Qsys[74] := ulga.
  const TaxParameters& WriteTaxParameters(std::string_view zmc);
  const TaxParameters& TaxParametersOf(std::string_view zmc) const;

  // The tax-advance record of employee + zmc + wmc: pzal on it, or on the
  // blank record (every amount 0) when there is none; true when found.
  bool SeekTaxAdvance(std::string_view employee, std::string_view zmc, std::string_view wmc);
  host::Table& pzal() { return *pzal_; }

  // The component record of the month: of the settlement year in ff (with
  // its additions in fs1 and deductions in fs, when found), of an archive
  // year in its table (rule 2), else none.
  struct Component {
    ComponentSource source = ComponentSource::kNone;
    host::Table* table = nullptr;  // on the record, when source is not kNone
    bool additions = false;        // fs1 stands on the month's additions
    bool deductions = false;       // fs stands on the month's deductions
  };
  Component FindComponent(std::string_view employee, std::string_view zmc);
  // The k-th addition (from 1; field 2 + k of fs1) and deduction (field
  // 7 + k of fs); the empty text past the table's last field.
  host::Value Addition(int k) const;
  host::Value Deduction(int k) const;

  // pn seeks the month's absences: the walk is while !pn.Eof() and
  // AbsenceOfMonth(...) holds.
  host::Table& SeekAbsences(std::string_view employee, std::string_view zmc);
  bool AbsenceOfMonth(std::string_view employee, std::string_view zmc) const;

 private:
  void ReadTaxParameters();
  // employee padded to the key field's width, so a seek matches whole keys.
  // The months of one employee come together: the last key is kept.
  const std::string& Key(std::string_view employee);

  ComponentHeaders headers_;
  std::vector<ArchiveYear> archive_;
  std::map<std::string, host::Table*> archive_tables_;  // by year text
  std::string settlement_year_;
  std::map<std::string, TaxParameters> tax_by_year_;  // first record of each rok
  TaxParameters tax_fallback_;
  host::Value qpl_;
  host::Table* pn_ = nullptr;
  host::Table* pa_ = nullptr;
  host::Table* ph_ = nullptr;
  host::Table* pp_ = nullptr;
  host::Table* ff_ = nullptr;
  host::Table* fs_ = nullptr;
  host::Table* fs1_ = nullptr;
  host::Table* pzal_ = nullptr;
  int pn_lpp_p_ = 0, pn_rmc_ = 0;
  int employee_width_ = 6;
  std::string key_employee_, key_;
  std::string seek_key_;  // the tax-advance key, its room kept between months
  bool open_ = false;
};

}  // namespace zyl::enova

#endif  // ZYL_ENOVA_PAYROLL_SOURCES_H_
