/*
 * Builds a complete demo home in a new or empty folder. WriteDemoHome checks the target, then
 * WriteHomeFiles makes the folders and fills them with tables, the export template, configuration
 * files and workbooks, writing the settings file last. An exception on the way makes RemoveWritten
 * clear the folder before the error goes on to the caller. An office that cannot be started is no
 * such failure: the report carries it and the home stays.
 */
#include "app/demo/home.h"

#include <filesystem>
#include <span>
#include <system_error>

#include "app/demo/duno_workbooks.h"
#include "app/demo/maintenance_files.h"
#include "app/demo/people.h"
#include "app/tool_runner.h"
#include "host/base/error.h"
#include "host/lib/catalog.h"
#include "host/lib/dates.h"
#include "host/lib/files.h"
#include "host/lib/txt_file.h"
#include "host/office/office.h"
#include "host/runtime/qsys.h"
#include "host/runtime/runtime.h"
#include "host/runtime/settings.h"
#include "host/table/workspace.h"
#include "host/testing/dialogs_scripted.h"

namespace zyl::app {
namespace {

// Relative drive targets resolve against the home, so the home can move.
constexpr const char* kSettings[] = {
    "# Katalog domowy z firmą pokazową (zyl demo).",
    "[host]",
    "firms_root = \"h:\\\\zyl22\\\\\"",
    "work = \"h:\\\\zyl22\\\\tmp\\\\\"",
    "templates = \"h:\\\\zyl22\\\\szablony\\\\\"",
    "invoices = \"h:\\\\zyl22\\\\faktury\\\\\"",
    "firm = 1",
    "year = 2022",
    "",
    "[drives]",
    "h = \"h\"",
    "d = \"d\"",
    "a = \"a\"",
};

// Relative to the home. It is the native side of "h:\zyl22\" in kSettings, where drive h maps to
// the folder h, so the two must change together.
constexpr const char* kFirmsRoot = "h/zyl22";
// Lists the deepest folders only and relies on MKDIR to make parents such as h/zyl22. The work,
// template and invoice folders named in kSettings must be here.
constexpr const char* kFolders[] = {
    "h/zyl22/firma1",  "h/zyl22/firma2", "h/zyl22/tmp", "h/zyl22/szablony",
    "h/zyl22/faktury", "eksport",        "d",           "a/3"};

// One record of the firm list. Numbers 1 and 2 go with the folders firma1 and firma2, and
// kSettings selects firm 1.
struct DemoFirmEntry {
  int number;
  const char* name;
};
// The code page 852 of the firm list has no typographic quotes.
constexpr DemoFirmEntry kFirms[] = {
    {1, "Przedsiębiorstwo Handlowe \"Łąka\" Sp. z o.o."},
    {2, "Biuro Rachunkowe Żuraw i Wspólnicy s.c."},
    {3, "Zakład Usługowy Ćma"},  // its folder is missing
};

// The months carry a dash here, while the next list writes the same months without one. Keep each
// form with its own file.
constexpr const char* kR2Configuration[] = {
    "DATA=2022.03.31", "UMZ=TAK", "UMP=TAK", "RMC_ABS=2022-01", "RMC_WYP=2022-01",
};
constexpr const char* kEnovaConfiguration[] = {
    "DATA=2022.03.31",    "UMZ=TAK",         "UMP=TAK", "RMC_ABS=202201", "RMC_WYP=202201",
    "ILOSC_WIERSZY=1000", "NR_PIERWSZEGO=1",
};

// The exports' configuration files, as the operator keeps them on Windows.
void WriteConfiguration(const std::string& path, std::span<const char* const> lines) {
  // The lines are given in the source's encoding and the file is created for code page 1250.
  auto file = host::TXT_FILE::Create(path, host::CodePage::k1250);
  for (const char* line : lines) file->writeln(line);
  file->close();
}

// The settings file is TOML: UTF-8 with LF line ends.
void WriteSettings(const std::string& path) {
  host::AtomicFile file(path);
  // Every entry gets its own line feed; the empty one makes the blank line before [drives].
  for (const char* line : kSettings) {
    file.Write(line);
    file.Write("\n");
  }
  file.Commit();
}

// Refuses a plain file and a folder with anything in it; a missing path passes. The cleanup after
// a failure deletes the folder's whole content, so this check is what protects the operator's
// files.
void RequireEmptyOrMissing(const std::string& dir) {
  std::error_code ec;
  if (!std::filesystem::exists(dir, ec)) return;
  // On an error is_empty returns false, so a folder that cannot be read counts as not empty.
  if (!std::filesystem::is_directory(dir, ec) || !std::filesystem::is_empty(dir, ec)) {
    throw host::HostError("Katalog " + dir +
                          " nie jest pusty: dane pokazowe zapisuję tylko do nowego lub pustego"
                          " katalogu");
  }
}

void WriteFirmList(const std::string& root) {
  // The file name, fields and code page come from the catalogue, as for the other tables.
  // WriteFirmTables leaves this one out.
  const host::CatalogTable* ins = host::FindCatalogTable("ins");
  if (ins == nullptr) throw host::HostError("Katalog tabel nie zna listy firm ins");
  const std::string path = root + "/" + ins->file;
  host::Workspace::Create(path, host::FieldSpecs(*ins), ins->code_page, DemoTablesDate);
  host::Workspace tables(DemoTablesDate);
  host::Table& t = tables.Open(path, "ins", host::OpenMode::kReadWrite);
  for (const DemoFirmEntry& firm : kFirms) {
    // Put names no record, so each firm needs its blank record appended first.
    t.AppendBlank();
    t.Put("nr", firm.number);
    t.Put("firma", firm.name);
  }
}

// The DUNO workbooks through the spreadsheet layer, on an office of its
// own run; false when no office could be started.
bool WriteDunoFolder(const std::string& dir, const DemoOptions& options,
                     host::OfficeFactory office) {
  // The services must be complete before they are moved into the runtime. The fixed clock gives
  // the date of the tables instead of today's.
  host::Services services;
  services.office = std::move(office);
  services.clock = DemoTablesDate;
  // Default settings are used because the home's own file is not written yet.
  host::Runtime runtime(host::Settings(), std::make_unique<host::ScriptedDialogs>(),
                        std::move(services));
  // WriteDunoWorkbooks needs a current runtime, which this scope provides.
  host::RuntimeScope scope(runtime);  // its office ends with it
  // The same options as for firma1, so the persons in the workbook can be found in that firm's
  // tables.
  return WriteDunoWorkbooks(dir + "/a/3", MakeDemoFirm(options));
}

DemoHomeReport WriteHomeFiles(const std::string& dir, const DemoOptions& options,
                              host::OfficeFactory office) {
  // Comes first, since the table writers expect their folders to exist.
  for (const char* folder : kFolders) {
    const std::string path = dir + "/" + folder;
    if (!host::MKDIR(path)) throw host::HostError("Nie można utworzyć katalogu " + path);
  }
  const std::string root = dir + "/" + kFirmsRoot;
  WriteFirmList(root);
  WriteRootTables(root, options);
  WriteDemoFirm(root + "/firma1", options);
  WriteSecondFirm(root + "/firma2", options);
  WriteInvoiceTables(dir + "/h/zyl22/faktury", options);
  // The CDN export fills a copy of the project's template.
  const std::string cdn_template = CdnTemplatePath();
  // A missing template throws, and the caller then removes the tables written above.
  if (!host::FileExists(cdn_template)) {
    throw host::HostError(
        "Brak szablonu CDN " + cdn_template +
        " (scripts/make-cdn-template go tworzy, budowanie umieszcza w share/zyl)");
  }
  host::FCOPY(cdn_template, dir + "/h/zyl22/szablony/" + host::kCdnTemplateFile);
  WriteConfiguration(dir + "/eksport/R2_konfiguracja.txt", kR2Configuration);
  WriteConfiguration(dir + "/eksport/enova_konfiguracja.txt", kEnovaConfiguration);
  WriteSplitInput(dir + "/eksport/lista_do_podzialu.csv");
  WriteHostSources(root + "/");
  DemoHomeReport report;
  report.duno_workbooks = WriteDunoFolder(dir, options, std::move(office));
  // Last: a home is complete once it has its settings file.
  WriteSettings(dir + "/" + host::Settings::kFileName);
  return report;
}

// What a failed write leaves goes: the folder was missing or empty before.
void RemoveWritten(const std::string& dir, bool existed) {
  // Errors while deleting go into ec and are ignored, so that they do not replace the exception
  // being handled.
  std::error_code ec;
  // A folder the run created goes as a whole; one that was there before is kept and only emptied.
  if (!existed) {
    std::filesystem::remove_all(dir, ec);
    return;
  }
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    std::filesystem::remove_all(entry.path(), ec);
  }
}

}  // namespace

DemoHomeReport WriteDemoHome(const std::string& dir, const DemoOptions& options,
                             host::OfficeFactory office) {
  // Stays outside the try block: a refusal must not reach RemoveWritten, which would delete the
  // very files it found.
  RequireEmptyOrMissing(dir);
  std::error_code ec;
  // Must be read before writing starts, because WriteHomeFiles creates the folder.
  const bool existed = std::filesystem::exists(dir, ec);
  try {
    return WriteHomeFiles(dir, options, std::move(office));
  } catch (...) {
    RemoveWritten(dir, existed);
    // Passes on the original exception, with its type, once the folder is cleared.
    throw;
  }
}

}  // namespace zyl::app
