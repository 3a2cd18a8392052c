/*
 * Lays out a firm and a work folder under one temporary folder, points a runtime at them and
 * writes catalogue tables there on request. The constructor leans on the order in which the
 * members are declared: the paths come from dir_, dialogs_ points into runtime_, and scope_ comes
 * last because it needs the finished runtime.
 */
#include "support/scripted_firm.h"

#include <filesystem>

#include "host/base/error.h"
#include "host/lib/catalog.h"
#include "host/runtime/qsys.h"

namespace zyl::test {

ScriptedFirm::ScriptedFirm()
    : firm_(dir_.path() + "/firm/"),
      work_(dir_.path() + "/work/"),
      runtime_(host::Settings(), std::make_unique<host::ScriptedDialogs>()),
      dialogs_(static_cast<host::ScriptedDialogs*>(&runtime_.dialogs())),
      scope_(runtime_) {
  std::filesystem::create_directories(firm_);
  std::filesystem::create_directories(work_);
  host::Settings& settings = runtime_.settings();
  settings.Qsys(host::qsys::kFirmFolder) = firm_;
  settings.Qsys(host::qsys::kWorkFolder) = work_;
  settings.Qsys(host::qsys::kChosenFirm) = 1;
}

ScriptedFirm::~ScriptedFirm() = default;

void ScriptedFirm::MakeFirmTable(std::string_view alias,
                                 const std::vector<std::vector<host::Value>>& rows) const {
  // The lookup gives null for an unknown alias, so it is tested before table is used.
  const host::CatalogTable* table = host::FindCatalogTable(alias);
  if (table == nullptr) throw host::HostError("no catalogue table " + std::string(alias));
  MakeTable(firm_ + table->file, host::FieldSpecs(*table), rows, {}, table->code_page);
}

}  // namespace zyl::test
