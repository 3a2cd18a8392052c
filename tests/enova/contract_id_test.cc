/*
 * Pins the contract number to the record's place in the um table: the third record, 000013, gives
 * 3 as number and as text, while a failed Seek gives 0 and an empty text.
 */
#include "enova/contract_id.h"

#include <gtest/gtest.h>

#include "host/lib/catalog.h"
#include "support/scripted_firm.h"

namespace zyl::enova {
namespace {

TEST(ContractId, IsTheRecordNumberAndNothingPastTheEnd) {
  test::ScriptedFirm firm;
  firm.MakeFirmTable("um", {{"000001", "000011"}, {"000001", "000012"}, {"000002", "000013"}});
  host::Table& um = host::OPEN_UM();
  um.SetOrder("lpp");
  ASSERT_TRUE(um.Seek("000013"));
  EXPECT_EQ(ContractId(um), 3u);
  EXPECT_EQ(ContractIdText(um), "3");
  EXPECT_FALSE(um.Seek("000099"));  // the record past the end names no contract
  EXPECT_EQ(ContractId(um), 0u);
  EXPECT_EQ(ContractIdText(um), "");
}

}  // namespace
}  // namespace zyl::enova
