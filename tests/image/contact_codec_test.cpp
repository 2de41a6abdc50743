// The contact codec: golden bytes of both lists, the bank rule of the database, the
// selection-sort order of both key indexes, marks, decoding rules and bad images, the
// capacity of the database area, and full-size round trips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "image/codec_contact.h"
#include "image/comm.h"
#include "image/contact_prepass.h"
#include "list_codec_fixture.h"
#include "model/codeplug.h"
#include "model/conversions.h"
#include "model/init_data.h"
#include "model/model_identity.h"
#include "model/prefile.h"
#include "support/scripted_ui.h"
#include "platform/utf.h"
#include "support/full_codeplug.h"
#include "support/scratch_dir.h"
#include "support/shown.h"

using namespace Shown;

namespace {

using namespace ModComm;
using list_codec_test::BlocksOf;
using list_codec_test::Hex;
using list_codec_test::MarkedBlocks;
using TestSupport::SetText;

// The codec works on globals: the codeplug Data, the image, the CommObjSel switches and the
// results of the last encode and decode. The fixture therefore rebuilds a known state for each
// test, and a test fills Data, runs Encode, then checks image bytes, block marks and messages.
class ContactCodec : public ::testing::Test {
 protected:
  // UnstorableValuesFailBeforeAnythingIsWritten also calls this inside a loop, so it must be able
  // to run again in the middle of a test. The IDs are set after ClearCodeplugData, one-based: the
  // contact at index 0 gets ID 1.
  void SetUp() override {
    list_codec_test::ResetImage();
    ModMain::WinMajorVer = 10;
    ClearCodeplugData(Data);
    for (std::size_t i = 0; i < kContacts; ++i) Data.Contacts[i].ID = static_cast<int32_t>(i + 1);
    for (std::size_t i = 0; i < kRxContacts; ++i) Data.RX_Contacts[i].ID = static_cast<int32_t>(i + 1);
    Select(false, true);
  }
  // CommObjSel outlives the test, so the switches go back to list only; otherwise a test that
  // selected the database would hand that choice to whatever runs next.
  void TearDown() override { Select(false, true); }

  // Element 0 switches the database and element 1 the contact list. With both on, the encoder
  // writes both areas and leaves list keys that the database also holds out of the list index.
  static void Select(bool database, bool list) {
    CommObjSel[0] = database ? 1 : 0;
    CommObjSel[1] = list ? 1 : 0;
  }
  // Fills a contact for use and blanks the texts, so nothing from an earlier use of the same entry
  // gets into the expected bytes. ID, Ring and MyFriend are left as they are; a test that depends
  // on them must set them itself.
  static Contact& Use(Contact& c, int32_t code, int16_t callType, const char* name = "") {
    c.Valid = 1;
    c.Code = code;
    c.Call_Type = callType;
    SetText(c.Name, name);
    SetText(c.City, "");
    SetText(c.CallSign, "");
    SetText(c.Prov, "");
    SetText(c.Country, "");
    SetText(c.Remarks, "");
    return c;
  }
  // Pre-pass and encoder, as encode-all runs them.
  static void Encode() {
    // The pre-pass comes first because it moves valid list contacts together and fills Order_Code
    // and the two totals, which the encoder then reads. ASSERT_TRUE leaves this helper only: if
    // the pre-pass fails, the encoder is skipped but the calling test goes on.
    ASSERT_TRUE(PrepareContactData());
    Encoded(SetCommDataByContact());
  }
  UI::ScriptedUI ui_;
};

// The image bytes of a text written into a field of `width` bytes, as hex.
std::string FieldHex(std::string_view text, std::size_t width) {
  std::string s;
  static const char* d = "0123456789ABCDEF";
  for (std::size_t i = 0; i < width; ++i) {
    // The cast to uint8_t keeps a char above 0x7F from becoming a negative index into the digit
    // table.
    const uint8_t b = i < text.size() ? static_cast<uint8_t>(text[i]) : 0;
    if (i) s += ' ';
    s += d[b >> 4];
    s += d[b & 15];
  }
  return s;
}

// The blocks that SetWriteBlocksMapped marks for a range.
std::set<uint32_t> MappedBlocks(uint32_t address, uint32_t length) {
  std::set<uint32_t> out;
  for (uint32_t b = address / 16; b <= (address + length - 1) / 16; ++b) out.insert(b % 16384 >= 6250 ? b + 10134 : b);
  return out;
}

// Tests that compare marks with EXPECT_EQ need the exact set, so a block marked without need fails
// them just as a missing one does.
std::set<uint32_t> Union(std::initializer_list<std::set<uint32_t>> sets) {
  std::set<uint32_t> out;
  for (const auto& s : sets) out.insert(s.begin(), s.end());
  return out;
}

// ---- addresses ---------------------------------------------------------------------------

TEST(ContactAddresses, BanksOfRecordsAndIndexes) {
  EXPECT_EQ(ContactRecordAddress(0), 0x2680000u);
  EXPECT_EQ(ContactRecordAddress(999), 0x2680000u + 99900);
  EXPECT_EQ(ContactRecordAddress(1000), 0x26C0000u);
  EXPECT_EQ(ContactRecordAddress(9999), 0x28D863Cu);
  EXPECT_EQ(RxKeyIndexAddress(15999), 0x4000000u + 127992);
  EXPECT_EQ(RxKeyIndexAddress(16000), 0x4040000u);
  EXPECT_EQ(RxKeyIndexAddress(499999), 0x47C7CF8u);
  EXPECT_EQ(kRxBankCount, 307u);
  EXPECT_EQ(kRxAreaCapacity, 30700000u);
}

// AddContactAddr steps over the unused tail of a bank: offset 99,990 plus 9 is 99,999 and stays,
// plus 10 lands on offset 0 of the next bank, and plus 17 on offset 7. GetContactAddr goes the
// other way, from an address to a linear offset that counts used bytes alone.
TEST(ContactAddresses, AddAndLinearAddress) {
  UI::ScriptedUI ui;
  struct Case {
    uint32_t address, n, expected;
  } cases[] = {
      {0x5500000, 1, 0x5500001},
      {0x5500000 + 99990, 9, 0x5500000 + 99999},
      {0x5500000 + 99990, 10, 0x5540000},
      {0x5500000 + 99990, 17, 0x5540007},
      {0x5540000 + 99999, 1, 0x5580000},
  };
  for (const Case& c : cases) EXPECT_EQ(AddContactAddr(c.address, c.n), c.expected) << std::hex << c.address;
  Notices notes;
  EXPECT_EQ(GetContactAddr(0x5500000, 0x5500000, 0x40000, 100000, notes), 0u);
  // Bank 1, offset 5: 1 * 100,000 + 5 = 100,005. RxLinearToAddress must turn the same number back
  // into the same address, because the key index stores linear offsets.
  EXPECT_EQ(GetContactAddr(0x5540000 + 5, 0x5500000, 0x40000, 100000, notes), 100005u);
  EXPECT_EQ(RxLinearToAddress(100005), 0x5540005u);
  EXPECT_TRUE(notes.empty());
  // Beyond the used part: the message, and still the formula's value.
  EXPECT_EQ(GetContactAddr(0x5500000 + 100000, 0x5500000, 0x40000, 100000, notes), 100000u);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].Message(), "GetContactAddr Error!");
}

// ---- the sort rule -----------------------------------------------------------------------

