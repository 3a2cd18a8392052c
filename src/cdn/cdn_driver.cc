#include "cdn/cdn_driver.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "cdn/cdn_frame.h"
#include "cdn/cdn_steps.h"
#include "host/base/error.h"
#include "host/lib/catalog.h"
#include "host/lib/files.h"
#include "host/lib/folder_lock.h"
#include "host/lib/kvo_us.h"
#include "host/lib/texts.h"
#include "host/office/office.h"
#include "host/office/office_step.h"
#include "host/runtime/dialogs.h"
#include "host/runtime/qsys.h"
#include "host/runtime/runtime.h"
#include "host/table/key_walk.h"
#include "host/table/workspace.h"

namespace zyl::cdn {
namespace {

// The steps after the set-up, in the order they run.
using Step = StepEnd (*)(CdnFrame&);
constexpr Step kSteps[] = {
    EmployeeRows,  HolderRows, Payments,   Absences,   HolidayBases,
    SicknessBases, ZusBalance, PitBalance, Rp7Balance, EmploymentHistory,
};

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  if (std::filesystem::equivalent(a, b, ec)) return true;
  const auto norm = [](const std::string& p) {
    std::error_code e;
    return std::filesystem::weakly_canonical(p, e).string();
  };
  return norm(a) == norm(b);
}

// The office opens a text file as a one-sheet workbook, so the template's
// own signature tells: an OLE2 compound file (.xls) or a zip (.xlsx, .ods).
bool LooksLikeWorkbook(const std::string& path) {
  static constexpr std::string_view kSignatures[] = {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1",
                                                     "PK\x03\x04"};
  std::ifstream in(path, std::ios::binary);
  char head[8] = {};
  in.read(head, sizeof head);
  const std::string_view read(head, static_cast<size_t>(in.gcount()));
  for (std::string_view signature : kSignatures) {
    if (read.starts_with(signature)) return true;
  }
  return false;
}

// A run that died while the office held the workbook leaves the office's
// lock file beside it, and the workbook only partly filled.
void TellOfAnUnfinishedRun(const std::string& output) {
  const std::string lock = host::OfficeLockFile(output);
  std::error_code ec;
  if (!std::filesystem::exists(lock, ec)) return;
  host::ALARM("2", "I",
              "Poprzedni eksport nie doszedł do końca: skoroszyt " + output + " (obok niego plik " +
                  std::filesystem::path(lock).filename().string() +
                  ") jest niepełny.;Ten eksport zapisze go od nowa.");
}

// Set-up steps 9 and 10: the employees paid in the settlement year, in name
// order, and the number of their payroll records of every year.
void ListEmployees(CdnFrame& frame) {
  host::Workspace& tables = host::Runtime::Current().tables();
  host::Table& ph = tables.Get("ph");
  host::Table& pp = tables.Select("pp");
  const std::string year = host::SettlementYear();
  const int lpp_pos = pp.RequireField("lpp");
  for (pp.GoTop(); !pp.Eof(); pp.Skip()) {
    const std::string lpp = pp.Text(lpp_pos);
    if (ph.Seek(lpp + year)) frame.ListEmployee(lpp);
  }
  tables.Select("ph");
  const int ph_lpp = ph.RequireField("lpp_p");
  long total = 0;
  for (int position = 1; position <= frame.list_size(); ++position) {
    for (host::KeyWalk walk(ph, ph_lpp, frame.employee_lpp(position)); walk.Valid(); walk.Next()) {
      ++total;
    }
  }
  frame.set_payroll_total(total);
}

// One run, from the template copy on. Whatever ends it early by an error
// ends the office and removes the workbook this run made.
class CdnRun {
 public:
  CdnRun(std::string output, std::string template_path)
      : output_(std::move(output)), template_(std::move(template_path)) {}

