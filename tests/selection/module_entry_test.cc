/*
 * Checks what the tools library's module descriptor offers its host: the runtime version, the
 * public procedures in order, and the constants, both through a loaded module and by calling the
 * entry point directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/runtime/module.h"
#include "selection/selection.h"

extern "C" const zyl::host::ModuleDescriptor* zyl_module_entry(int reason);

namespace zyl {
namespace {

TEST(ModuleEntryTest, DescriptorCarriesVersionPublicsAndConstants) {
  auto module = host::LoadedModule::Load(std::string(ZYL_BIN_DIR) + "/../lib/libzyl_tools.so");
  const host::ModuleDescriptor& d = module->descriptor();
  EXPECT_EQ(d.runtime_version, host::kRuntimeVersion);
  // An assertion, because the two entries are read right after it.
  ASSERT_EQ(d.public_count, 2u);
  EXPECT_STREQ(d.publics[0].name, "MOXEL1");
  EXPECT_STREQ(d.publics[1].name, "KVO_PRC");
  EXPECT_NE(module->Find("moxel1"), nullptr);

  // Constants exist from the first procedure on, once per load.
  module->Call(*module->Find("KVO_PRC"), {});
  ASSERT_GE(d.constant_count, 2u);
  ASSERT_NE(d.constants[0], nullptr);
  EXPECT_EQ(*d.constants[0], selection::kDuplicatesNotice);
  EXPECT_EQ(*d.constants[1], selection::kMergedNotice);
  // The address is kept, not the text: a repeated init_constants must leave the existing string in
  // place, not make an equal one.
  std::string* first = d.constants[0];
  d.init_constants();
  EXPECT_EQ(d.constants[0], first);
}

TEST(ModuleEntryTest, UnloadHandsTheSameDescriptorBack) {
  const host::ModuleDescriptor* loaded = zyl_module_entry(host::kModuleLoad);
  EXPECT_EQ(zyl_module_entry(host::kModuleUnload), loaded);
  EXPECT_EQ(zyl_module_entry(0), nullptr);
}

}  // namespace
}  // namespace zyl
