// The contact pre-pass: keys, compaction of the three lists, renumbered references, the
// list keys that the database also holds, and its failure.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "image/comm.h"
#include "image/contact_prepass.h"
#include "list_codec_fixture.h"
#include "model/codeplug.h"
#include "support/scripted_ui.h"
#include "support/full_codeplug.h"
#include "support/shown.h"

using namespace Shown;

namespace {

using namespace ModComm;

// These tests share the global Data and the global key arrays, so each one starts from an emptied
// codeplug in which a record's ID is its slot number plus one. ui_ collects the messages shown,
// which lets a test demand silence as well as a particular text.
class ContactPrepass : public ::testing::Test {
 protected:
  void SetUp() override {
    list_codec_test::ResetImage();
    ClearCodeplugData(Data);
    for (std::size_t i = 0; i < kContacts; ++i) Data.Contacts[i].ID = static_cast<int32_t>(i + 1);
    for (std::size_t i = 0; i < kRxContacts; ++i) Data.RX_Contacts[i].ID = static_cast<int32_t>(i + 1);
    for (std::size_t i = 0; i < kAddressBook; ++i) Data.CBs[i].ID = static_cast<int16_t>(i + 1);
    // CommObjSel[0] selects the contact database and CommObjSel[1] the contact list. The starting
    // choice is the list alone; tests that need something else set the flags themselves.
    CommObjSel[0] = 0;
    CommObjSel[1] = 1;
    // No count can be negative, so a test that expects 0 fails if the pre-pass never wrote the
    // counters.
    OrderCodeCount = ContactTotal = -7;
  }
  void TearDown() override {
    CommObjSel[0] = 0;
    CommObjSel[1] = 1;
  }

  // Leaves the ID alone, so that after a move a test can see whether the record took the number of
  // its new slot.
  static void Use(Contact& c, int32_t code, int16_t callType, const char* name = "X") {
    c.Valid = 1;
    c.Code = code;
    c.Call_Type = callType;
    TestSupport::SetText(c.Name, name);
  }
  UI::ScriptedUI ui_;
};

// The key packs the decimal digits of the code into hexadecimal digits, doubles the result and
// adds the lowest bit of the call type. Code 4601234 with type 0 gives 0x04601234 * 2 =
// 0x08C02468. Types 0 and 2 therefore share one key, and types 1 and 3 share the next.
TEST(ContactKeyTest, BcdValueTimesTwoPlusParity) {
  struct Case {
    int32_t code;
    int32_t callType;
    double key;
  } cases[] = {
      {1234567, 1, 38177487.0},      // 0x01234567 * 2 + 1
      {1234567, 2, 38177486.0},
      {1234567, 0, 38177486.0},
      {4601234, 0, double(0x08C02468)},
      {1234567, 3, double(0x02468ACF)},
      {0, 0, 0.0},
      {99999999, 1, 2.0 * 0x99999999u + 1},   // beyond 32 bits: compared as a number
      {16777215, 2, 2.0 * 0x16777215},
  };
  for (const Case& c : cases) EXPECT_EQ(ContactKey(c.code, c.callType), c.key) << c.code << "/" << c.callType;
  // 99999999 is the largest code accepted. One more would need a ninth digit and a negative code
  // has no packed form, so both throw instead of returning a key.
  EXPECT_THROW(ContactKey(100000000, 0), std::out_of_range);
  EXPECT_THROW(ContactKey(-1, 0), std::out_of_range);
  EXPECT_EQ(CodeToBcd(1234567), 0x01234567u);
}

// The contacts in slots 0, 5 and 9 end in slots 0, 1 and 2. A zero-based reference to 5 must then
// read 1, and one to 9 must read 2, wherever the record holding it is in use.
TEST_F(ContactPrepass, CompactsListAndFollowsReferences) {
  Use(Data.Contacts[0], 100, 0, "A");
  Use(Data.Contacts[5], 200, 1, "B");
  Use(Data.Contacts[9], 300, 0, "C");
  Data.CHs[0].Valid = 1;
  Data.CHs[0].Call_ID = 5;
  Data.CHs[1].Valid = 1;
  Data.CHs[1].Call_ID = 9;
  Data.CHs[4001].Valid = 1;      // VFO B
  Data.CHs[4001].Call_ID = 5;
  Data.CHs[2].Valid = 0;         // not in use: left alone
  Data.CHs[2].Call_ID = 5;
  Data.GCalls[3].Valid = 1;
  Data.GCalls[3].G_Count = 3;
  Data.GCalls[3].G_Call[0] = 9;
  Data.GCalls[3].G_Call[1] = 0;
  Data.GCalls[3].G_Call[2] = 5;
  Data.GCalls[3].G_Call[3] = 9;   // beyond G_Count: left alone
  Data.GCalls[4].Valid = 0;
  Data.GCalls[4].G_Count = 1;
  Data.GCalls[4].G_Call[0] = 9;
  // CallAttr decides whether CallList is a contact reference. With 2, the stored 10 means slot 9,
  // which moves to slot 2 and is stored as 3. With 1, the same 10 has to stay.
  Data.DataHead.OneKeyList[0].CallAttr = 2;
  Data.DataHead.OneKeyList[0].CallList = 10;   // 1-based: contact 9
  Data.DataHead.OneKeyList[1].CallAttr = 1;
  Data.DataHead.OneKeyList[1].CallList = 10;

  ASSERT_TRUE(PrepareContactData());

  const char* names[] = {"A", "B", "C"};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(Data.Contacts[k].Valid, 1);
    EXPECT_EQ(Data.Contacts[k].ID, k + 1);
    EXPECT_EQ(Data.Contacts[k].Name[0], names[k][0]);
  }
  EXPECT_EQ(Data.Contacts[3].Valid, 0);
  EXPECT_EQ(Data.CHs[0].Call_ID, 1);
  EXPECT_EQ(Data.CHs[1].Call_ID, 2);
  EXPECT_EQ(Data.CHs[4001].Call_ID, 1);
  EXPECT_EQ(Data.CHs[2].Call_ID, 5);
  EXPECT_EQ(Data.GCalls[3].G_Call[0], 2);
  EXPECT_EQ(Data.GCalls[3].G_Call[1], 0);
  EXPECT_EQ(Data.GCalls[3].G_Call[2], 1);
  EXPECT_EQ(Data.GCalls[3].G_Call[3], 9);
  EXPECT_EQ(Data.GCalls[4].G_Call[0], 9);
  EXPECT_EQ(Data.DataHead.OneKeyList[0].CallList, 3);
  EXPECT_EQ(Data.DataHead.OneKeyList[1].CallList, 10);

