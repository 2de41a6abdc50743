// The three 256-entry lists of 44-byte records and the 50,000-entry list with its companion
// are kept by the codeplug files only: the radio's memory has no place for them.
#include <gtest/gtest.h>

#include "link_fixture.h"

namespace link_test {
namespace {

using namespace ModFun_Pro;

// Entries in use in each of the lists, with content of their own.
void UseTheFileOnlyLists() {
  for (auto* list : {&Codeplug::List44A(Data), &Codeplug::List44B(Data), &Codeplug::List44C(Data)}) {
    for (std::size_t i : {std::size_t{0}, std::size_t{7}, kList44 - 1}) {
      List44Data& e = (*list)[i];
      e.Valid = 1;
      e.Body.fill(static_cast<uint8_t>(0x40 + i));
    }
  }
  for (std::size_t i : {std::size_t{0}, std::size_t{1234}, kList52 - 1}) {
    Codeplug::List52(Data)[i].Valid = 1;
    Codeplug::List52(Data)[i].Body.fill(0x5A);
    Codeplug::List52Ext(Data)[i].Value = 3;
  }
}

bool AnyInUse() {
  for (const auto* list : {&Codeplug::List44A(Data), &Codeplug::List44B(Data), &Codeplug::List44C(Data)})
    for (const List44Data& e : *list)
      if (e.Valid != 0) return true;
  for (const List52Data& e : Codeplug::List52(Data))
    if (e.Valid != 0) return true;
  return false;
}

TEST_F(LinkTest, TheFileOnlyListsAreNeitherWrittenToTheRadioNorReadFromIt) {
  // What the radio holds after a write of the fixture without these lists.
  const auto reference = DecodeFromNewCodeplug(
      [] {
        MakeFixtureCodeplug();
        ModComm::CommObjSel[0] = ModComm::CommObjSel[1] = 1;
        EncodedAll(ModComm::SetCommDataByAll());
      },
      1, 1);
  ASSERT_FALSE(AnyInUse());

  // The fixture with entries in use in every one of them, written to the radio.
  MakeFixtureCodeplug();
  UseTheFileOnlyLists();
  ResetImage();
  ModComm::CommObjSel[0] = ModComm::CommObjSel[1] = 1;
  sim.SetIdentity("R440MB", static_cast<uint8_t>(ModMain::BandType), "V110");
  ASSERT_TRUE(RunTransfer(kWriteCodeplug));

  // Read into a new codeplug: the radio gave back everything else, and none of them.
  ResetLiveData();
  ResetImage();
  ASSERT_TRUE(RunTransfer(kReadCodeplug));
  EXPECT_FALSE(AnyInUse());
  EXPECT_TRUE(Data == reference->data());

  // Read over a codeplug that holds them: the read does not touch them.
  UseTheFileOnlyLists();
  const auto held = std::make_unique<CodeplugSnapshot>(Data);
  ResetImage();
  ASSERT_TRUE(RunTransfer(kReadCodeplug));
  EXPECT_TRUE(Codeplug::List44A(Data) == Codeplug::List44A(held->data()));
  EXPECT_TRUE(Codeplug::List44B(Data) == Codeplug::List44B(held->data()));
  EXPECT_TRUE(Codeplug::List44C(Data) == Codeplug::List44C(held->data()));
  EXPECT_TRUE(Codeplug::List52(Data) == Codeplug::List52(held->data()));
  EXPECT_TRUE(Codeplug::List52Ext(Data) == Codeplug::List52Ext(held->data()));
  EXPECT_EQ(Codeplug::List44C(Data)[7].Valid, 1);
  EXPECT_EQ(Codeplug::List52(Data)[1234].Valid, 1);
}

}  // namespace
}  // namespace link_test
