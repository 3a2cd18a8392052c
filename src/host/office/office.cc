/*
 * Drives spreadsheet documents through an office backend. Application owns the backend and the
 * Workbooks, which own each Workbook, which in turn owns its Worksheet objects; a Workbook keeps
 * only a plain pointer to the backend and its document number, so documents must be closed before
 * the backend goes. Saving flushes the sheets, stores to a temporary file, flushes that to disk
 * and renames it over the target.
 */
#include "host/office/office.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "host/base/codepage.h"
#include "host/base/commit_run.h"
#include "host/base/error.h"
#include "host/base/string_helpers.h"
#include "host/base/system_errors.h"
#include "host/base/temporary_files.h"
#include "host/office/xls_window.h"
#include "host/runtime/native_path.h"

namespace zyl::host {
namespace {

// 0 or the errno of the failed flush.
int FlushFileData(const std::string& native) {
  // The first error wins: a failed close is reported only when fdatasync succeeded.
  const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  int err = ::fdatasync(fd) == 0 ? 0 : errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  return err;
}

struct SaveFormat {
  int number;
  WorkbookFormat format;
};
constexpr SaveFormat kSaveFormats[] = {
    {kXlWorkbookNormal, WorkbookFormat::kXls},
    {kXlExcel8, WorkbookFormat::kXls},
    {kXlOpenXmlWorkbook, WorkbookFormat::kXlsx},
};

// The size test comes first because the subtraction would wrap for a text shorter than the suffix.
// The dot counts too: "b.xlsx" does not end in ".xls", so callers that take both kinds test both
// endings.
bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && SameName(text.substr(text.size() - suffix.size()), suffix);
}

// Number 0 lets the name decide, and a name without the .xlsx ending gives kXls. Any other number
// must be in kSaveFormats.
WorkbookFormat FormatOf(std::string_view path, int number) {
  if (number == 0)
    return EndsWithNoCase(path, ".xlsx") ? WorkbookFormat::kXlsx : WorkbookFormat::kXls;
  for (const SaveFormat& f : kSaveFormats) {
    if (f.number == number) return f.format;
  }
  throw HostError("Arkusz kalkulacyjny: nieznany format pliku " + std::to_string(number));
}

// The code page named in a .dbf header, as the office's encoding number;
// the host's own page 852 when the header names none.
int DbaseEncoding(const std::string& path) {
  // A file that cannot be opened or is shorter than 32 bytes fails the read and keeps page 852.
  std::ifstream in(path, std::ios::binary);
  char header[32] = {};
  CodePage page = CodePage::k852;
  if (in.read(header, sizeof header)) {
    CodePage named;
    if (CodePageOfLanguageByte(static_cast<unsigned char>(header[29]), &named)) page = named;
  }
  return page == CodePage::k1250 ? 33 : 25;
}

}  // namespace

// "docs/a.xls" gives "docs/.~lock.a.xls#".
std::string OfficeLockFile(std::string_view document) {
  const std::filesystem::path path{std::string(document)};
  return (path.parent_path() / (".~lock." + path.filename().string() + "#")).string();
}

Workbook::Workbook(OfficeBackend* backend, int doc, std::string path, bool fresh)
    : backend_(backend), doc_(doc), path_(std::move(path)), fresh_(fresh) {}

Workbook::~Workbook() {
  try {
    close();
  } catch (const std::exception&) {
    // The office may be gone already; nothing is left to drop then.
  }
}

void Workbook::RequireOpen() const {
  if (closed_) throw HostError("Arkusz kalkulacyjny: skoroszyt jest zamknięty");
}

int Workbook::worksheet_count() {
  RequireOpen();
  return backend_->SheetCount(doc_);
}

// sheets_ fills on demand: the backend is asked for its count only when n, counted from 1, lies
// past the known slots, and a Worksheet is made at its first use. The slots hold pointers, so
// references handed out earlier stay valid when the vector grows.
Worksheet& Workbook::worksheets(int n) {
  RequireOpen();
  if (n < 1 || n > static_cast<int>(sheets_.size())) {
    const int count = backend_->SheetCount(doc_);
    if (n < 1 || n > count) {
      throw HostError("Arkusz kalkulacyjny: skoroszyt nie ma arkusza " + std::to_string(n));
    }
    sheets_.resize(count);
  }
  std::unique_ptr<Worksheet>& sheet = sheets_[n - 1];
  if (!sheet) {
    sheet = std::make_unique<Worksheet>(this, n);
    sheet->fresh_ = fresh_;
  }
  return *sheet;
}

Worksheet& Workbook::AddWorksheet(std::string_view name) {
  RequireOpen();
  backend_->AppendSheet(doc_, std::string(name));
  const int count = backend_->SheetCount(doc_);
  // Slots of sheets not asked for yet stay null until worksheets() fills them; the new sheet is
  // taken to be the last.
  sheets_.resize(count);
  sheets_[count - 1] = std::make_unique<Worksheet>(this, count);
  sheets_[count - 1]->fresh_ = true;
  return *sheets_[count - 1];
}

