// The full-size test codeplug: deterministic, full, and of the shapes the contact tests
// rely on.
#include <gtest/gtest.h>

#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "image/codec_contact.h"
#include "model/codeplug.h"
#include "model/model_identity.h"
#include "support/full_codeplug.h"
#include "support/scratch_dir.h"

namespace {

TEST(FullCodeplug, DeterministicAndFull) {
  TestSupport::IsolatedFolders folders;
  ModMain::InitModelIdentity();
  // Each set holds a 500,000-entry database besides the other lists, so both live on the heap
  // rather than the stack.
  auto a = std::make_unique<CodeplugData>();
  auto b = std::make_unique<CodeplugData>();
  TestSupport::MakeFullCodeplug(*a, 9);
  TestSupport::MakeFullCodeplug(*b, 9);
  EXPECT_TRUE(*a == *b);
  // Another second argument has to change the database; the other lists are not compared.
  TestSupport::MakeFullCodeplug(*b, 10);
  EXPECT_FALSE(a->RX_Contacts == b->RX_Contacts);

  const CodeplugData& d = *a;
  for (const auto& c : d.CHs) ASSERT_GT(c.Valid, 0);
  for (const auto& c : d.Contacts) ASSERT_GT(c.Valid, 0);
  for (const auto& z : d.Zones) ASSERT_EQ(z.CH_Count, 250);
  for (const auto& g : d.GCalls) ASSERT_EQ(g.G_Count, 64);
  for (const auto& p : d.Persons) ASSERT_GT(p.Valid, 0);
  for (const auto& c : d.CBs) ASSERT_GT(c.Valid, 0);
  for (std::size_t i = 0; i < 4000; ++i) {
    // Even positions are held to the limits of band 0 and odd ones to band 1: position 6 gives 0,
    // position 7 gives 1.
    const int band = static_cast<int>(i % 2);
    ASSERT_GE(d.CHs[i].RX_Fre, ModMain::RxFreLow[band]);
    ASSERT_LE(d.CHs[i].RX_Fre, ModMain::RxFreHigh[band]);
  }

  // Database: all in use, distinct seven-digit IDs, about 27 MB in the radio.
  std::unordered_set<int32_t> codes;
  uint64_t bytes = 0;
  std::size_t minCall = 99, maxCall = 0;
  for (const Contact& c : d.RX_Contacts) {
    ASSERT_EQ(c.Valid, 1);
    ASSERT_GE(c.Code, 1000000);
    ASSERT_LE(c.Code, 9999999);
    // insert() reports false for a code already in the set, so a repeated ID stops the test here.
    ASSERT_TRUE(codes.insert(c.Code).second);
    ASSERT_EQ(c.MyFriend, 0);
    ASSERT_LE(c.Ring, 3);
    bytes += ModComm::RxContactRecordBytes(c);
    // Counts the call sign's characters up to the first zero or blank, at most 8, since a full
    // field has no terminator.
    std::size_t n = 0;
    while (n < 8 && c.CallSign[n] != 0 && c.CallSign[n] != u' ') ++n;
    minCall = std::min(minCall, n);
    maxCall = std::max(maxCall, n);
  }
  EXPECT_LT(bytes, ModComm::kRxAreaCapacity);
  EXPECT_GT(bytes, 20000000u);
  EXPECT_EQ(minCall, 3u);
  EXPECT_EQ(maxCall, 8u);

  // List: some keys shared with the database, some repeated within the list.
  std::size_t shared = 0;
  std::unordered_map<double, int> keys;
  for (const Contact& c : d.Contacts) {
    // Only list entries with Call_Type 0 count as shared, even when another type carries the same
    // code.
    if (c.Call_Type == 0 && codes.count(c.Code)) ++shared;
    ++keys[ModComm::ContactKey(c.Code, c.Call_Type)];
  }
  EXPECT_GE(shared, 100u);
  std::size_t repeated = 0;
  for (const auto& [k, n] : keys)
    if (n > 1) ++repeated;
  EXPECT_GT(repeated, 0u);
}

}  // namespace