template <class P>
void LiteralSelectionSort(std::vector<double>& k, std::vector<P>& p) {
  for (std::size_t i = 0; i + 1 < k.size(); ++i) {
    std::size_t m = i;
    for (std::size_t j = i + 1; j < k.size(); ++j)
      if (k[j] < k[m]) m = j;
    if (m != i) {
      std::swap(k[i], k[m]);
      std::swap(p[i], p[m]);
    }
  }
}

// Comparing the partners matters more than comparing the keys: any correct sort gives the same
// keys, but only the selection sort's own swaps give the same order of partners among ties.
TEST(ContactKeySort, MatchesALiteralSelectionSortWithRepeatedKeys) {
  std::mt19937 rng(7);
  // Short inputs with a handful of keys (ties everywhere), and longer ones where runs of
  // ties lie among many distinct keys, wide ones included (several digit passes of the sort).
  struct Shape {
    int rounds;
    std::size_t maxN;
    int distinct;
    double step;
  };
  const Shape shapes[] = {{400, 60, 6, 1.0}, {60, 700, 40, 2.0}, {40, 700, 400, 1.0}, {20, 900, 300, 29360128.0}};
  for (const Shape& shape : shapes) {
    for (int round = 0; round < shape.rounds; ++round) {
      // The length may come out as 0 or 1, so empty and single-entry inputs are covered too.
      const std::size_t n = rng() % shape.maxN;
      const int distinct = 1 + static_cast<int>(rng() % static_cast<unsigned>(shape.distinct));
      std::vector<double> keys(n);
      std::vector<int32_t> idx(n);
      std::vector<double> off(n);
      for (std::size_t i = 0; i < n; ++i) {
        // Odd rounds double the step, and every third round adds an offset that takes the keys
        // beyond 32 bits; the others subtract 1, so a draw of 0 gives the key -1. With step 1, a
        // draw of 3 becomes 8589934593 in round 0 and 5 in round 1.
        keys[i] = static_cast<double>(rng() % distinct) * shape.step * (round % 2 ? 2.0 : 1.0) +
                  (round % 3 == 0 ? 8589934590.0 : -1.0);
        idx[i] = static_cast<int32_t>(i);
        // Partners are different from one another, so a wrong order among equal keys shows up.
        // They are int32_t slots in one sort and double offsets in the other, the two partner
        // types that the list index and the database index use.
        off[i] = static_cast<double>(i * 13);
      }
      // SortKeysSelectionOrder sorts keys in place, so the unsorted copies for the reference sort
      // and for the second call have to be taken before it.
      std::vector<double> k1 = keys, k2 = keys, k3 = keys;
      std::vector<int32_t> i1 = idx;
      std::vector<double> o1 = off;
      LiteralSelectionSort(k1, i1);
      SortKeysSelectionOrder(keys.data(), idx.data(), n);
      ASSERT_EQ(keys, k1) << shape.maxN << " " << round;
      ASSERT_EQ(idx, i1) << shape.maxN << " " << round;
      LiteralSelectionSort(k2, o1);
      SortKeysSelectionOrder(k3.data(), off.data(), n);
      ASSERT_EQ(off, o1) << shape.maxN << " " << round;
    }
  }
}

// The first pass finds 1 at position 3 and swaps it with the 5 at position 0, which carries
// partner 0 behind partner 2. The later passes swap nothing, so the partners end as 3, 1, 2, 0.
TEST(ContactKeySort, TiesDoNotKeepTheirInputOrder) {
  // The selection sort's swaps reorder equal keys: a stable sort would give 0, 2 here.
  std::vector<double> keys = {5, 3, 5, 1};
  std::vector<int32_t> idx = {0, 1, 2, 3};
  SortKeysSelectionOrder(keys.data(), idx.data(), keys.size());
  EXPECT_EQ(keys, (std::vector<double>{1, 3, 5, 5}));
  EXPECT_EQ(idx, (std::vector<int32_t>{3, 1, 2, 0}));
}

// Equal neighbours in sorted input must not be exchanged. The partners run downwards, so an
// implementation that also ordered ties by partner would be noticed.
TEST(ContactKeySort, KeysAlreadyInOrderKeepTheirPartners) {
  std::vector<double> keys = {-1, 4, 4, 4, 9, 9, 8589934590.0};
  std::vector<double> k1 = keys;
  std::vector<int32_t> idx = {6, 5, 4, 3, 2, 1, 0};
  std::vector<int32_t> i1 = idx;
  LiteralSelectionSort(k1, i1);
  SortKeysSelectionOrder(keys.data(), idx.data(), keys.size());
  EXPECT_EQ(keys, k1);
  EXPECT_EQ(idx, i1);
  EXPECT_EQ(idx, (std::vector<int32_t>{6, 5, 4, 3, 2, 1, 0}));
}

// 2.5 has a fraction, which no key made from an ID and a call type can have. The sort throws
// instead of rounding it.
TEST(ContactKeySort, KeysThatAreNoContactKeysAreRefused) {
  std::vector<double> keys = {1, 2.5};
  std::vector<int32_t> idx = {0, 1};
  EXPECT_THROW(SortKeysSelectionOrder(keys.data(), idx.data(), 2), std::domain_error);
}

// ---- encoding the contact list -----------------------------------------------------------

TEST_F(ContactCodec, EmptyListWritesFreeEntriesOnly) {
  Encode();
  EXPECT_TRUE(LastEncode().ok());
  for (uint32_t n = 0; n < kContacts; ++n) ASSERT_EQ(Image().view().u32le(kContactSlotTable + 4 * n), 0xFFFFFFFFu);
  for (uint32_t i = 0; i < kContactBitmapBytes; ++i) ASSERT_EQ(Image().view().u8(kContactBitmap + i), 0xFF);
  EXPECT_TRUE(list_codec_test::AllZero(kContactRecords, 100));
  EXPECT_TRUE(list_codec_test::AllZero(kContactKeyIndex, 16));
  EXPECT_EQ(MarkedBlocks(), BlocksOf({{kContactSlotTable, 40000}, {kContactBitmap, kContactBitmapBytes}}));
}

// Pins the layout of the 100-byte list record: call type at 0, name at 1, two reserved bytes at
// 17, city at 19, ID at 35 as four decimal-coded bytes, Ring at 39, then call sign, province,
// country and remarks at 40, 49, 66 and 83.
TEST_F(ContactCodec, OneListContactGoldenBytes) {
  Contact& c = Use(Data.Contacts[0], 4601234, 0, "Alice");
  SetText(c.City, "Paris");
  SetText(c.CallSign, "F1ABC");
  SetText(c.Prov, "IDF");
  SetText(c.Country, "France");
  SetText(c.Remarks, "r");
  c.Ring = 19;   // stored AND 15
  Encode();
  EXPECT_TRUE(LastEncode().ok());
  EXPECT_EQ(Hex(kContactSlotTable, 8), "00 00 00 00 FF FF FF FF");
  // A clear bit means in use: contact 0 clears bit 0 of the first byte, 0xFF to 0xFE.
  EXPECT_EQ(Hex(kContactBitmap, 2), "FE FF");
  const uint32_t a = 0x2680000;
  EXPECT_EQ(Hex(a, 1), "00");
  EXPECT_EQ(Hex(a + 1, 16), FieldHex("Alice", 16));
  EXPECT_EQ(Hex(a + 17, 2), "00 00");
  EXPECT_EQ(Hex(a + 19, 15), FieldHex("Paris", 15));
  EXPECT_EQ(Hex(a + 34, 6), "00 04 60 12 34 03");
  EXPECT_EQ(Hex(a + 40, 9), FieldHex("F1ABC", 9));
  EXPECT_EQ(Hex(a + 49, 17), FieldHex("IDF", 17));
  EXPECT_EQ(Hex(a + 66, 17), FieldHex("France", 17));
  EXPECT_EQ(Hex(a + 83, 17), FieldHex("r", 17));
  // The key is the decimal-coded ID times two, plus the call type modulo 2: 0x04601234 * 2 + 0 =
  // 0x08C02468, stored low byte first. The slot number 0 follows, then the filler entry.
  EXPECT_EQ(Hex(kContactKeyIndex, 16), "68 24 C0 08 00 00 00 00 FF FF FF FF FF FF FF FF");
  EXPECT_TRUE(list_codec_test::AllZero(kContactKeyIndex + 16, 8));
  EXPECT_EQ(MarkedBlocks(), BlocksOf({{kContactSlotTable, 40000},
                                      {kContactBitmap, kContactBitmapBytes},
                                      {a, 100},
                                      {kContactKeyIndex, 16}}));
}

