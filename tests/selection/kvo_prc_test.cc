/*
 * Tests the KVO_PRC record class both through the linked function KVO_PRC() with its Person
 * wrapper and through the tools library loaded at run time. Person::New makes a record, Member and
 * set reach its members by name, and Send and SendClass run its methods by name. The class
 * registration is state shared by the whole process. Tests that need a registry still without the
 * class therefore run their body in a child process, whose exit code carries the verdict.
 */
#include "selection/kvo_prc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "host/base/error.h"
#include "host/runtime/class_registry.h"
#include "host/runtime/module.h"

namespace zyl::selection {
namespace {

using host::Value;

std::string ToolsLibrary() { return std::string(ZYL_BIN_DIR) + "/../lib/libzyl_tools.so"; }

TEST(KvoPrcTest, NewRecordHoldsTheInitValuesInMemberOrder) {
  host::RuntimeClass& cls = KVO_PRC();
  EXPECT_EQ(cls.ClassName(), "kvo_prc");
  EXPECT_EQ(cls.members(),
            (std::vector<std::string>{"nazwisko", "imie", "Tin", "Pesel", "Nip", "lpp_p", "lpp_u",
                                      "il", "nr", "ok", "tu", "enova", "do_kiedy"}));
  const Person p = Person::New();
  static const struct {
    const char* member;
    Value expected;
  } cases[] = {
      {"nazwisko", ""}, {"imie", ""},     {"Tin", ""},
      {"Pesel", ""},    {"Nip", ""},      {"lpp_p", ""},
      {"lpp_u", ""},    {"il", 0},        {"nr", ""},
      {"ok", false},    {"enova", false}, {"do_kiedy", host::Date::FromYmd(1900, 12, 31)},
  };
  for (const auto& c : cases) EXPECT_TRUE(p.Member(c.member) == c.expected) << c.member;
  // tu is left out of the table and checked by kind and content instead.
  ASSERT_TRUE(p.Member("tu").is_array());
  EXPECT_TRUE(p.Member("tu").array()->empty());
  EXPECT_TRUE(p.Member("il").is_number());
}

TEST(KvoPrcTest, RecordsNeverShareTheirTuArray) {
  const Person a = Person::New();
  const Person b = Person::New();
  a.Member("tu").array()->push_back(Value("000001"));
  EXPECT_NE(a.Member("tu").array(), b.Member("tu").array());
  // An init that gave every record one common array would show a's "000001" here.
  EXPECT_TRUE(b.tu().empty());
  EXPECT_EQ(a.tu(), std::vector<std::string>{"000001"});
}

TEST(KvoPrcTest, MembersAreOneWhateverTheCaseAndHoldAnyValue) {
  const Person p = Person::New();
  p.set("pesel", "44051401359");
  EXPECT_EQ(p.Member("PESEL").text(), "44051401359");
  EXPECT_EQ(p.Member("Pesel").text(), "44051401359");
  p.set("NIP", "1");
  p.set("tin", "T");
  EXPECT_EQ(p.nip(), "1");
  EXPECT_EQ(p.Member("Tin").text(), "T");
  // The DUNO export keeps a number in nr and reads it back.
  p.set("nr", 17);
  EXPECT_TRUE(p.Member("NR") == Value(17));
  EXPECT_THROW(p.nr(), host::HostError);  // the typed read says the kind is wrong
  // A name that does not exist gives null from FindMember on the record, but an exception from
  // Member on the wrapper.
  EXPECT_EQ(p.record()->FindMember("no_such"), nullptr);
  EXPECT_THROW(p.Member("no_such"), host::HostError);
}

TEST(KvoPrcTest, CloseEmptiesTuForEveryHolderAndKeepsDoKiedy) {
  const Person p = Person::New();
  // This second reference to the array lets the test tell emptying the array itself from merely
  // dropping it from the record.
  host::ArrayRef held = host::Value::NewArray({"000001", "000002"}).array();
  p.set("tu", Value(held));
  p.set("nazwisko", "Nowak");
  p.set("ok", true);
  const host::Date until = host::Date::FromYmd(2030, 1, 31);
  p.set("do_kiedy", until);
  // Send is called on host::Instance, so the record is cast first, and the assertion stops the
  // test before a null pointer is used.
  auto* record = dynamic_cast<host::Instance*>(p.record().get());
  ASSERT_NE(record, nullptr);

  const Value self = record->Send("close");

  EXPECT_EQ(self.object(), p.record());
  EXPECT_TRUE(held->empty());
  for (const char* member : {"nazwisko", "imie", "Tin", "Pesel", "Nip", "lpp_p", "lpp_u", "il",
                             "nr", "ok", "tu", "enova"}) {
    EXPECT_TRUE(p.Member(member).is_nil()) << member;
  }
  // The one member missing from the loop above: it keeps 2030-01-31 instead of turning nil.
  EXPECT_TRUE(p.Member("do_kiedy") == Value(until));
}

TEST(KvoPrcTest, InitAndInitclassReturnTheirReceiver) {
  host::RuntimeClass& cls = KVO_PRC();
  EXPECT_EQ(host::AsClass(cls.SendClass("initclass")), &cls);
  const Person p = Person::New();
  p.set("nazwisko", "X");
  auto* record = dynamic_cast<host::Instance*>(p.record().get());
  // INIT also works on a record already in use: nazwisko goes from "X" back to "".
  EXPECT_EQ(record->Send("INIT").object(), p.record());
  EXPECT_EQ(p.nazwisko(), "");
}

TEST(KvoPrcTest, EveryCallReturnsTheRegisteredClass) {
  host::RuntimeClass& first = KVO_PRC();
  EXPECT_EQ(&KVO_PRC(), &first);
  // The class calls itself "kvo_prc" but is found as "KVO_PRC", so the lookup ignores case.
  EXPECT_EQ(host::ClassRegistry::Global().Find("KVO_PRC"), &first);
  // Addresses are compared, so a second class with an equal name would fail.
  EXPECT_EQ(&Person::New().record()->ClassName(), &first.ClassName());
}

TEST(KvoPrcTest, ThroughTheLoadedLibraryThePublicNameGivesTheRegisteredClass) {
  auto module = host::LoadedModule::Load(ToolsLibrary());
  const host::ModuleProcedure* kvo_prc = module->Find("kvo_prc");
  ASSERT_NE(kvo_prc, nullptr);
  const Value cls = module->Call(*kvo_prc, {});
  // Equal pointers mean that the library and the test program use one registry, not a copy each.
  EXPECT_EQ(host::AsClass(cls), &KVO_PRC());
  EXPECT_EQ(host::AsClass(module->Call(*kvo_prc, {})), host::AsClass(cls));
}

// The registry is per process, so tests that need the first call of the
// class function run in a process of their own.
class FirstCallTest : public ::testing::Test {
 protected:
  // In this style gtest starts the test program anew for the child, so the registry begins empty.
  // A plain fork would inherit any class registered by earlier tests.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// Ends the child with 0 for success. _Exit skips static destructors and exit handlers, so nothing
// that runs at shutdown can change the result.
[[noreturn]] void ExitWith(bool ok, const char* what) {
  if (!ok) std::fprintf(stderr, "failed: %s\n", what);
  std::_Exit(ok ? 0 : 1);
}

// The class registered by hand has the single member x, so a member count of 1 tells it from the
// usual class with thirteen.
TEST_F(FirstCallTest, AClassRegisteredBeforeTheFirstCallIsTheOneReturned) {
  EXPECT_EXIT(
      {
        auto own = std::make_shared<host::RuntimeClass>("KVO_PRC", std::vector<std::string>{"x"});
        host::RuntimeClass* registered = &host::ClassRegistry::Global().Register(own);
        auto module = host::LoadedModule::Load(ToolsLibrary());
        const Value cls = module->Call(*module->Find("KVO_PRC"), {});
        ExitWith(host::AsClass(cls) == registered && &KVO_PRC() == registered &&
                     registered->members().size() == 1,
                 "the registered class was not returned");
      },
      ::testing::ExitedWithCode(0), "");
}

// The eight threads each write their own slot of a vector sized beforehand, so they need no lock,
// and the slots are read only after every join.
TEST_F(FirstCallTest, LoadingRunsNothingAndConcurrentFirstCallsMakeOneClass) {
  EXPECT_EXIT(
      {
        auto module = host::LoadedModule::Load(ToolsLibrary());
        if (host::ClassRegistry::Global().Find("kvo_prc") != nullptr) {
          // This has to be checked before the threads start, because their calls create the class.
          ExitWith(false, "the class exists after load");
        }
        std::vector<host::RuntimeClass*> seen(8);
        std::vector<std::thread> threads;
        for (auto& slot : seen) threads.emplace_back([&slot] { slot = &KVO_PRC(); });
        for (auto& t : threads) t.join();
        bool same = true;
        for (auto* c : seen) same = same && c == seen[0];
        ExitWith(same && host::ClassRegistry::Global().Find("kvo_prc") == seen[0],
                 "callers got different classes");
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace zyl::selection