  // Only the contact list selected: its keys in slot order, nothing else.
  EXPECT_EQ(OrderCodeCount, 3);
  EXPECT_EQ(ContactTotal, 3);
  EXPECT_EQ(Order_Code[0], ContactKey(100, 0));
  EXPECT_EQ(Order_Code[1], ContactKey(200, 1));
  EXPECT_EQ(Order_Code[2], ContactKey(300, 0));
  // Order_Code_Index holds slots as they are after compaction, not the former 0, 5 and 9.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(Order_Code_Index[k], k);
  EXPECT_TRUE(ui_.messages.empty());
}

// The pre-pass as the exchanges happen one by one, each followed by its renumbering.
// (RenumberContactRefs works on the live data.)
void LiteralCompaction(CodeplugData& d) {
  for (int k = 0; k < static_cast<int>(kContacts); ++k) {
    if (d.Contacts[k].Valid > 0) continue;
    int j = k + 1;
    while (j < static_cast<int>(kContacts) && d.Contacts[j].Valid <= 0) ++j;
    // With no used record after k, the rest of the list is free and nothing is left to move.
    if (j >= static_cast<int>(kContacts)) break;
    std::swap(d.Contacts[k], d.Contacts[j]);
    // The two exchanged slots alone get new IDs; a record that never moves keeps the ID it had.
    d.Contacts[k].ID = k + 1;
    d.Contacts[j].ID = j + 1;
    RenumberContactRefs(k, j);
  }
}

// Compares whole arrays, so free records, IDs of unmoved contacts and references that point
// nowhere must agree too. The fixed seed makes a failure repeatable.
TEST_F(ContactPrepass, OneMapGivesWhatRenumberingEachExchangeGives) {
  std::mt19937 rng(42);
  for (int round = 0; round < 2; ++round) {
    ClearCodeplugData(Data);
    for (std::size_t i = 0; i < kContacts; ++i) {
      Data.Contacts[i].ID = static_cast<int32_t>(i + 7);   // not yet matching the slots
      if (rng() % 3 == 0) Use(Data.Contacts[i], static_cast<int32_t>(rng() % 100000), 0);
      else Data.Contacts[i].Code = static_cast<int32_t>(i);   // free slots keep their content
    }
    // Yields -10 to 10009.
    const auto ref = [&] { return static_cast<int32_t>(rng() % 10020) - 10; };   // a few out of range
    for (auto& ch : Data.CHs) {
      ch.Valid = rng() % 4 ? 1 : 0;
      ch.Call_ID = ref();
    }
    for (auto& g : Data.GCalls) {
      g.Valid = rng() % 4 ? 1 : 0;
      g.G_Count = static_cast<int16_t>(rng() % 70);
      for (auto& m : g.G_Call) m = ref();
    }
    for (auto& k : Data.DataHead.OneKeyList) {
      k.CallAttr = static_cast<int16_t>(rng() % 3);
      k.CallList = ref() + 1;
    }
    // The slow model can run on Data only, so the starting state is saved here and put back before
    // the pre-pass gets the same input.
    auto original = std::make_unique<CodeplugData>();
    *original = Data;
    LiteralCompaction(Data);
    auto expected = std::make_unique<CodeplugData>();
    *expected = Data;
    Data = *original;
    ASSERT_TRUE(PrepareContactData());
    EXPECT_TRUE(Data.Contacts == expected->Contacts);
    EXPECT_TRUE(Data.CHs == expected->CHs);
    EXPECT_TRUE(Data.GCalls == expected->GCalls);
    EXPECT_TRUE(Data.DataHead.OneKeyList == expected->DataHead.OneKeyList);
  }
}