// IDs from 100 to 119 with three call types give at most 40 different keys for 301 contacts, so
// ties are certain and the slot numbers depend on the exact swap order.
TEST_F(ContactCodec, ListKeyIndexFollowsTheSortRuleWithRepeatedKeys) {
  std::mt19937 rng(11);
  std::vector<double> keys;
  std::vector<int32_t> slots;
  for (int n = 0; n < 301; ++n) {
    const int32_t code = static_cast<int32_t>(100 + rng() % 20);
    const int16_t type = static_cast<int16_t>(rng() % 3);
    Use(Data.Contacts[n], code, type);
    // Keys are collected in slot order, the order in which the encoder meets them, because the
    // outcome among ties depends on the starting order.
    keys.push_back(ContactKey(code, type));
    slots.push_back(n);
  }
  LiteralSelectionSort(keys, slots);
  Encode();
  for (std::size_t m = 0; m < keys.size(); ++m) {
    EXPECT_EQ(Image().view().u32le(kContactKeyIndex + 8 * m), static_cast<uint32_t>(keys[m])) << m;
    EXPECT_EQ(Image().view().i32le(kContactKeyIndex + 8 * m + 4), slots[m]) << m;
  }
  // 301 entries: one more of eight 0xFF bytes.
  EXPECT_EQ(Hex(kContactKeyIndex + 8 * 301, 8), "FF FF FF FF FF FF FF FF");
  EXPECT_TRUE(list_codec_test::AllZero(kContactKeyIndex + 8 * 302, 8));
}

TEST_F(ContactCodec, ContactsAtBankEndsOfTheList) {
  Use(Data.Contacts[1000], 1, 1, "K1000");
  Use(Data.Contacts[9999], 2, 1, "K9999");
  ASSERT_TRUE(PrepareContactData());   // compacts them to 0 and 1
  EXPECT_EQ(Data.Contacts[0].Name[1], u'1');
  // Without the pre-pass the codec writes each slot where it is.
  Data.Contacts[1000] = Data.Contacts[0];
  Data.Contacts[9999] = Data.Contacts[1];
  Data.Contacts[0].Valid = Data.Contacts[1].Valid = 0;
  // With both counts at zero the encoder has no keys to index, so this call exercises the slot
  // table, bitmap and records without the pre-pass having prepared them.
  OrderCodeCount = ContactTotal = 0;
  Encoded(SetCommDataByContact());
  EXPECT_EQ(Hex(0x26C0000 + 1, 5), "4B 31 30 30 30");
  EXPECT_EQ(Hex(0x28D863C + 1, 5), "4B 39 39 39 39");
  EXPECT_EQ(Image().view().u32le(kContactSlotTable + 4 * 9999), 9999u);
  // Contact 9999 is bit 7 of byte 1249 (1249 * 8 + 7), so the last bitmap byte goes from 0xFF to
  // 0x7F.
  EXPECT_EQ(Image().view().u8(kContactBitmap + 1249), 0x7F);
}

// ---- encoding the database ---------------------------------------------------------------

TEST_F(ContactCodec, OneDatabaseContactGoldenBytes) {
  Select(true, false);
  Contact& c = Use(Data.RX_Contacts[0], 1234567, 0, "AB");
  SetText(c.CallSign, "K1X");
  c.MyFriend = 1;
  c.Ring = 2;
  Encode();
  EXPECT_TRUE(LastEncode().ok());
  EXPECT_EQ(Hex(kRxContactRecords, 18), "00 01 23 45 67 12 41 42 00 00 4B 31 58 00 00 00 00 00");
  // The header holds the record count and the address just behind the last record: 1, and
  // 0x5500000 + 17 = 0x5500011, both low byte first.
  EXPECT_EQ(Hex(kRxContactHeader, 8), "01 00 00 00 11 00 50 05");
  EXPECT_EQ(Hex(kRxContactKeyIndex, 16), "CE 8A 46 02 00 00 00 00 FF FF FF FF FF FF FF FF");
  EXPECT_EQ(OrderCodeOffset[0], 0.0);
  // Nothing of the contact list.
  EXPECT_TRUE(list_codec_test::AllZero(kContactSlotTable, 16));
  EXPECT_TRUE(list_codec_test::AllZero(kContactBitmap, 16));
  // The marks cover 100 bytes from the start of the record although it is only 17 bytes long.
  EXPECT_EQ(MarkedBlocks(), Union({MappedBlocks(kRxContactRecords, 100), BlocksOf({{kRxContactHeader, 8}}),
                                   BlocksOf({{kRxContactKeyIndex, 16}})}));
}

// For an empty database the end address equals the start of the area, 0x5500000. The header is
// still written and marked, so that a radio's old count is replaced.
TEST_F(ContactCodec, EmptyDatabaseHeader) {
  Select(true, false);
  Encode();
  EXPECT_EQ(Hex(kRxContactHeader, 8), "00 00 00 00 00 00 50 05");
  EXPECT_TRUE(list_codec_test::AllZero(kRxContactKeyIndex, 16));
  EXPECT_EQ(MarkedBlocks(), BlocksOf({{kRxContactHeader, 8}}));
}

// Record 0 takes 6 + 7 + 5 = 18 bytes and the nameless ones 12 each, so 18 + 8,331 * 12 = 99,990.
// The 20-byte record 8332 puts ten bytes at the end of bank 0 and ten at the start of bank 1, so
// the next record begins at 0x554000A and ends at 0x5540017.
TEST_F(ContactCodec, RecordContinuesInTheNextBank) {
  Select(true, false);
  // 18 + 8331 * 12 bytes: record 8332 begins at bank offset 99,990.
  Use(Data.RX_Contacts[0], 1, 0, "ABCDEF");
  for (int i = 1; i <= 8331; ++i) Use(Data.RX_Contacts[i], 1 + i, 0);
  Use(Data.RX_Contacts[8332], 7654321, 1, "ABCDEFGH");   // 20 bytes
  Use(Data.RX_Contacts[8333], 42, 0, "Z");                 // 13 bytes
  Encode();
  EXPECT_TRUE(LastEncode().ok());
  const uint32_t start = kRxContactRecords + 99990;
  EXPECT_EQ(Hex(start, 10), "01 07 65 43 21 00 41 42 43 44");
  EXPECT_EQ(Hex(0x5540000, 10), "45 46 47 48 00 00 00 00 00 00");
  EXPECT_EQ(Hex(0x554000A, 13), "00 00 00 00 42 00 5A 00 00 00 00 00 00");
  EXPECT_EQ(Hex(kRxContactHeader, 8), "8E 20 00 00 17 00 54 05");   // 8334 records, end 0x5540017
  // The record's offset in the index is its linear offset.
  bool found = false;
  // The index is sorted by key, so the entry of this record has to be searched for. The flag makes
  // the test fail if the key is missing altogether, which the check inside the loop could not
  // show.
  for (uint32_t d = 0; d < 8334; ++d) {
    if (Image().view().u32le(RxKeyIndexAddress(d)) == static_cast<uint32_t>(ContactKey(7654321, 1))) {
      EXPECT_EQ(Image().view().u32le(RxKeyIndexAddress(d) + 4), 99990u);
      found = true;
    }
  }
  EXPECT_TRUE(found);
  // Its marks move into the next bank as well.
  const std::set<uint32_t> marked = MarkedBlocks();
  for (uint32_t b : MappedBlocks(start, 100)) EXPECT_TRUE(marked.count(b)) << b;
  EXPECT_TRUE(marked.count(0x5540000 / 16));

  // And back.
  for (int i = 0; i <= 8333; ++i) Data.RX_Contacts[i].Valid = 0;
  RunDecoder(GetContactFromCommData);
  EXPECT_TRUE(LastDecode().ok());
  EXPECT_EQ(Data.RX_Contacts[8332].Code, 7654321);
  EXPECT_EQ(Data.RX_Contacts[8332].Name[7], u'H');
  EXPECT_EQ(Data.RX_Contacts[8333].Code, 42);
  EXPECT_EQ(Data.RX_Contacts[8333].Name[0], u'Z');
  EXPECT_EQ(Data.RX_Contacts[8334].Valid, 0);
}

