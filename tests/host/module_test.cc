/*
 * Loads shared libraries as modules and checks how procedures are found, when a library's own
 * set-up runs, and what a refused load reports. FakeModuleLog puts a log path in the environment,
 * the fake library writes its events there, and a test compares the joined events with the exact
 * order expected. The log object has to be built before the module is loaded and has to outlive
 * it, or the load and unload events would be missed.
 */
#include "host/runtime/module.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/base/error.h"

namespace zyl::host {
namespace {

std::string FakeModule(const char* variant) {
  return std::string(ZYL_FAKE_MODULE_DIR) + "/libfake_module_" + variant + ".so";
}

class FakeModuleLog {
 public:
  FakeModuleLog()
      : path_((std::filesystem::temp_directory_path() /
               ("zyl_fake_module_" + std::to_string(getpid()) + ".log"))
                  .string()) {
    // The process id in the name keeps test programs running side by side apart; a file left by an
    // earlier process with the same id is dropped before anything is logged.
    std::filesystem::remove(path_);
    setenv("ZYL_FAKE_MODULE_LOG", path_.c_str(), 1);
  }
  ~FakeModuleLog() {
    unsetenv("ZYL_FAKE_MODULE_LOG");
    std::filesystem::remove(path_);
  }
  // Puts a blank after every line, the last one too, so a log of load and init reads "load init "
  // and the expected strings end in a blank. With no log file the result is empty.
  std::string Events() const {
    std::ifstream in(path_);
    std::stringstream s;
    std::string line;
    while (std::getline(in, line)) s << line << ' ';
    return s.str();
  }

 private:
  std::string path_;
};

TEST(LoadedModuleTest, FindsPublicsAndToolsByNameAndShortNameInAnyCase) {
  auto module = LoadedModule::Load(FakeModule("current"));
  static const struct {
    const char* asked;
    const char* found;  // nullptr: none
  } cases[] = {
      {"PUBLICZNA", "PUBLICZNA"},
      {"publiczna", "PUBLICZNA"},
      {"PUB", "PUBLICZNA"},
      {"narzedzie_testowe", "NARZEDZIE_TESTOWE"},
      {"Nt", "NARZEDZIE_TESTOWE"},
      {"bez_skrotu", "BEZ_SKROTU"},
      {"", nullptr},
      {"NARZEDZIE", nullptr},
      {"nt ", nullptr},
  };
  // Apart from case the whole name has to match: NARZEDZIE, only the front of a longer name, finds
  // nothing, and neither does nt with a blank after it.
  for (const auto& c : cases) {
    const ModuleProcedure* p = module->Find(c.asked);
    if (c.found == nullptr) {
      EXPECT_EQ(p, nullptr) << c.asked;
    } else {
      ASSERT_NE(p, nullptr) << c.asked;
      EXPECT_STREQ(p->name, c.found) << c.asked;
    }
  }
}

TEST(LoadedModuleTest, ConstantsAreMadeOnceBeforeTheFirstProcedureNotAtLoad) {
  FakeModuleLog log;
  {
    // The inner scope destroys the module before the log is read for the last time, which is what
    // puts unload in it. The three calls below leave a single init.
    auto module = LoadedModule::Load(FakeModule("current"));
    EXPECT_EQ(log.Events(), "load ");
    const ModuleProcedure* tool = module->Find("nt");
    ASSERT_NE(tool, nullptr);
    Value result = module->Call(*tool, Array{Value("a"), Value("b")});
    EXPECT_EQ(result.number(), 2);
    module->Call(*module->Find("pub"), {});
    module->Call(*tool, {});
  }
  EXPECT_EQ(log.Events(), "load init tool public tool unload ");
}

TEST(LoadedModuleTest, RefusesAModuleOfAnotherRuntimeVersion) {
  FakeModuleLog log;
  const std::string path = FakeModule("other");
  try {
    LoadedModule::Load(path);
    FAIL() << "loaded a module of another runtime version";
  } catch (const HostError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find(path), std::string::npos) << message;
    EXPECT_NE(message.find("99"), std::string::npos) << message;
    EXPECT_NE(message.find(std::to_string(kRuntimeVersion)), std::string::npos) << message;
  }
  // The descriptor is handed back; nothing of the module ran.
  EXPECT_EQ(log.Events(), "load unload ");
}

TEST(LoadedModuleTest, MissingFileOrEntryIsAHostErrorNamingTheFile) {
  const std::string missing = "/nonexistent/libnic.so";
  const std::string no_entry = std::string(ZYL_FAKE_MODULE_DIR) + "/libzyl_host.so";
  for (const std::string& path : {missing, no_entry}) {
    try {
      LoadedModule::Load(path);
      FAIL() << path;
    } catch (const HostError& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
  }
}

TEST(LoadedModuleTest, TheToolsLibraryOffersItsPublicNames) {
  auto module = LoadedModule::Load(ZYL_BIN_DIR "/../lib/libzyl_tools.so");
  static const struct {
    const char* asked;
    const char* found;
  } cases[] = {
      {"MOXEL1", "MOXEL1"}, {"moxel1", "MOXEL1"}, {"R2", "MOXEL1"}, {"kvo_prc", "KVO_PRC"}};
  for (const auto& c : cases) {
    const ModuleProcedure* p = module->Find(c.asked);
    ASSERT_NE(p, nullptr) << c.asked;
    EXPECT_STREQ(p->name, c.found);
  }
}

}  // namespace
}  // namespace zyl::host