  bool Run() {
    // Visible is kept and read back only: the office shows no window.
    long pid = 0;
    app_ = host::StartExcel(&pid, host::OfficeWindow::kVisible);
    if (!app_) return false;
    pid_ = pid;
    host::Workbook& book = app_->workbooks().Open(output_);
    if (book.worksheet_count() < kTemplateSheets) {
      throw host::HostError("Szablon skoroszytu " + template_ + " ma " +
                            std::to_string(book.worksheet_count()) +
                            " arkuszy, a eksport wypełnia arkusze 1-12");
    }
    offices_ = std::make_unique<host::KVO_US>();
    frame_ = std::make_unique<CdnFrame>(std::move(app_), book, pid, *offices_);
    const std::string firm = host::FirmFolder();
    host::OTWORZ(firm, "p_h.dbf", "ph", "ppw");
    host::OTWORZ(firm, "p_pa.dbf", "pa", "ppp");
    host::OTWORZ(firm, "p_p.dbf", "pp", "naz");
    ListEmployees(*frame_);
    host::Runtime::Current().tables().Select("ph");

    for (Step step : kSteps) {
      if (step(*frame_) == StepEnd::kAborted) return false;
    }

    for (const char* alias : {"ph", "pn", "up", "um", "pa", "pp"}) host::ZAMKNIJ(alias);
    offices_->close();
    frame_->Save();
    host::ALARM("2", "I", "To juz koniec roboty!. Plik z danymi:;" + output_);
    frame_->EndOffice(false);
    return true;
  }

  // The error path: every table, the reader and the display closed, the
  // office ended, the workbook of this run removed. Never throws.
  void Fail() noexcept {
    try {
      host::CLOSEALL();
      if (offices_) offices_->close();
      if (frame_) {
        frame_->CloseProgress();
        frame_->EndOffice(false);
      } else if (app_) {
        host::EndExcel(std::move(app_), pid_, 0);
      }
    } catch (const std::exception&) {
      // The office may be gone; nothing of it is left to end.
    }
    app_.reset();
    std::error_code ec;
    std::filesystem::remove(output_, ec);
    std::filesystem::remove(output_ + ".tmp", ec);
  }

 private:
  std::string output_;
  std::string template_;
  std::unique_ptr<host::Application> app_;  // until the frame takes it
  long pid_ = 0;
  std::unique_ptr<host::KVO_US> offices_;
  std::unique_ptr<CdnFrame> frame_;
};

}  // namespace

std::string OutputName(const std::string& display_name, int firm_number) {
  const std::string name = host::Trim(display_name);
  if (name.empty()) return "firma" + std::to_string(firm_number) + ".xls";
  return host::NORM_WIN_NAME(name) + ".xls";
}

bool EKSPORTUJ_CDN_2021() {
  if (!host::FirmChosen()) {
    host::ALARM("3", "I", "Najpierw wybirz firme!!!", 200);
    return false;
  }
  const std::string template_path = host::NativePath(host::TemplateFolder() + kTemplateName);
  const std::string output =
      host::NativePath(host::WorkFolder() +
                       OutputName(host::FirmDisplayName(), static_cast<int>(host::ChosenFirm())));
  if (!std::filesystem::is_regular_file(template_path)) {
    throw host::HostError("Brak szablonu " + template_path +
                          ": skopiuj do katalogu szablonów szablon projektu " + kTemplateName +
                          " (share/zyl/ obok programu zyl)");
  }
  if (SameFile(template_path, output)) {
    throw host::HostError("Skoroszyt wynikowy " + output +
                          " byłby samym szablonem: katalog roboczy i katalog szablonów muszą"
                          " się różnić");
  }
  if (!LooksLikeWorkbook(template_path)) {
    throw host::HostError("Szablon skoroszytu " + template_path +
                          " nie jest skoroszytem (plikiem xls, xlsx lub ods)");
  }
  const host::FolderLock lock(host::WorkFolder());
  host::StartExcelEarly();
  TellOfAnUnfinishedRun(output);
  host::FCOPY(template_path, output);
  CdnRun run(output, template_path);
  try {
    return run.Run();
  } catch (const host::ToolInterrupted&) {
    run.Fail();
    throw host::HostError("Eksport przerwany; niepełny skoroszyt " + output + " usunięto");
  } catch (...) {
    run.Fail();
    throw;
  }
}

}  // namespace zyl::cdn