// A database read again from the radio shares, with the file image, every chunk whose records
// it finds unchanged: only the chunk that differs is the live data's own, and an edit after the
// read shows in the live data alone.
TEST_F(ContactCodec, ReadingTheDatabaseAgainSharesWhatIsUnchanged) {
  Select(true, false);
  for (int i = 0; i < 3000; ++i) Use(Data.RX_Contacts[i], 1000 + i, 0, "Same");
  Encode();
  ASSERT_TRUE(LastEncode().ok());
  RunDecoder(GetContactFromCommData);   // the records as the radio gives them back
  ASSERT_TRUE(LastDecode().ok());
  Data.RX_Contacts[2500].Code = 99;     // the live data differ from the radio in one entry
  // After this call FileData holds the same contents as Data and shares its chunks, the changed
  // entry 2500 included.
  ModPreFile::GetCurAllData();
  const long held = Chunked::ChunksHeld();

  RunDecoder(GetContactFromCommData);
  ASSERT_TRUE(LastDecode().ok());
  // Chunks begin at entries 0, 1024 and 2048. Entry 2500 lies in the third; its code goes from 99
  // back to 3500, so that chunk can no longer be shared, and one more chunk is held than before.
  EXPECT_TRUE(Data.RX_Contacts.SharesStorageWith(FileData.RX_Contacts, 0));
  EXPECT_TRUE(Data.RX_Contacts.SharesStorageWith(FileData.RX_Contacts, 1024));
  EXPECT_FALSE(Data.RX_Contacts.SharesStorageWith(FileData.RX_Contacts, 2048));
  EXPECT_EQ(Chunked::ChunksHeld(), held + 1);
  EXPECT_EQ(Data.RX_Contacts[2500].Code, 3500);
  EXPECT_EQ(FileData.RX_Contacts.Get(2500).Code, 99);
  EXPECT_EQ(Data.RX_Contacts.Get(2999).Code, 3999);
  EXPECT_EQ(Data.RX_Contacts.Get(3000).Valid, 0);

  // A write through operator[] gives the live data their own copy of the first chunk, so the file
  // image keeps 1010. Reads through Get leave the sharing as it is.
  Data.RX_Contacts[10].Code = 5;
  EXPECT_EQ(FileData.RX_Contacts.Get(10).Code, 1010);
  EXPECT_FALSE(Data.RX_Contacts.SharesStorageWith(FileData.RX_Contacts, 0));
}

// Call types 0 and 2 are equal modulo 2, so both contacts with ID 222 have the key 0x222 * 2 =
// 0x444, and the list entry counts as a duplicate although its type differs. The remaining list
// key is 0x111 * 2 = 0x222.
TEST_F(ContactCodec, ListKeyThatTheDatabaseHoldsHasNoListIndexEntry) {
  Select(true, true);
  Use(Data.Contacts[0], 111, 0, "list only");
  Use(Data.Contacts[1], 222, 0, "in both");
  Use(Data.RX_Contacts[0], 222, 2, "db");
  Encode();
  EXPECT_TRUE(LastEncode().ok());
  // Both list records are written...
  EXPECT_EQ(Hex(ContactRecordAddress(1) + 35, 4), "00 00 02 22");
  // ...but the list index holds only the first (and the filler).
  EXPECT_EQ(Hex(kContactKeyIndex, 16), "22 02 00 00 00 00 00 00 FF FF FF FF FF FF FF FF");
  EXPECT_EQ(Hex(kRxContactKeyIndex, 8), "44 04 00 00 00 00 00 00");
}

// 50 IDs and two values of the type's lowest bit give at most 100 keys for 3,001 records. Names on
// odd entries make records of 16 and 12 bytes, so the offsets are not simple multiples of the
// position.
TEST_F(ContactCodec, DatabaseKeyIndexFollowsTheSortRule) {
  Select(true, false);
  std::mt19937 rng(5);
  const int n = 3001;   // progress on, odd count
  for (int i = 0; i < n; ++i) {
    Use(Data.RX_Contacts[i], static_cast<int32_t>(rng() % 50), static_cast<int16_t>(rng() % 3),
        i % 2 ? "Name" : "");
  }
  ASSERT_TRUE(PrepareContactData());
  // The keys are copied between pre-pass and encoder, while Order_Code still follows record order;
  // the encoder sorts it. With the list switched off, the database keys start at element 0.
  std::vector<double> keys(Order_Code.begin(), Order_Code.begin() + n);
  std::vector<double> offsets(n);
  double linear = 0;
  // Rebuilds the linear offsets that the index must carry: each record starts where the one before
  // it ends.
  for (int i = 0; i < n; ++i) {
    offsets[i] = linear;
    linear += RxContactRecordBytes(Data.RX_Contacts[i]);
  }
  LiteralSelectionSort(keys, offsets);
  Encoded(SetCommDataByContact());
  for (int d = 0; d < n; ++d) {
    ASSERT_EQ(Image().view().u32le(RxKeyIndexAddress(d)), static_cast<uint32_t>(keys[d])) << d;
    ASSERT_EQ(Image().view().u32le(RxKeyIndexAddress(d) + 4), static_cast<uint32_t>(offsets[d])) << d;
  }
  EXPECT_EQ(Hex(RxKeyIndexAddress(n), 8), "FF FF FF FF FF FF FF FF");
}

// Puts all three kinds of call into one list, so the test checks their order across kinds as well
// as their values.
class RecordingProgress : public ContactProgress {
 public:
  std::vector<std::string> calls;
  void ReadDataToWrite(int s) override { calls.push_back("read " + std::to_string(s)); }
  void OrderDataToWrite(int s) override { calls.push_back("order " + std::to_string(s)); }
  void SetProgressValue(int p) override { calls.push_back(std::to_string(p)); }
};

