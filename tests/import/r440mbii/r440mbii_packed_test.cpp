// The packed contacts of the second variant and the TW500: the decoding, the block-length
// rule, a block of length 1, the contact crossing its block's end, the friend marks and the
// last index kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/r440mbii/r440mbii_fixture.h"

namespace {

using namespace R440mbiiTest;
using SiblingFixture::PackContact;
using SiblingFixture::PackedContact;
using SiblingFixture::R440mbiiInput;

TEST(R440mbiiPacked, TheExampleBytesDecode) {
  R440mbiiInput in{.version = 1034};
  // Code 12,345, ID 1, call type 1, ring 0, then six empty texts (42 zero bits).
  in.rxContacts.raw = {0x39, 0x30, 0x00, 0x01, 0x00, 0x10, 0, 0, 0, 0, 0, 0};
  ASSERT_TRUE(Parse(in).ok);
  const SiblingContact& c = Rx(false)[0];
  EXPECT_EQ(c.Valid, 1);
  EXPECT_EQ(c.Code, 12345);
  EXPECT_EQ(c.ID, 1);
  EXPECT_EQ(c.Call_Type, 1);
  EXPECT_EQ(c.Ring, 0);
  EXPECT_EQ(Clean(c.Name), "");
  EXPECT_EQ(Group(false).RxContactLastIndex, 0);
}

TEST(R440mbiiPacked, FieldsAndTextsOfBothBlocks) {
  for (bool tw : {false, true}) {
    SCOPED_TRACE(tw);
    R440mbiiInput in{.version = tw ? 1028 : 1035, .tw500 = tw};
    in.values["ContactCompressionFlag"] = int64_t{1};
    in.contacts.contacts = {{.code = 16777215, .id = 10000, .callType = 3, .ring = 3, .name = std::string(16, 'n'),
                             .city = "city", .callSign = "CALLSIGN", .prov = "p", .country = "", .remarks = "r"}};
    in.rxContacts.contacts = {{.code = 7, .id = 900, .name = "db"}, {.code = 8, .id = 3, .country = "X"}};
    ASSERT_TRUE(Parse(in).ok);
    const R440MBIIData& d = Group(tw);
    EXPECT_EQ(d.ContactCompressionFlag, 1);
    const SiblingContact& c = d.Contacts[9999];
    EXPECT_EQ(c.Valid, 1);
    EXPECT_EQ(c.Code, 16777215);
    EXPECT_EQ(c.Call_Type, 3);
    EXPECT_EQ(c.Ring, 3);
    EXPECT_EQ(Clean(c.Name), std::string(16, 'n'));
    EXPECT_EQ(Clean(c.City), "city");
    EXPECT_EQ(Clean(c.CallSign), "CALLSIGN");
    EXPECT_EQ(Clean(c.Remarks), "r");
    EXPECT_EQ(d.Contacts[0].Valid, 0);   // the reset: free, numbered, the code the number
    EXPECT_EQ(d.Contacts[0].ID, 1);
    EXPECT_EQ(d.Contacts[0].Code, 1);
    EXPECT_EQ(Rx(tw)[899].Code, 7);
    EXPECT_EQ(Clean(Rx(tw)[899].Name), "db");
    EXPECT_EQ(Clean(Rx(tw)[2].Country), "X");
    EXPECT_EQ(Rx(tw)[4].Code, 5);
    // The second variant keeps the slot of the last contact filed; the TW500 does not.
    EXPECT_EQ(d.RxContactLastIndex, tw ? 0 : 2);
  }
}

TEST(R440mbiiPacked, TheBlockLengthCountsOneByteMoreThanItsContacts) {
  // Three contacts of 33, 33 and 32 bytes: the third ends at block byte 97. A length of 99
  // keeps all three; with 98 the third would need the block's last byte and is dropped.
  const std::vector<PackedContact> three = {
      {.code = 1, .id = 1, .name = std::string(16, 'a'), .city = std::string(8, 'b')},
      {.code = 2, .id = 2, .name = std::string(16, 'c'), .city = std::string(8, 'd')},
      {.code = 3, .id = 3, .name = std::string(16, 'e'), .city = std::string(7, 'f')},
  };
  ASSERT_EQ(PackContact(three[0]).size() + PackContact(three[1]).size() + PackContact(three[2]).size(), 98u);
  for (int length : {99, 98}) {
    SCOPED_TRACE(length);
    R440mbiiInput in{.version = 1035};
    in.rxContacts.contacts = three;
    in.rxContacts.spare = length - 98;
    in.friends = {1};
    const Parsed p = Parse(in);
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(Rx(false)[1].Valid, 1);
    EXPECT_EQ(Rx(false)[1].MyFriend, 1);   // the stream goes on right after the block
    EXPECT_EQ(Rx(false)[2].Valid, length == 99 ? 1 : 0);
    EXPECT_EQ(Clean(Rx(false)[2].City), length == 99 ? std::string(7, 'f') : "");
    EXPECT_EQ(Group(false).RxContactLastIndex, length == 99 ? 2 : 1);
    EXPECT_EQ(Group(false).ContactCompressLen, length);
  }
}

TEST(R440mbiiPacked, ABlockOfLengthOneHoldsNoContact) {
  for (bool packedList : {false, true}) {
    R440mbiiInput in{.version = 1035};
    in.values["ContactCompressionFlag"] = int64_t{packedList ? 1 : 0};
    in.contacts.contacts = {{.id = 42}};
    in.rxContacts.raw = {};
    in.friends = {0};
    const std::vector<uint8_t> block = SiblingFixture::R440mbiiBlock(in);
    ASSERT_TRUE(ParseBlock(block, 1035, false).ok);
    const R440MBIIData& d = Group(false);
    for (const SiblingContact& c : Rx(false)) ASSERT_EQ(c.Valid, 0);
    EXPECT_EQ(Rx(false)[0].MyFriend, 1);   // the friend count follows one byte after the length
    // After an empty database the last index is the packed list's, 0 when neither stored any.
    EXPECT_EQ(d.RxContactLastIndex, packedList ? 41 : 0);
  }
}

TEST(R440mbiiPacked, AContactCrossingItsBlocksEndIsDroppedWithoutReadingPastIt) {
  // The second contact's texts run on past the block: the bytes after it (the friend marks)
  // are not read as its texts, the contact is dropped, and the stream goes on after the block.
  R440mbiiInput in{.version = 1034};
  in.rxContacts.contacts = {{.code = 1, .id = 1, .name = "one"}};
  in.rxContacts.raw = {0x02, 0x00, 0x00, 0x02, 0x00, 0x00, 0xFF, 0xFF};   // ID 2, texts without end
  in.rxContacts.spare = 1;
  in.friends = {0, 1};
  const Parsed p = Parse(in);
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(Rx(false)[0].Valid, 1);
  EXPECT_EQ(Rx(false)[1].Valid, 0);
  EXPECT_EQ(Rx(false)[0].MyFriend, 1);
  EXPECT_EQ(Rx(false)[1].MyFriend, 1);
  EXPECT_EQ(Group(false).RxContactLastIndex, 0);
}

TEST(R440mbiiPacked, TheDatabaseBlockOfEachSizeWidthWithItsFriendMarks) {
  struct Case {
    bool tw;
    int v;
    std::size_t sizeBytes;
  };
  for (const Case& c : {Case{false, 1034, 3}, Case{false, 1035, 4}, Case{true, 1028, 3}}) {
    SCOPED_TRACE(c.v);
    R440mbiiInput in{.version = c.v, .tw500 = c.tw};
    in.rxContacts.contacts = {{.id = 5, .name = "five"}};
    in.friends = {4, 4};
    ASSERT_TRUE(Parse(in).ok);
    EXPECT_EQ(Clean(Rx(c.tw)[4].Name), "five");
    EXPECT_EQ(Rx(c.tw)[4].MyFriend, 1);
    EXPECT_EQ(Rx(c.tw)[3].MyFriend, 0);
  }
}

}  // namespace
