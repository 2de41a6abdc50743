// The readers every sibling model shares: the packed contact over a block's bytes only, the
// packed blocks with their spare byte and friend marks, and the default setters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/sibling/sibling_readers.h"
#include "import/pxtw5x/pxtw5x_fixture.h"

namespace {

using namespace Pxtw5xTest;
using Sibling::SiblingContact;
using SiblingFixture::PackContact;
using SiblingFixture::PackedContact;
using SiblingFixture::Pxtw5xInput;

// Little-endian code 87 D6 12 is 0x12D687 = 1234567, then come the low 16 bits of the ID. Byte
// five, 0x10, holds the ID's top four bits in its low nibble, the call type in bits 4-5 and the
// ring in bits 6-7. The texts follow as 7-bit characters, lowest bit first, so "abc" packs to 61
// F1 18. Three characters and six terminators are 63 bits, hence 8 bytes after the 6 fixed ones.
TEST(SiblingPackedContact, TheWorkedExample) {
  const std::vector<uint8_t> bytes = {0x87, 0xD6, 0x12, 0x05, 0x00, 0x10, 0x61, 0xF1, 0x18, 0x00, 0x00, 0x00, 0x00, 0x00};
  SiblingContact c{};
  std::size_t p = 0;
  ASSERT_TRUE(Sibling::File_Get_Contact(bytes, p, c));
  EXPECT_EQ(p, 14u);
  EXPECT_EQ(c.Code, 1234567);
  EXPECT_EQ(c.ID, 5);
  EXPECT_EQ(c.Call_Type, 1);
  EXPECT_EQ(c.Ring, 0);
  // The decoder itself marks the record as used, while the friend mark belongs to a separate list
  // and stays 0 here.
  EXPECT_EQ(c.Valid, 1);
  EXPECT_EQ(c.MyFriend, 0);
  EXPECT_EQ(Clean(c.Name), "abc");
  EXPECT_EQ(c.Name[3], u'\0');   // the text's end, then blanks
  EXPECT_EQ(c.Name[4], u' ');
  EXPECT_EQ(Clean(c.City), "");
  EXPECT_EQ(Clean(c.Remarks), "");
  // The writer's packer gives the same bytes.
  EXPECT_EQ(PackContact({.code = 1234567, .id = 5, .callType = 1, .name = "abc"}), bytes);
}

TEST(SiblingPackedContact, WriterContactsDecodeToTheirFieldsAndEnds) {
  struct Case {
    PackedContact in;
    // Six fixed bytes plus the 7-bit texts rounded up to whole bytes: "AB" with six terminators is
    // 56 bits, so 6 + 7 = 13.
    std::size_t length;   // bytes the contact takes
    std::string name, city, callSign, remarks;
  };
  const std::string s16(16, 'n'), s15(15, 'c'), s8(8, 's');
  // In the last case the packer writes all 20 and 10 characters. The decoder must consume the
  // excess while keeping only 16 and 8, or the following texts and the end position would be
  // wrong.
  const std::vector<Case> cases = {
      {{.id = 1}, 12, "", "", "", ""},                                   // six terminators: 42 bits
      {{.id = 1, .name = "AB"}, 13, "AB", "", "", ""},                   // exactly 56 bits
      {{.id = 0xFFFFF, .callType = 3, .ring = 3, .name = s16, .city = s15, .callSign = s8, .prov = s16,
        .country = s16, .remarks = s16},
       6 + (7 * (16 * 4 + 15 + 8 + 6) + 7) / 8, s16, s15, s8, s16},     // every field at its width
      {{.code = 0xFFFFFF, .id = 0x10000, .name = std::string(20, 'x'), .callSign = "CALLSIGN12", .remarks = "r"},
       6 + (7 * (20 + 10 + 1 + 6) + 7) / 8, std::string(16, 'x'), "", "CALLSIGN", "r"},   // past the widths
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    std::vector<uint8_t> bytes = PackContact(t.in);
    ASSERT_EQ(bytes.size(), t.length);
    // Without a trailing byte, a decoder that simply ran to the end of its input would also pass
    // the position check.
    bytes.push_back(0xAB);   // something after it
    SiblingContact c{};
    std::size_t p = 0;
    ASSERT_TRUE(Sibling::File_Get_Contact(bytes, p, c));
    EXPECT_EQ(p, t.length);
    EXPECT_EQ(c.Code, static_cast<int32_t>(t.in.code & 0xFFFFFF));
    EXPECT_EQ(c.ID, static_cast<int32_t>(t.in.id & 0xFFFFF));
    EXPECT_EQ(c.Call_Type, t.in.callType);
    EXPECT_EQ(c.Ring, t.in.ring);
    EXPECT_EQ(Clean(c.Name), t.name);
    EXPECT_EQ(Clean(c.City), t.city);
    EXPECT_EQ(Clean(c.CallSign), t.callSign);
    EXPECT_EQ(Clean(c.Remarks), t.remarks);
    // Every cut of it does not fit, and leaves the position and the record as they were.
    for (std::size_t cut = 0; cut < t.length; ++cut) {
      SiblingContact before{};
      // A marker value, so that a decoder writing fields before it knows the contact fits is
      // caught.
      before.ID = 77;
      SiblingContact d = before;
      std::size_t q = 0;
      // The span ends at the cut although the vector holds the remaining bytes, so the decoder has
      // to go by the length it is given.
      EXPECT_FALSE(Sibling::File_Get_Contact(std::span<const uint8_t>(bytes.data(), cut), q, d)) << cut;
      EXPECT_EQ(q, 0u);
      EXPECT_EQ(d.ID, 77);
    }
  }
}

TEST(SiblingPackedContact, EveryIdNibbleBitAndTheFlagsOfByteFive) {
  // Bits 0 to 15 travel in bytes three and four, bits 16 to 19 in the low nibble of byte five.
  for (int bit = 0; bit < 20; ++bit) {
    const uint32_t id = 1u << bit;
    std::vector<uint8_t> bytes = PackContact({.id = id});
    SiblingContact c{};
    std::size_t p = 0;
    ASSERT_TRUE(Sibling::File_Get_Contact(bytes, p, c));
    EXPECT_EQ(c.ID, static_cast<int32_t>(id)) << bit;
  }
  // All 16 pairs share byte five with the ID's top bits. Call type 1 with ring 3, for instance,
  // gives 0xD0, and the ID must still read as 3.
  for (int callType = 0; callType < 4; ++callType)
    for (int ring = 0; ring < 4; ++ring) {
      std::vector<uint8_t> bytes = PackContact({.id = 3, .callType = callType, .ring = ring});
      SiblingContact c{};
      std::size_t p = 0;
      ASSERT_TRUE(Sibling::File_Get_Contact(bytes, p, c));
      EXPECT_EQ(c.Call_Type, callType);
      EXPECT_EQ(c.Ring, ring);
      EXPECT_EQ(c.ID, 3);
    }
}

// Blocks in a whole stream: filed under ID - 1, the last dropped without room for the spare
// byte, none in a block of size 1, friend marks.
TEST(SiblingPackedBlock, ContactsAreFiledByIdAndTheBlockKeepsItsSpareByte) {
  struct Case {
    const char* what;
    std::vector<PackedContact> contacts;
    int spare;
    // Empty means the whole stream is parsed with the size the writer works out; a value sends the
    // case to the block reader alone.
    std::optional<int64_t> size;
    std::vector<int> filed;     // slots in use afterwards
  };
  const std::vector<Case> cases = {
      {"two contacts", {{.code = 11, .id = 3}, {.code = 22, .id = 1000}}, 1, {}, {2, 999}},
      {"no spare byte: the last is dropped", {{.id = 3}, {.id = 4}}, 0, {}, {2}},
      {"two spare bytes", {{.id = 3}, {.id = 4}}, 2, {}, {2, 3}},
      {"size 1", {}, 1, {}, {}},
      {"size 1 with a contact after it", {{.id = 5}}, 0, 1, {}},
      {"size 0", {}, 0, {}, {}},
      {"the same ID twice", {{.code = 1, .id = 8}, {.code = 2, .id = 8}}, 1, {}, {7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pxtw5xInput in{.version = 1274};
    in.rxContacts.contacts = c.contacts;
    in.rxContacts.spare = c.spare;
    in.rxContacts.size = c.size;
    // These are slot indexes, not IDs: 2 marks the contact with ID 3. Slot 500 is free in each
    // case, so a mark does not depend on a stored contact.
    in.friends = {2, 500};
    if (c.size) {
      // A stated size shorter than the contacts: the block reader alone, over those bytes.
      Mod_PXTW5X_Load_File::AllocateRxContacts(1000);
      // The size is three bytes, low byte first, and the cases here fit in the first one.
      std::vector<uint8_t> raw = {static_cast<uint8_t>(*c.size), 0, 0};
      for (const auto& k : c.contacts) {
        auto one = PackContact(k);
        raw.insert(raw.end(), one.begin(), one.end());
      }
      Mod_FileVersionFun::StreamReader r(raw);
      Sibling::ReadPackedBlock(r, Mod_PXTW5X_Load_File::RX_Contacts(), "test");
      // The reader must stop at the stated end, 3 + 1 = 4, and not after the 12-byte contact that
      // follows, because the next section is read from there.
      EXPECT_EQ(r.Pos(), 3u + static_cast<std::size_t>(*c.size));
    } else {
      ASSERT_TRUE(Parse(in).ok);
    }
    const auto& rx = Mod_PXTW5X_Load_File::RX_Contacts();
    std::vector<int> filed;
    // Slots are collected in ascending order, so the expected lists must be sorted too.
    for (std::size_t i = 0; i < rx.size(); ++i)
      if (rx[i].Valid > 0) filed.push_back(static_cast<int>(i));
    EXPECT_EQ(filed, c.filed);
    // The hand-built bytes carry no friend list, so marks can be checked only after a full parse.
    if (!c.size) {
      EXPECT_EQ(rx[2].MyFriend, 1);
      EXPECT_EQ(rx[500].MyFriend, 1);
      EXPECT_EQ(rx[3].MyFriend, 0);
    }
  }
}

TEST(SiblingPackedBlock, TheLaterContactOfTheSameIdWinsAndFreeSlotsAreReset) {
  Pxtw5xInput in{.version = 1274};
  in.rxContacts.contacts = {{.code = 1, .id = 8, .name = "first"}, {.code = 2, .id = 8, .name = "second"}};
  ASSERT_TRUE(Parse(in).ok);
  const auto& rx = Mod_PXTW5X_Load_File::RX_Contacts();
  EXPECT_EQ(rx[7].Code, 2);
  EXPECT_EQ(Clean(rx[7].Name), "second");
  // Slot 6 is free, so its code and ID both fall back to the slot's number, 6 + 1 = 7.
  EXPECT_EQ(rx[6].Code, 7);
  EXPECT_EQ(rx[6].ID, 7);
  EXPECT_EQ(rx[6].Name[0], u'\0');
}

TEST(SiblingPackedBlock, FriendMarksFollowOnlyAfterV1235) {
  for (int v : {1235, 1236}) {
    SCOPED_TRACE(v);
    Pxtw5xInput in{.version = v};
    in.rxContacts.contacts = {{.id = 1}};
    in.friends = {0};
    Mod_PXTW5X_Load_File::AllocateRxContacts(1000);
    // With 1235 the result must be 0, which shows that the parse clears old marks even when it
    // reads no new ones.
    Mod_PXTW5X_Load_File::RX_Contacts()[0].MyFriend = 1;   // left by an earlier file
    ASSERT_TRUE(ParseBlock(SiblingFixture::Pxtw5xBlock(in), v).ok);
    EXPECT_EQ(Mod_PXTW5X_Load_File::RX_Contacts()[0].MyFriend, v > 1235 ? 1 : 0);
  }
}

TEST(SiblingDefaults, EachSetterFillsItsWholeTable) {
  std::array<Sibling::SiblingInfoCode, 16> codes{};
  // Entry 3 starts dirty, so a setter that skips used entries or leaves old tones behind fails.
  codes[3].ToneCount = 9;
  codes[3].Tones.Set(u"123");
  Sibling::Set5ToneDecodeDefault(codes);
  for (const auto& c : codes) {
    EXPECT_EQ(c.CodeType + c.UncodeAck + c.ToneCount, 0);
    EXPECT_EQ(c.Tones[0], u'\0');
    EXPECT_EQ(c.Tones[12], u' ');
    EXPECT_EQ(c.ToneShow[0], u'\0');
  }

  std::array<Sibling::SiblingOneKey, 18> keys{};
  keys[5].CallList = 99;
  Sibling::SetOneKeysDefault(keys);
  struct Key {
    int index, menuType;
  };
  // The points sit on both sides of a restart: index 12 gives 12 + 1 = 13, index 13 starts again
  // at 1, and index 17 gives 17 - 12 = 5.
  for (Key k : {Key{0, 1}, Key{12, 13}, Key{13, 1}, Key{17, 5}}) {
    EXPECT_EQ(keys[k.index].MenuType, k.menuType) << k.index;
  }
  for (const auto& k : keys) {
    EXPECT_EQ(k.Kind, 1);
    EXPECT_EQ(k.CallAttr, 1);
    EXPECT_EQ(k.CallList + k.CallKind + k.Content_ID, 0);
  }

  std::array<Sibling::SiblingEmgCode, 32> emg{};
  Sibling::SetEMG_CodesDefault(emg);
  for (const auto& e : emg) {
    EXPECT_EQ(e.Code_N, 65535);
    EXPECT_EQ(e.Code_E, 65535);
  }

  std::array<double, 250> freqs;
  // A non-zero fill makes sure the zeros checked below come from the setter.
  freqs.fill(1.5);
  Sibling::SetAutoRepFreqDefault(freqs);
  for (double f : freqs) EXPECT_EQ(f, 0.0);

  // A group whose entries are records with tone settings: only the frequency is reset.
  struct Entry {
    double freq;
    int16_t EnDcsCode, DeDcsCode, EnCtcSet, DeCtcSet, EnCdtSet, DeCdtSet;
  };
  std::array<Entry, 250> entries;
  entries.fill(Entry{2.5, 1, 2, 3, 4, 5, 6});
  // The member pointer picks the field to reset, so the same setter serves any record type with a
  // frequency. The span's fixed extent ties it to 250 entries.
  Sibling::SetAutoRepFreqDefault(std::span<Entry, 250>(entries), &Entry::freq);
  EXPECT_EQ(entries[249].freq, 0.0);
  EXPECT_EQ(entries[249].DeCdtSet, 6);
  EXPECT_EQ(entries[0].EnDcsCode, 1);
}

// Accepted is a "V" followed by four digits, leading zeros allowed. A letter among the digits,
// another prefix or a missing digit gives -1.
TEST(SiblingDefaults, DataVersionNumbers) {
  EXPECT_EQ(Sibling::DataVersionOf("V1274"), 1274);
  EXPECT_EQ(Sibling::DataVersionOf("V0001"), 1);
  EXPECT_EQ(Sibling::DataVersionOf("V12a4"), -1);
  EXPECT_EQ(Sibling::DataVersionOf("X1274"), -1);
  EXPECT_EQ(Sibling::DataVersionOf("V127"), -1);
}

}  // namespace