// The same encoding is run with 3,000 and then 4,000 records, on either side of the limit from
// which progress is reported.
TEST_F(ContactCodec, ProgressOfLargeDatabases) {
  Select(true, false);
  RecordingProgress rec;
  ContactProgress* old = InstallContactProgress(&rec);
  for (int i = 0; i < 3000; ++i) Use(Data.RX_Contacts[i], i, 0);
  Encode();
  EXPECT_TRUE(rec.calls.empty());   // 3,000 is not more than 3,000
  for (int i = 3000; i < 4000; ++i) Use(Data.RX_Contacts[i], i, 0);
  Encode();
  // The recorder is a local object, so the previous receiver is put back before the test ends and
  // leaves a dangling pointer behind.
  InstallContactProgress(old);
  // read 0, 1 .. 100 as whole percentages, read -1; then the same for sorting.
  std::vector<std::string> expected = {"read 0"};
  for (int q = 1; q <= 100; ++q) expected.push_back(std::to_string(q));
  expected.push_back("read -1");
  expected.push_back("order 0");
  for (int q = 1; q <= 100; ++q) expected.push_back(std::to_string(q));
  expected.push_back("order -1");
  // Before the last record (3999 of 4000) the percentage is 99.975, shown as 100.
  EXPECT_EQ(rec.calls, expected);
  EXPECT_GT(ui_.yields, 200);
}

// In factory mode the marks go to the production flags and the ordinary write marks stay empty.
// The part switch governs the marks and not the bytes: the image is filled either way.
TEST_F(ContactCodec, FactoryExportMarksOnlyWhatItsPartSwitchAllows) {
  Select(true, true);
  Use(Data.Contacts[0], 5, 0, "A");
  Use(Data.RX_Contacts[0], 6, 0, "B");
  const auto production = [] { return MarkedBlocks(Mod_AutoTest::ProductionBlockFlags()); };
  list_codec_test::FactoryMode();
  Mod_AutoTest::ProductionPartFlags[5] = 0;
  Encode();
  EXPECT_TRUE(LastEncode().ok());
  // Free slot entries, their bitmap bytes and the database header are marked whatever the
  // switch says; everything else only with the switch on.
  EXPECT_EQ(production(), BlocksOf({{kContactSlotTable, 40000}, {kContactBitmap, kContactBitmapBytes},
                                    {kRxContactHeader, 8}}));
  EXPECT_TRUE(MarkedBlocks().empty());
  EXPECT_EQ(Hex(ContactRecordAddress(0) + 1, 1), "41");   // written all the same

  Mod_AutoTest::ClearProductionData();
  Mod_AutoTest::ProductionPartFlags[5] = 1;
  Encode();
  EXPECT_EQ(production(), Union({BlocksOf({{kContactSlotTable, 40000},
                                           {kContactBitmap, kContactBitmapBytes},
                                           {ContactRecordAddress(0), 100},
                                           {kContactKeyIndex, 16},
                                           {kRxContactHeader, 8},
                                           {kRxContactKeyIndex, 16}}),
                                 MappedBlocks(kRxContactRecords, 100)}));
}

// The limits count bytes, not characters. Nine double-byte characters would need 18 bytes, so the
// ninth is dropped whole and the name fills its 16 bytes exactly before the end mark.
TEST_F(ContactCodec, DoubleByteTextsGoThroughTheImageCodePage) {
  Select(true, true);
  Contact& l = Use(Data.Contacts[0], 1, 0);
  l.Name.Set(std::u16string_view(u"\u674e\u56db"));   // two characters, four bytes in code page 936
  Contact& r = Use(Data.RX_Contacts[0], 2, 0);
  // Nine double-byte characters: only eight whole ones fit the name's 16 bytes.
  r.Name.Set(std::u16string_view(u"\u674e\u674e\u674e\u674e\u674e\u674e\u674e\u674e\u56db"));
  r.City.Set(std::u16string_view(u"\u56db"));
  Encode();
  ASSERT_TRUE(LastEncode().ok());
  EXPECT_EQ(Hex(ContactRecordAddress(0) + 1, 5), "C0 EE CB C4 00");
  std::string name;
  for (int i = 0; i < 8; ++i) name += std::string(i ? " " : "") + "C0 EE";
  EXPECT_EQ(Hex(kRxContactRecords + 6, 20), name + " 00 CB C4 00");
  Data.Contacts[0].Valid = Data.RX_Contacts[0].Valid = 0;
  RunDecoder(GetContactFromCommData);
  ASSERT_TRUE(LastDecode().ok());
  EXPECT_EQ(ModShowFreFun::RTrimNulView(Data.Contacts[0].Name.raw()), u"\u674e\u56db");
  EXPECT_EQ(ModShowFreFun::RTrimNulView(Data.RX_Contacts[0].Name.raw()),
            u"\u674e\u674e\u674e\u674e\u674e\u674e\u674e\u674e");
  EXPECT_EQ(ModShowFreFun::RTrimNulView(Data.RX_Contacts[0].City.raw()), u"\u56db");
}

// The radio reads a name across its two reserved bytes, but a write keeps 16 bytes of it: a
// name of eight double-byte characters and an ASCII one (17 bytes) decodes to what a write
// keeps, so that writing it back and reading again gives the same contact.
TEST_F(ContactCodec, NamesLongerThanAWriteKeepsAreCutAtAWholeCharacterOnRead) {
  Select(true, true);
  Use(Data.Contacts[0], 1, 0, "A");
  Use(Data.RX_Contacts[0], 2, 0, "A");
  Encode();
  ASSERT_TRUE(LastEncode().ok());
  std::vector<uint8_t> name;
  for (int i = 0; i < 8; ++i) name.insert(name.end(), {0xC0, 0xEE});
  name.push_back('Z');
  ModComm::Image().bytes(ContactRecordAddress(0) + 1, name);         // the list's 18 name bytes
  ModComm::Image().u8(ContactRecordAddress(0) + 18, 0);
  name.insert(name.end(), {0, 0, 0, 0, 0, 0});                        // end mark, five empty texts
  ModComm::Image().bytes(kRxContactRecords + 6, name);
  const std::u16string eight(8, u'\u674e');
  // The first round decodes the hand-made 17-byte names, the second what the encoder wrote from
  // the result. The same eight characters both times show that reading and writing have settled on
  // one form.
  for (int round = 0; round < 2; ++round) {
    Data.Contacts[0].Valid = Data.RX_Contacts[0].Valid = 0;
    RunDecoder(GetContactFromCommData);
    ASSERT_TRUE(LastDecode().ok());
    EXPECT_EQ(ModShowFreFun::RTrimNulView(Data.Contacts[0].Name.raw()), eight) << round;
    EXPECT_EQ(ModShowFreFun::RTrimNulView(Data.RX_Contacts[0].Name.raw()), eight) << round;
    Encode();
    ASSERT_TRUE(LastEncode().ok());
  }
}

// A zero in the raw field ends the text and keeps blanks in front of it; without a zero, trailing
// blanks are padding and are dropped. Leading blanks stay in both cases.
TEST_F(ContactCodec, DatabaseTextsEndAtTheirZeroOrTheirLastNonBlank) {
  Select(true, false);
  // The raw name field (16 characters, padded with blanks after the given ones) and the name
  // bytes of the record, with their end mark.
  struct Case {
    std::u16string raw;
    const char* bytes;
  };
  const Case cases[] = {
      {std::u16string(u"AB\0", 3), "41 42 00"},
      {std::u16string(u"AB  \0", 5), "41 42 20 20 00"},       // blanks before the zero stay
      {u"AB", "41 42 00"},                                     // no zero: trailing blanks go
      {u"  A", "20 20 41 00"},
      {u"ABCDEFGHIJKLMNOP", "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 00"},
      {std::u16string(u"\0XY", 3), "00"},
      {u"", "00"},
      {std::u16string(u"A\0\u674e", 3), "41 00"},              // what follows the zero is no text
      {std::u16string(u"\u674eA\0", 3), "C0 EE 41 00"},
  };
  for (const Case& c : cases) {
    Contact& r = Use(Data.RX_Contacts[0], 2, 0);
    // The field is filled with blanks and then overwritten at the front, so the cases control the
    // raw characters directly instead of passing through SetText.
    r.Name.ClearBlank();
    std::copy(c.raw.begin(), c.raw.end(), r.Name.c.begin());
    Encode();
    ASSERT_TRUE(LastEncode().ok());
    const std::string want = c.bytes;
    // The length comes from the expected string: n bytes print as 3n - 1 characters, so "41 42 00"
    // with 8 characters gives 3 bytes.
    EXPECT_EQ(Hex(kRxContactRecords + 6, static_cast<uint32_t>((want.size() + 1) / 3)), want) << want;
  }
}

