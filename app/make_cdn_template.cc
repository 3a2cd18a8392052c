// make_cdn_template PATH: writes the project's CDN 2021 template through the
// office (scripts/make-cdn-template runs it for data/cdn/).
#include <iostream>
#include <memory>

#include "cdn/cdn_template.h"
#include "host/base/error.h"
#include "host/lib/dialogs_terminal.h"
#include "host/office/office.h"
#include "host/runtime/runtime.h"
#include "host/runtime/settings.h"

int main(int argc, char** argv) {
  // Status 2 stands for wrong usage or an exception, 1 for a template reported as not made, 0 for
  // success.
  if (argc != 2) {
    std::cerr << "użycie: make_cdn_template PLIK.xls\n";
    return 2;
  }
  zyl::host::Runtime runtime(zyl::host::Settings(), nullptr);
  // Declared after the runtime, so the scope ends before the runtime it refers to.
  zyl::host::RuntimeScope scope(runtime);
  int status = 0;
  try {
    status = zyl::cdn::MakeCdnTemplate(argv[1]) ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << "make_cdn_template: " << e.what() << "\n";
    status = 2;
  }
  // Placed after the catch so that it also runs when making the template threw.
  zyl::host::EndRunOffice();
  return status;
}