TEST_F(ContactPrepass, DatabaseAloneIsCompactedAndKeyedListUntouched) {
  CommObjSel[0] = 1;
  CommObjSel[1] = 0;
  Use(Data.Contacts[4], 55, 0);
  Use(Data.RX_Contacts[2], 1000, 0, "P");
  Use(Data.RX_Contacts[3], 2000, 1, "Q");
  Use(Data.RX_Contacts[499999], 3000, 0, "R");
  Data.RX_Contacts[0].Code = 77;   // a free entry's content moves with it
  ASSERT_TRUE(PrepareContactData());
  EXPECT_EQ(Data.Contacts[4].Valid, 1);   // the list is neither compacted nor keyed
  EXPECT_EQ(Data.Contacts[0].Valid, 0);
  // OrderCodeCount covers the list keys, ContactTotal the list and database keys together, hence 0
  // and 3.
  EXPECT_EQ(OrderCodeCount, 0);
  EXPECT_EQ(ContactTotal, 3);
  const char names[] = {'P', 'Q', 'R'};
  for (int a = 0; a < 3; ++a) {
    EXPECT_EQ(Data.RX_Contacts[a].Valid, 1);
    EXPECT_EQ(Data.RX_Contacts[a].ID, a + 1);
    EXPECT_EQ(Data.RX_Contacts[a].Name[0], names[a]);
  }
  EXPECT_EQ(Order_Code[0], ContactKey(1000, 0));
  EXPECT_EQ(Order_Code[1], ContactKey(2000, 1));
  EXPECT_EQ(Order_Code[2], ContactKey(3000, 0));
  // Exchanged free records: slot 0's went to slot 2 and on to slot 499,999; slot 1's to 3.
  EXPECT_EQ(Data.RX_Contacts[499999].Code, 77);
  EXPECT_EQ(Data.RX_Contacts[3].Valid, 0);
  EXPECT_EQ(Data.RX_Contacts[3].ID, 4);
  EXPECT_EQ(Data.RX_Contacts[499999].Valid, 0);
  EXPECT_EQ(Data.RX_Contacts[499999].ID, 500000);
}

// Of the five list contacts, the one in slot 1 shares its key with database entry 0 and drops out.
// That leaves four list keys, followed by the two database keys, six in total.
TEST_F(ContactPrepass, ListKeysThatTheDatabaseHoldsLeaveTheListPart) {
  CommObjSel[0] = 1;
  CommObjSel[1] = 1;
  Use(Data.Contacts[0], 500, 0);
  Use(Data.Contacts[1], 600, 2);    // key of 600 even: the database's entry below
  Use(Data.Contacts[2], 700, 0);
  Use(Data.Contacts[3], 700, 2);    // the same key again within the list: both stay
  Use(Data.Contacts[4], 600, 1);    // odd parity: another key
  Use(Data.RX_Contacts[0], 600, 0);
  Use(Data.RX_Contacts[1], 900, 1);
  ASSERT_TRUE(PrepareContactData());
  EXPECT_EQ(OrderCodeCount, 4);
  EXPECT_EQ(ContactTotal, 6);
  const double keys[] = {ContactKey(500, 0), ContactKey(700, 0), ContactKey(700, 2), ContactKey(600, 1),
                         ContactKey(600, 0), ContactKey(900, 1)};
  // Slot 1 is skipped, but the later indexes still name the contacts' real slots, so an index may
  // differ from its position in Order_Code.
  const int32_t index[] = {0, 2, 3, 4};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Order_Code[i], keys[i]) << i;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Order_Code_Index[i], index[i]) << i;
}