// ---- encoder failures ----------------------------------------------------------------------

TEST_F(ContactCodec, UnstorableValuesFailBeforeAnythingIsWritten) {
  struct Case {
    const char* what;
    bool database;
    void (*spoil)(Contact&);
    const char* place;
  } cases[] = {
      {"list call type 256", false, [](Contact& c) { c.Call_Type = 256; }, "Digital contact 1: Call_Type: "},
      {"list call type -1", false, [](Contact& c) { c.Call_Type = -1; }, "Digital contact 1: Call_Type: "},
      {"database MyFriend 16", true, [](Contact& c) { c.MyFriend = 16; }, "Digital contact database entry 2: MyFriend: "},
      {"database call type 300", true, [](Contact& c) { c.Call_Type = 300; },
       "Digital contact database entry 2: Call_Type: "},
  };
  for (const Case& k : cases) {
    SetUp();
    Select(true, true);
    Use(Data.Contacts[0], 5, 0, "ok");
    Use(Data.RX_Contacts[0], 6, 0, "ok");
    Use(Data.RX_Contacts[1], 7, 0, "ok");
    ASSERT_TRUE(PrepareContactData());
    // The value is spoiled after the pre-pass, so it is the encoder's own check that has to catch
    // it.
    k.spoil(k.database ? Data.RX_Contacts[1] : Data.Contacts[0]);
    Encoded(SetCommDataByContact());
    EXPECT_FALSE(LastEncode().ok()) << k.what;
    ASSERT_EQ(ui_.Texts().size(), 1u) << k.what;
    EXPECT_EQ(list_codec_test::FirstLines(ui_.Texts()), std::vector<std::string>{"SetCommDataByContactError"}) << k.what;
    // rfind with start position 0 tests for a prefix: the text behind the place is left open.
    EXPECT_EQ(list_codec_test::Place(ui_.Texts()[0]).rfind(k.place, 0), 0u) << ui_.Texts()[0];
    EXPECT_TRUE(MarkedBlocks().empty()) << k.what;
    // Even an empty list would put 0xFF bytes into the slot table, so zeros here show that the
    // encoder stopped before its first write, also when the bad entry is in the database.
    EXPECT_TRUE(list_codec_test::AllZero(kContactSlotTable, 64)) << k.what;
    EXPECT_TRUE(list_codec_test::AllZero(kRxContactRecords, 64)) << k.what;
    EXPECT_TRUE(list_codec_test::AllZero(kRxContactHeader, 8)) << k.what;
    ui_.Clear();
  }
}

// A full record takes 6 + 17 + 16 + 9 + 17 + 17 + 17 = 99 bytes, and 30,700,000 / 99 rounds down
// to 310,101. The refusal covers the contact list as well, although that would fit.
TEST_F(ContactCodec, DatabaseTooLargeForItsAreaIsRefused) {
  Select(true, true);
  Use(Data.Contacts[0], 5, 0, "list");
  // Every text full: 99 bytes a record, 49.5 MB in all.
  for (std::size_t i = 0; i < kRxContacts; ++i) {
    Contact& c = Use(Data.RX_Contacts[i], static_cast<int32_t>(i), 0, "NNNNNNNNNNNNNNNN");
    SetText(c.City, "CCCCCCCCCCCCCCC");
    SetText(c.CallSign, "SSSSSSSS");
    SetText(c.Prov, "PPPPPPPPPPPPPPPP");
    SetText(c.Country, "OOOOOOOOOOOOOOOO");
    SetText(c.Remarks, "RRRRRRRRRRRRRRRR");
  }
  ASSERT_EQ(RxContactRecordBytes(Data.RX_Contacts[0]), 99u);
  Encode();
  EXPECT_FALSE(LastEncode().ok());
  // 310,101 records of 99 bytes take 30,699,999 bytes of the 30,700,000.
  ASSERT_EQ(ui_.Texts(), std::vector<std::string>{RxCapacityMessage(500000, 49500000, 310101, 30699999)});
  EXPECT_NE(ui_.messages[0].text.find("310101 contacts"), std::string::npos);
  EXPECT_NE(ui_.messages[0].text.find("30700000 bytes"), std::string::npos);
  EXPECT_TRUE(MarkedBlocks().empty());
  EXPECT_TRUE(list_codec_test::AllZero(kContactSlotTable, 64));
  EXPECT_TRUE(list_codec_test::AllZero(kRxContactHeader, 8));
  EXPECT_TRUE(list_codec_test::AllZero(kRxContactRecords, 256));
  EXPECT_TRUE(list_codec_test::AllZero(kCommDataSize - 0x40000, 0x40000));

  // Exactly as many as fit are written, up to the last byte of the last bank.
  ui_.Clear();
  // The failed result and the image are reset before the second attempt, so that its checks see
  // nothing of the first.
  LastEncode() = {};
  list_codec_test::ResetImage();
  for (std::size_t i = 310101; i < kRxContacts; ++i) Data.RX_Contacts[i].Valid = 0;
  Encode();
  EXPECT_TRUE(LastEncode().ok()) << (ui_.messages.empty() ? "" : ui_.messages[0].text);
  EXPECT_EQ(Image().view().u32le(kRxContactHeader), 310101u);
  // Offset 30,699,999 is 99,999 bytes into bank 306, the last one, so the end address still lies
  // inside the area. The two bytes in front of it are the last remark character and its end mark.
  EXPECT_EQ(Image().view().u32le(kRxContactHeader + 4), RxLinearToAddress(30699999));
  EXPECT_EQ(Image().view().u8(RxLinearToAddress(30699998)), 0x00);   // the last end mark
  EXPECT_EQ(Image().view().u8(RxLinearToAddress(30699997)), 'R');
}

// ---- decoding ------------------------------------------------------------------------------

TEST_F(ContactCodec, DecodeKeepsIdAndMyFriendOfListContacts) {
  Select(true, true);
  Contact& c = Use(Data.Contacts[0], 4601234, 1, "Alice");
  SetText(c.City, "Paris");
  c.Ring = 7;
  Contact& r = Use(Data.RX_Contacts[0], 99, 2, "Bob");
  r.MyFriend = 1;
  r.Ring = 15;
  Encode();
  Data.Contacts[0].ID = 77;
  Data.Contacts[0].MyFriend = 1;
  Data.RX_Contacts[0].ID = 88;
  Data.RX_Contacts[0].MyFriend = 0;
  // The copy is taken after ID and MyFriend were changed, so comparing whole contacts proves both
  // that these survive and that the decoded fields match.
  const Contact listBefore = Data.Contacts[0];
  RunDecoder(GetContactFromCommData);
  EXPECT_TRUE(LastDecode().ok());
  EXPECT_TRUE(Data.Contacts[0] == listBefore);
  EXPECT_EQ(Data.RX_Contacts[0].ID, 88);
  EXPECT_EQ(Data.RX_Contacts[0].MyFriend, 1);
  EXPECT_EQ(Data.RX_Contacts[0].Ring, 15);
  EXPECT_EQ(Data.RX_Contacts[0].Call_Type, 2);
  EXPECT_EQ(Data.RX_Contacts[1].Valid, 0);
}

