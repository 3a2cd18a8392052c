/*
 * Opens the payroll tables as one set and answers lookups by employee and month on them. The
 * constructor fixes the orders, key width and tax parameters that the lookups rely on, and Close
 * releases the tables and nulls the pointers, so no lookup may follow it. The seeks share the
 * table positions: a later seek on the same table moves the record an earlier caller was reading.
 * A month is passed as text with the year in its first four characters, such as "201503".
 */
#include "enova/payroll_sources.h"

#include <cstdio>
#include <cstdlib>

#include "host/lib/catalog.h"
#include "host/lib/files.h"
#include "host/lib/payroll_params.h"
#include "host/lib/texts.h"
#include "host/runtime/qsys.h"
#include "host/runtime/runtime.h"

namespace zyl::enova {
namespace {

constexpr int kFirstArchiveYear = 2004;
constexpr double kRate = 7.75;

// The closing order of the tables the set-up opens.
constexpr const char* kClosingOrder[] = {"mis", "pul", "pn", "pa",  "ph",
                                         "pp",  "ff",  "fs", "fs1", "pzal"};

// The dictionary's entries, from its first record to its end.
std::vector<std::string> ReadDictionary(const char* file, const char* alias, bool deductions) {
  std::vector<std::string> headers;
  host::Table& table = host::OTWORZ(host::FirmFolder(), file, alias);
  const int nr = table.RequireField("nr"), nazwa = table.RequireField("nazwa");
  for (table.GoTop(); !table.Eof(); table.Skip()) {
    const std::string number = table.Text(nr);
    // A deduction "M01" heads its column "P01".
    const std::string head =
        deductions ? "P" + (number.size() > 1 ? number.substr(1) : "") : number;
    // The trim also covers an empty name: number "01" with no name gives "01" without the joining
    // blank.
    headers.push_back(host::Trim(head + " " + table.Text(nazwa)));
  }
  host::ZAMKNIJ(alias);
  return headers;
}

std::string TwoDigits(int year) {
  char text[8];
  // Keeps the leading zero: 2005 gives "05", so the alias becomes "f05" and the file "p_f05.dbf".
  std::snprintf(text, sizeof text, "%02d", year % 100);
  return text;
}

// A text shorter than two characters comes back whole; without that test the subtraction would
// wrap around.
std::string LastTwo(std::string_view text) {
  return std::string(text.size() < 2 ? text : text.substr(text.size() - 2));
}

}  // namespace

ComponentHeaders ReadComponentHeaders() {
  ComponentHeaders headers;
  headers.additions = ReadDictionary("p_skld.dbf", "psd", false);
  headers.deductions = ReadDictionary("p_sklm.dbf", "psm", true);
  return headers;
}

std::vector<ArchiveYear> OpenArchiveYears(int settlement_year) {
  std::vector<ArchiveYear> years;
  const std::string folder = host::FirmFolder();
  for (int year = kFirstArchiveYear; year < settlement_year; ++year) {
    const std::string yy = TwoDigits(year);
    ArchiveYear entry{std::to_string(year), "f" + yy, "p_f" + yy + ".dbf", "p_f" + yy + ".cdx"};
    // Must come before the INDEXON and OTWORZ calls, so that a missing year is skipped and neither
    // is called for its table.
    if (!host::FileExists(host::JoinPath(folder, entry.file))) continue;
    // The order lives in memory for the run: nothing is written beside the table.
    host::INDEXON(host::JoinPath(folder, "p_f" + yy), {{"lmc", "mc+lpp_p"}});
    years.push_back(entry);
    host::OTWORZ(folder, entry.file, entry.alias, "lmc");
  }
  return years;
}

// The order of the steps matters: ReadTaxParameters looks up the alias pul, so it must follow the
// opening of pl_ulga.dbf, and archive_tables_ can be filled only once the archive tables are open.
PayrollSources::PayrollSources() {
  try {
    headers_ = ReadComponentHeaders();
    settlement_year_ = host::SettlementYear();
    archive_ = OpenArchiveYears(std::atoi(settlement_year_.c_str()));
    for (const ArchiveYear& entry : archive_) {
      archive_tables_[entry.year] = &host::Runtime::Current().tables().Get(entry.alias);
    }
    open_ = true;
    host::Qsys(host::qsys::kRate) = kRate;
    host::OPEN_STR("pl_min.dbf", "mis");
    host::OPEN_STR("pl_ulga.dbf", "pul");
    ReadTaxParameters();
    host::QPL_NEW(&qpl_);
    pn_ = &host::OPEN_N();
    pn_->SetOrder("lmc");
    pn_lpp_p_ = pn_->RequireField("lpp_p");
    pn_rmc_ = pn_->RequireField("rmc");
    pa_ = &host::OPEN_PA();
    pa_->SetOrder("ppp");
    ph_ = &host::OPEN_H();
    ph_->SetOrder("ppz");
    // The width of lpp_p in ph serves the keys of all the tables sought through Key, so it must be
    // set before the first lookup.
    employee_width_ = ph_->Field(ph_->RequireField("lpp_p")).width;
    pp_ = &host::OPEN_P();
    const std::string folder = host::FirmFolder();
    ff_ = &host::OTWORZ(folder, "p_f.dbf", "ff", "lmc");
    fs_ = &host::OTWORZ(folder, "p_fs.dbf", "fs", "lmc");
    fs1_ = &host::OTWORZ(folder, "p_fs1.dbf", "fs1", "lmc");
    pzal_ = &host::OTWORZ(folder, "p_zal.dbf", "pzal", "lpz");
  } catch (...) {
    // Close does nothing while open_ is false, and the destructor does not run for an object whose
    // constructor threw. Setting the flag here lets the cleanup run even when the failure came
    // before the normal assignment.
    open_ = true;
    Close();
    throw;
  }
}

PayrollSources::~PayrollSources() { Close(); }

// A second call returns at once, so an explicit Close followed by the destructor closes the
// aliases once. The flag is cleared before the first ZAMKNIJ.
void PayrollSources::Close() {
  if (!open_) return;
  open_ = false;
  for (const char* alias : kClosingOrder) host::ZAMKNIJ(alias);
  for (const ArchiveYear& entry : archive_) host::ZAMKNIJ(entry.alias);
  archive_tables_.clear();
  pn_ = pa_ = ph_ = pp_ = ff_ = fs_ = fs1_ = pzal_ = nullptr;
}

void PayrollSources::ReadTaxParameters() {
  // Neither pul nor the year of a month changes during a call: the first
  // record of each year is looked up once.
  host::Table& pul = host::Runtime::Current().tables().Get("pul");
  const int rok = pul.RequireField("rok"), u1 = pul.RequireField("u1"), k0 = pul.RequireField("k0"),
            k1 = pul.RequireField("k1"), ulga = pul.RequireField("ulga"),
            pod = pul.RequireField("pod");
  auto read = [&] {
    return TaxParameters{pul.Get(u1), pul.Get(k0), pul.Get(k1), pul.Get(ulga), pul.Get(pod)};
  };
  pul.GoTop();
  tax_fallback_ = read();  // an empty pul: the blank record's values
  // try_emplace keeps the entry already there, so with two records of the same rok the first in
  // table order wins.
  for (; !pul.Eof(); pul.Skip()) tax_by_year_.try_emplace(pul.Text(rok), read());
  pul.GoTop();
}

bool PayrollSources::SetContractState(std::string_view employee, std::string_view zmc) {
  return host::USTAW_PA(employee, zmc, host::Value(""), &qpl_);
}

const TaxParameters& PayrollSources::TaxParametersOf(std::string_view zmc) const {
  // Month "201503" looks up "2015". The match is exact, so a rok text with any other character
  // falls to the fallback.
  const auto it = tax_by_year_.find(std::string(zmc.substr(0, 4)));
  return it == tax_by_year_.end() ? tax_fallback_ : it->second;
}

// The reference points into this object, either to a map entry or to the fallback, and must not
// outlive it.
const TaxParameters& PayrollSources::WriteTaxParameters(std::string_view zmc) {
  const TaxParameters& p = TaxParametersOf(zmc);
  host::Qsys(host::qsys::kReliefK0) = p.k0;
  host::Qsys(host::qsys::kReliefK1) = p.k1;
  host::Qsys(host::qsys::kReliefU1) = p.u1;
  host::Qsys(host::qsys::kReliefPod) = p.pod;
  host::Qsys(host::qsys::kReliefUlga) = p.ulga;
  return p;
}

// Keeps one padded key: employee "12" at width 6 becomes "12" and four blanks. The test for an
// empty key_ matters on the first call with an empty employee, which already equals the initial
// key_employee_ though no key has been built. The reference changes with the next employee, so
// callers copy it or use it at once.
const std::string& PayrollSources::Key(std::string_view employee) {
  if (employee != key_employee_ || key_.empty()) {
    key_employee_ = employee;
    key_ = host::PadRight(host::TrimRight(employee), employee_width_);
  }
  return key_;
}

bool PayrollSources::SeekTaxAdvance(std::string_view employee, std::string_view zmc,
                                    std::string_view wmc) {
  // Assigning and appending reuses the string's buffer. The month is padded to six characters so
  // that wmc starts at a fixed offset; wmc itself is added as given.
  seek_key_ = Key(employee);
  seek_key_ += host::PadRight(zmc, 6);
  seek_key_ += wmc;
  return pzal_->Seek(seek_key_);
}

PayrollSources::Component PayrollSources::FindComponent(std::string_view employee,
                                                        std::string_view zmc) {
  Component found;
  const std::string year(zmc.substr(0, 4));
  // The month comes first, as in the order mc+lpp_p: "201503" and employee "12" give "03", then
  // the padded number. The year is not part of the key; it picks the table instead.
  const std::string month_key = LastTwo(zmc) + Key(employee);
  if (year == settlement_year_) {
    if (!ff_->Seek(month_key)) return found;
    found.source = ComponentSource::kSettlementYear;
    found.table = ff_;
    found.additions = fs1_->Seek(month_key);
    // Keys in fs carry a leading "M" that those in fs1 lack. A miss in either table only leaves
    // its flag false; the component still counts as found.
    found.deductions = fs_->Seek("M" + month_key);
    return found;
  }
  // This branch does not move fs1 and fs, which may still stand on another month. Both flags stay
  // false, and Addition and Deduction should be read only when their flag is set.
  const auto it = archive_tables_.find(year);
  if (it == archive_tables_.end() || !it->second->Seek(month_key)) return found;
  found.source = ComponentSource::kArchiveYear;
  found.table = it->second;
  return found;
}

host::Value PayrollSources::Addition(int k) const {
  // The first addition, k = 1, is field 3.
  const int pos = 2 + k;
  return pos <= fs1_->FieldCount() ? fs1_->Get(pos) : host::Value("");
}

host::Value PayrollSources::Deduction(int k) const {
  // The first deduction, k = 1, is field 8.
  const int pos = 7 + k;
  return pos <= fs_->FieldCount() ? fs_->Get(pos) : host::Value("");
}

host::Table& PayrollSources::SeekAbsences(std::string_view employee, std::string_view zmc) {
  // The result of the seek is dropped, so the caller must test AbsenceOfMonth before reading the
  // record.
  pn_->Seek(Key(employee) + std::string(zmc));
  return *pn_;
}

bool PayrollSources::AbsenceOfMonth(std::string_view employee, std::string_view zmc) const {
  // Both employee numbers lose their trailing blanks, but zmc is compared as given and must come
  // without any.
  return host::TrimRight(pn_->Text(pn_lpp_p_)) == host::TrimRight(employee) &&
         host::TrimRight(pn_->Text(pn_rmc_)) == zmc;
}

}  // namespace zyl::enova