Worksheet& Workbook::ActiveSheet() { return worksheets(active_); }

void Workbook::FlushAll() {
  for (auto& sheet : sheets_) {
    if (sheet) sheet->Flush();
  }
}

void Workbook::saveas(std::string_view path, int format) {
  RequireOpen();
  // Settled before anything is flushed or stored, so an unknown format number throws with the
  // document and the disk untouched.
  const WorkbookFormat kind = FormatOf(path, format);
  FlushAll();
  const std::string target = NativePath(path);
  // A linked workbook is saved into the file the link names; the link stays.
  const std::string landing = WriteTargetOf(target);
  // A periodic save repeats the target; its folder is swept once.
  if (landing != swept_for_) {
    RemoveStaleTemporaries(landing);
    swept_for_ = landing;
  }
  const std::string temporary = TemporaryPathFor(landing);
  std::error_code ec;
  try {
    backend_->StoreTo(doc_, temporary, kind);
  } catch (...) {
    // The error_code form does not throw over a failed removal, so the caller gets the backend's
    // own exception.
    std::filesystem::remove(temporary, ec);
    throw;
  }
  // The stored bytes reach the disk before the name does, and the folder
  // is flushed with the run's other files before the run reports its end.
  if (const int err = FlushFileData(temporary); err != 0) {
    std::filesystem::remove(temporary, ec);
    throw HostError("Nie można zapisać pliku " + target + ": " + SystemErrorText(err));
  }
  std::filesystem::rename(temporary, landing, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    throw HostError("Nie można zapisać pliku " + target + ": " + SystemErrorText(ec));
  }
  FlushAtRunEnd(landing);
  // Keeps the name asked for, not landing, so a later save() goes through the link again.
  path_ = target;
}

void Workbook::save() {
  RequireOpen();
  if (!EndsWithNoCase(path_, ".xls") && !EndsWithNoCase(path_, ".xlsx")) {
    throw HostError("Arkusz kalkulacyjny: skoroszytu " + (path_.empty() ? "nowego" : path_) +
                    " nie zapisano jeszcze jako pliku xls");
  }
  // Format 0 makes FormatOf choose by the ending just checked.
  saveas(path_, 0);
}

void Workbook::close() {
  if (closed_) return;
  // Set before the backend call, so a CloseDocument that throws is not tried again by the
  // destructor. References to the sheets end here.
  closed_ = true;
  sheets_.clear();
  backend_->CloseDocument(doc_);
}

Workbook& Workbooks::Open(std::string_view path) {
  const std::string native = NativePath(path);
  if (!std::filesystem::is_regular_file(native)) {
    throw HostError("Arkusz kalkulacyjny: nie ma pliku " + native);
  }
  OpenSpec spec;
  if (EndsWithNoCase(native, ".dbf")) {
    spec.dbase = true;
    spec.dbase_encoding = DbaseEncoding(native);
  }
  const int doc = backend_->OpenDocument(native, spec);
  books_.push_back(std::make_unique<Workbook>(backend_, doc, native, false));
  Workbook& book = *books_.back();
  book.active_ = backend_->ActiveSheet(doc);
  if (EndsWithNoCase(native, ".xls")) {
    const int shown = ReadXlsInfo(native).shown_sheet;
    // The sheet named by the .xls file itself wins over the backend's answer, but only within
    // range: 5 in a book of 3 sheets leaves the backend's choice.
    if (shown >= 1 && shown <= backend_->SheetCount(doc)) book.active_ = shown;
  }
  return book;
}

Workbook& Workbooks::add() {
  const int doc = backend_->NewDocument();
  // With an empty path, save() refuses the book until saveas has named it.
  books_.push_back(std::make_unique<Workbook>(backend_, doc, "", true));
  return *books_.back();
}

void Workbooks::CloseAll() {
  // Closed one by one before clear(), because the destructor would swallow an error that close()
  // lets through.
  for (auto& book : books_) book->close();
  books_.clear();
}

Application::~Application() {
  try {
    quit();
  } catch (const std::exception&) {
    // Quitting an office that is gone has nothing left to do.
  }
}

Workbooks& Application::workbooks() {
  if (!workbooks_) throw HostError("Arkusz kalkulacyjny: aplikację już zamknięto");
  return *workbooks_;
}

void Application::quit() {
  if (!workbooks_) return;
  // A null workbooks_ marks the application as quit, so moving it out first makes a second quit()
  // do nothing, even after CloseAll has thrown. The backend is dropped last, since closing the
  // books still calls it.
  std::unique_ptr<Workbooks> books = std::move(workbooks_);
  books->CloseAll();
  backend_.reset();
}

}  // namespace zyl::host