// A contact counts as in use only if both sources agree: the slot entry without its top bit and a
// clear bitmap bit. Either one alone is enough to free it.
TEST_F(ContactCodec, SlotEntryWithTopBitMeansFree) {
  Use(Data.Contacts[0], 5, 0, "A");
  Use(Data.Contacts[1], 6, 0, "B");
  Encode();
  Image().u8(kContactSlotTable + 3, 0x80);   // entry 0: 00 00 00 80, bitmap still says in use
  RunDecoder(GetContactFromCommData);
  EXPECT_EQ(Data.Contacts[0].Valid, 0);
  EXPECT_EQ(Data.Contacts[0].Name[0], u'A');   // a free contact keeps its fields
  EXPECT_EQ(Data.Contacts[1].Valid, 1);
  // A bitmap bit of 1 frees it as well.
  Image().u8(kContactBitmap, 0xFE | 0x02);
  RunDecoder(GetContactFromCommData);
  EXPECT_EQ(Data.Contacts[1].Valid, 0);
}

// Both channels carry the same Call_ID_Index and differ in Valid. Decoding sets the index of the
// channel in use to -1 and leaves its Call_ID at 5.
TEST_F(ContactCodec, DecodeResolvesPendingChannelReferences) {
  Use(Data.Contacts[0], 5, 0, "A");
  Encode();
  Data.CHs[3].Valid = 1;
  Data.CHs[3].Call_ID = 5;
  Data.CHs[3].Call_ID_Index = 5;
  Data.CHs[4].Valid = 0;
  Data.CHs[4].Call_ID_Index = 5;
  RunDecoder(GetContactFromCommData);
  EXPECT_EQ(Data.CHs[3].Call_ID, 5);
  EXPECT_EQ(Data.CHs[3].Call_ID_Index, -1);
  EXPECT_EQ(Data.CHs[4].Call_ID_Index, 5);   // not in use: untouched
}

// An erased header reads as 0xFFFFFFFF. A count whose highest byte is not zero is treated as no
// database instead of being capped; the entries become free but keep their fields.
TEST_F(ContactCodec, HeaderWithByteThreeSetIsAnEmptyDatabase) {
  Select(true, false);
  for (int i = 0; i < 3; ++i) Use(Data.RX_Contacts[i], i, 0, "x");
  Encode();
  Image().u32le(kRxContactHeader, 0xFFFFFFFF);
  RunDecoder(GetContactFromCommData);
  EXPECT_TRUE(LastDecode().ok());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Data.RX_Contacts[i].Valid, 0);
  EXPECT_EQ(Data.RX_Contacts[0].Name[0], u'x');
}

// A bad ID in the database is a quiet end, with no message and a successful result, unlike one in
// the contact list. The records in front of it stay valid and those from it on are free.
TEST_F(ContactCodec, NonDecimalDatabaseIdEndsTheDatabase) {
  Select(true, false);
  for (int i = 0; i < 5; ++i) Use(Data.RX_Contacts[i], 1000 + i, 0, "x");
  Encode();
  // Record 2 begins after two 13-byte records.
  Image().u8(kRxContactRecords + 26 + 3, 0x4A);
  for (int i = 0; i < 5; ++i) Data.RX_Contacts[i].Valid = 0;
  Data.RX_Contacts[0].Code = 0;
  RunDecoder(GetContactFromCommData);
  EXPECT_TRUE(LastDecode().ok());
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_EQ(Data.RX_Contacts[0].Valid, 1);
  EXPECT_EQ(Data.RX_Contacts[0].Code, 1000);
  EXPECT_EQ(Data.RX_Contacts[1].Valid, 1);
  for (int i = 2; i < 5; ++i) EXPECT_EQ(Data.RX_Contacts[i].Valid, 0) << i;
}

TEST_F(ContactCodec, NonDecimalListIdFailsWithTheDecoderMessage) {
  Select(true, true);
  Use(Data.Contacts[0], 1, 0, "A");
  Use(Data.Contacts[1], 2, 0, "B");
  Use(Data.Contacts[2], 3, 0, "C");
  Use(Data.RX_Contacts[0], 4, 0, "D");
  Encode();
  // Offset 36 is the second of the four ID bytes, and the high half of 0xA0 is no decimal digit.
  Image().u8(ContactRecordAddress(1) + 36, 0xA0);
  for (int i = 0; i < 3; ++i) SetText(Data.Contacts[i].Name, "old");
  Data.RX_Contacts[0].Valid = 0;
  RunDecoder(GetContactFromCommData);
  EXPECT_FALSE(LastDecode().ok());
  const uint32_t a = ContactRecordAddress(1);
  // The message names the contact index, then address and bytes of the list record and of the
  // current database position. The latter is still the start of the area, because the list is
  // decoded first and the database was never reached.
  const std::string expected = "GetContactFromCommData_Error:1---\r\n" + HexAddr(a) + "\r\n" + HexDump(a, 100) +
                               "\r\n" + HexAddr(kRxContactRecords) + "\r\n" + HexDump(kRxContactRecords, 18) + "\r\n";
  EXPECT_EQ(ui_.Texts(), std::vector<std::string>{expected});
  EXPECT_EQ(Data.Contacts[0].Name[0], u'A');   // decoded before the failure
  EXPECT_EQ(Data.Contacts[1].Name[0], u'o');   // the failing one and later keep their values
  EXPECT_EQ(Data.Contacts[2].Name[0], u'o');
  EXPECT_EQ(Data.RX_Contacts[0].Valid, 0);
  // Nothing happens while the flag is false.
  ui_.Clear();
  // The decoder does nothing while the last result is a failure, so one damaged image gives one
  // message and not a series.
  RunDecoder(GetContactFromCommData);
  EXPECT_TRUE(ui_.messages.empty());
}

// The highest byte of 0x00FFFFFF is zero, so the count is accepted and then limited to the 500,000
// entries of the list. At 12 bytes a record these take 6,000,000 bytes and stay inside the area.
TEST_F(ContactCodec, HeaderCountBeyondTheListDecodesAtMostTheList) {
  Select(true, false);
  // A count of 16,777,215 over an all-zero area: 500,000 records of 12 bytes, ID 0.
  Image().u32le(kRxContactHeader, 0x00FFFFFF);
  RunDecoder(GetContactFromCommData);
  EXPECT_TRUE(LastDecode().ok());
  EXPECT_EQ(Data.RX_Contacts[0].Valid, 1);
  EXPECT_EQ(Data.RX_Contacts[499999].Valid, 1);
  EXPECT_EQ(Data.RX_Contacts[499999].Code, 0);
}

// 0x41 bytes are valid decimal digits, so the IDs decode and the end of the image is what stops
// the loop. The reported address is the first one behind bank 306: 0x5500000 + 307 * 0x40000 =
// 0xA1C0000.
TEST_F(ContactCodec, HeaderCountBeyondTheImageFailsWithoutReadingOutside) {
  Select(true, false);
  // Text bytes without end marks everywhere: every record takes 100 bytes, so the area holds
  // 307,000 of them and record 307,000 would lie beyond the image.
  std::memset(&CommData()[kRxContactRecords], 0x41, kCommDataSize - kRxContactRecords);
  // The count is set after the fill, so it stands whatever the fill covers.
  Image().u32le(kRxContactHeader, 400000);
  RunDecoder(GetContactFromCommData);
  EXPECT_FALSE(LastDecode().ok());
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text.rfind("GetContactFromCommData_Error:307000---\r\nA1C0000\r\n", 0), 0u)
      << ui_.messages[0].text.substr(0, 80);
  EXPECT_EQ(Data.RX_Contacts[306999].Valid, 1);
  EXPECT_EQ(Data.RX_Contacts[306999].Name[15], u'A');
}