// Both selections are off here, so no keys are built, yet the entries in slots 3 and 7 still move
// to 0 and 1.
TEST_F(ContactPrepass, AddressBookIsCompactedAlways) {
  CommObjSel[1] = 0;
  Data.CBs[3].Valid = 1;
  Data.CBs[3].CBName.Set(std::string_view("three"));
  Data.CBs[7].Valid = 1;
  Data.CBs[7].CBName.Set(std::string_view("seven"));
  ASSERT_TRUE(PrepareContactData());
  EXPECT_EQ(Data.CBs[0].Valid, 1);
  EXPECT_EQ(Data.CBs[0].ID, 1);
  EXPECT_EQ(Data.CBs[0].CBName[0], u't');
  EXPECT_EQ(Data.CBs[1].Valid, 1);
  EXPECT_EQ(Data.CBs[1].ID, 2);
  EXPECT_EQ(Data.CBs[1].CBName[0], u's');
  for (std::size_t a = 2; a < kAddressBook; ++a) EXPECT_LE(Data.CBs[a].Valid, 0);
  EXPECT_EQ(OrderCodeCount, 0);
  EXPECT_EQ(ContactTotal, 0);
}

// The data has gaps in the list, the database and the address book, plus a channel that refers to
// contact 3. Any move or renumbering made before the code check would show up in the comparison
// with the saved copy.
TEST_F(ContactPrepass, IdOfMoreThanEightDigitsFailsBeforeAnythingMoves) {
  struct Case {
    bool database;
    int32_t code;
  } cases[] = {{false, 100000000}, {false, -5}, {true, 123456789}};
  for (const Case& c : cases) {
    // The framework runs SetUp once per test, so it is called again here to give each case an
    // unused state.
    SetUp();
    CommObjSel[0] = 1;
    Use(Data.Contacts[3], 100, 0);
    Use(Data.RX_Contacts[2], 100, 1);
    Use(c.database ? Data.RX_Contacts[5] : Data.Contacts[6], c.code, 0);
    Data.CBs[4].Valid = 1;
    Data.CHs[0].Valid = 1;
    Data.CHs[0].Call_ID = 3;
    auto before = std::make_unique<CodeplugData>();
    *before = Data;
    EXPECT_FALSE(Encoded(PrepareContactData()));
    EXPECT_FALSE(LastEncode().ok());
    ASSERT_EQ(ui_.messages.size(), 1u);
    // Searching backwards from position 0 can match at the start alone, so this checks the prefix.
    EXPECT_EQ(ui_.messages[0].text.rfind("PrepareContactDataError\r\n", 0), 0u) << ui_.messages[0].text;
    EXPECT_NE(ui_.messages[0].text.find(std::to_string(c.code)), std::string::npos);
    EXPECT_TRUE(Data == *before);
    EXPECT_EQ(OrderCodeCount, 0);
    EXPECT_EQ(ContactTotal, 0);
    // Messages and the encode result outlast a round; left in place, they would spoil the next
    // case.
    ui_.Clear();
    LastEncode() = {};
  }
}

// Checks order at full size: the used records must appear in the same sequence as before, with the
// gaps closed.
TEST_F(ContactPrepass, FullSizeCodeplugKeepsItsOrder) {
  auto full = std::make_unique<CodeplugData>();
  TestSupport::FillFullContacts(*full, 3);
  Data.Contacts = full->Contacts;
  Data.RX_Contacts = full->RX_Contacts;
  // Gaps everywhere: every third list contact and every seventh database entry free.
  for (std::size_t i = 0; i < kContacts; i += 3) Data.Contacts[i].Valid = 0;
  for (std::size_t i = 0; i < kRxContacts; i += 7) Data.RX_Contacts[i].Valid = 0;
  CommObjSel[0] = 1;
  ASSERT_TRUE(PrepareContactData());
  std::size_t k = 0;
  // Walks the untouched copy, skips the slots freed above, and expects the k-th remaining contact
  // in slot k.
  for (std::size_t i = 0; i < kContacts; ++i) {
    if (i % 3 == 0) continue;
    ASSERT_EQ(Data.Contacts[k].Code, full->Contacts[i].Code) << i;
    ++k;
  }
  const std::size_t n1 = k;
  EXPECT_EQ(Data.Contacts[n1].Valid, 0);
  std::size_t a = 0;
  for (std::size_t i = 0; i < kRxContacts; ++i) {
    if (i % 7 == 0) continue;
    ASSERT_EQ(Data.RX_Contacts[a].Code, full->RX_Contacts[i].Code) << i;
    ASSERT_EQ(Data.RX_Contacts[a].ID, static_cast<int32_t>(a + 1));
    ++a;
  }
  EXPECT_EQ(Data.RX_Contacts[a].Valid, 0);
  // The database keys follow the list part in database order.
  EXPECT_EQ(static_cast<std::size_t>(ContactTotal - OrderCodeCount), a);
  // Samples every 997th key rather than comparing the whole database part.
  for (std::size_t i = 0; i < a; i += 997)
    EXPECT_EQ(Order_Code[OrderCodeCount + i], ContactKey(Data.RX_Contacts[i].Code, Data.RX_Contacts[i].Call_Type));
  // Every list key left out is one the database holds.
  EXPECT_LT(static_cast<std::size_t>(OrderCodeCount), n1);
}

}  // namespace