// Here the record starts inside the area and fails in its last text, so the limit has to be
// checked per field and not just per record. That text starts at linear offset 30,699,995, which
// is bank 306, offset 99,995.
TEST_F(ContactCodec, TextRunningPastTheImageEndFails) {
  Select(true, false);
  // A 12-byte record of zero bytes, then text bytes without end marks: records of 100 bytes
  // from linear offset 12 on. Record 307,000 begins 88 bytes before the end of the area and
  // its last text (at +83) would need 100.
  std::memset(&CommData()[kRxContactRecords + 12], 0x41, kCommDataSize - kRxContactRecords - 12);
  Image().u32le(kRxContactHeader, 307001);
  RunDecoder(GetContactFromCommData);
  EXPECT_FALSE(LastDecode().ok());
  ASSERT_EQ(ui_.messages.size(), 1u);
  const uint32_t at = RxLinearToAddress(12 + 100ull * 306999 + 83);
  EXPECT_EQ(at, 0xA19869Bu);
  EXPECT_EQ(ui_.messages[0].text,
            "GetContactFromCommData_Error:307000---\r\n" + HexAddr(at) + "\r\n" + HexDump(at, 18) + "\r\n");
  EXPECT_EQ(Data.RX_Contacts[306999].Valid, 1);
  // A record becomes valid only once its last text has been read, so the broken one stays free
  // although its first fields lay inside the area.
  EXPECT_EQ(Data.RX_Contacts[307000].Valid, 0);
}

// ---- full size -----------------------------------------------------------------------------

class FullContactCodec : public ContactCodec {
 protected:
  TestSupport::IsolatedFolders folders_;
};

TEST_F(FullContactCodec, NewCodeplugGoldenBytes) {
  ModMain::InitModelIdentity();
  ModInitData::InitAllData();
  list_codec_test::ResetImage();
  Select(true, true);
  Encode();
  ASSERT_TRUE(LastEncode().ok());
  // Contact 1: group call "Contact 1" of Unknown with ID 1; no other contact, no database.
  EXPECT_EQ(Hex(kContactSlotTable, 8), "00 00 00 00 FF FF FF FF");
  EXPECT_EQ(Hex(kContactBitmap, 2), "FE FF");
  const uint32_t a = ContactRecordAddress(0);
  EXPECT_EQ(Hex(a, 1), "01");
  EXPECT_EQ(Hex(a + 1, 16), FieldHex("Contact 1", 16));
  EXPECT_EQ(Hex(a + 19, 15), FieldHex("Unknown", 15));
  EXPECT_EQ(Hex(a + 34, 6), "00 00 00 00 01 00");
  EXPECT_TRUE(list_codec_test::AllZero(a + 40, 60));
  // Group calls have type 1, so the key of ID 1 is 1 * 2 + 1 = 3.
  EXPECT_EQ(Hex(kContactKeyIndex, 16), "03 00 00 00 00 00 00 00 FF FF FF FF FF FF FF FF");
  EXPECT_EQ(Hex(kRxContactHeader, 8), "00 00 00 00 00 00 50 05");
  EXPECT_TRUE(list_codec_test::AllZero(kRxContactKeyIndex, 16));
}

TEST_F(FullContactCodec, EncodeThenDecodeGivesTheListsBack) {
  TestSupport::MakeFullCodeplug(Data, 5);
  list_codec_test::ResetImage();
  ModMain::WinMajorVer = 10;
  Select(true, true);
  Encode();
  ASSERT_TRUE(LastEncode().ok()) << (ui_.messages.empty() ? "" : ui_.messages[0].text);
  // ContactTotal counts the keys of both parts and OrderCodeCount those of the list, which come
  // first in Order_Code; the difference is the number of database records.
  EXPECT_EQ(ContactTotal - OrderCodeCount, 500000);
  EXPECT_LT(OrderCodeCount, 10000);   // some list keys are in the database
  // The expected copy goes on the heap because the codeplug is too large for a local variable.
  auto expected = std::make_unique<CodeplugData>();
  *expected = Data;
  const uint32_t end = Image().view().u32le(kRxContactHeader + 4);
  Notices notes;
  EXPECT_LE(GetContactAddr(end, kRxContactRecords, kRxBankSize, kRxBankUsed, notes), kRxAreaCapacity);

  // Both key indexes are sorted, and each database entry names a record with its key.
  for (uint32_t m = 0; m + 1 < static_cast<uint32_t>(OrderCodeCount); ++m)
    ASSERT_LE(Order_Code[m], Order_Code[m + 1]);
  uint32_t previous = 0;
  for (uint32_t d = 0; d < 500000; ++d) {
    const uint32_t key = Image().view().u32le(RxKeyIndexAddress(d));
    ASSERT_LE(previous, key) << d;
    previous = key;
    // The order is checked for all 500,000 entries, the link to a record for 101 of them. The key
    // is rebuilt from the record's raw bytes, so offset and key must belong together. Single bytes
    // are read directly at at + 1 to at + 4, which suits sampled records that do not cross a bank
    // end.
    if (d % 4999 == 0) {
      const uint32_t at = RxLinearToAddress(Image().view().u32le(RxKeyIndexAddress(d) + 4));
      const uint32_t bcd = (uint32_t{Image().view().u8(at + 1)} << 24) | (Image().view().u8(at + 2) << 16) |
                           (Image().view().u8(at + 3) << 8) | Image().view().u8(at + 4);
      EXPECT_EQ(key, bcd * 2 + Image().view().u8(at) % 2) << d;
    }
  }

  // Fields that the image restores are spoiled before decoding. ID is left alone in both lists,
  // and MyFriend in the contact list, since the decoder keeps those and the comparison would fail.
  for (auto& c : Data.Contacts) {
    c.Valid = 0;
    SetText(c.Name, "scrambled");
  }
  for (auto& c : Data.RX_Contacts) {
    c.Valid = 0;
    c.Code = -1;
    SetText(c.City, "scrambled");
  }
  RunDecoder(GetContactFromCommData);
  ASSERT_TRUE(LastDecode().ok());
  EXPECT_TRUE(Data.Contacts == expected->Contacts);
  EXPECT_TRUE(Data.RX_Contacts == expected->RX_Contacts);
  // The comparisons above only say that the lists differ; these loops name the first entry that
  // does and then stop, so one fault does not print thousands of lines.
  for (std::size_t i = 0; i < kContacts; ++i)
    if (!(Data.Contacts[i] == expected->Contacts[i])) {
      ADD_FAILURE() << "first difference at contact " << i << ": "
                    << Utf::ToU8(std::u16string_view(Data.Contacts[i].Name.raw())) << "|"
                    << Utf::ToU8(std::u16string_view(expected->Contacts[i].Name.raw()));
      break;
    }
  for (std::size_t i = 0; i < kRxContacts; ++i)
    if (!(Data.RX_Contacts[i] == expected->RX_Contacts[i])) {
      ADD_FAILURE() << "first difference at database entry " << i;
      break;
    }
}

}  // namespace
