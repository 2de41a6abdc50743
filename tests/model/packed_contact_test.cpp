// The packed contact stream of codeplug files: golden bytes, the 7-bit text stream, short and
// bad streams, refusal of records that cannot be packed, and full-size round trips.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/codeplug.h"
#include "model/conversions.h"
#include "model/packed_contact.h"
#include "model/storable_text.h"
#include "platform/bytes.h"
#include "platform/ui_show.h"
#include "support/scripted_ui.h"
#include "support/full_codeplug.h"

namespace {

using namespace Mod_Contact_Compression;

// Shows n bytes of the shared contact buffer as capital hex pairs with one blank between them. The
// caller must keep from + n within the buffer.
std::string BufHex(std::size_t from, std::size_t n) {
  static const char* d = "0123456789ABCDEF";
  std::string s;
  for (std::size_t i = 0; i < n; ++i) {
    const uint8_t b = ContactCompressData()[from + i];
    if (i) s += ' ';
    s += d[b >> 4];
    s += d[b & 15];
  }
  return s;
}

// Builds a contact in use from the four numbers and the name. The other texts are emptied and so
// pack to their end character alone, which makes a contact with an empty name the smallest record,
// 12 bytes.
Contact Make(int32_t id, int32_t code, int16_t callType, int16_t ring, const char* name) {
  Contact c{};
  c.ID = id;
  c.Valid = 1;
  c.Code = code;
  c.Call_Type = callType;
  c.Ring = ring;
  c.Name.Set(std::string_view(name));
  c.City.ClearNul();
  c.CallSign.ClearNul();
  c.Prov.ClearNul();
  c.Country.ClearNul();
  c.Remarks.ClearNul();
  return c;
}

// Drops the fill at the end of a field. The stream carries a text's characters and its end
// character but not its padding, so texts can be compared only in this form; a blank typed at the
// end goes too.
template <std::size_t N>
std::u16string Cleaned(const FixedText<N>& f) {
  return std::u16string(ModShowFreFun::RTrimNulView(f.raw()));
}

// What survives the stream: everything but Valid (1), MyFriend (0) and the reserved texts
// (empty); texts cleaned.
void ExpectSameStored(const Contact& got, const Contact& want, std::size_t i) {
  EXPECT_EQ(got.Valid, 1) << i;
  EXPECT_EQ(got.ID, want.ID & 0xFFFFF) << i;
  EXPECT_EQ(got.Code, want.Code & 0xFFFFFF) << i;
  EXPECT_EQ(got.Call_Type, want.Call_Type) << i;
  EXPECT_EQ(got.Ring, want.Ring) << i;
  EXPECT_EQ(got.MyFriend, 0) << i;
  EXPECT_EQ(Cleaned(got.Name), Cleaned(want.Name)) << i;
  EXPECT_EQ(Cleaned(got.City), Cleaned(want.City)) << i;
  EXPECT_EQ(Cleaned(got.CallSign), Cleaned(want.CallSign)) << i;
  EXPECT_EQ(Cleaned(got.Prov), Cleaned(want.Prov)) << i;
  EXPECT_EQ(Cleaned(got.Country), Cleaned(want.Country)) << i;
  EXPECT_EQ(Cleaned(got.Remarks), Cleaned(want.Remarks)) << i;
  EXPECT_EQ(got.Reserved_Name, FixedText<2>{}) << i;
}

// Gives each test emptied file data and a buffer that does not start as zeros, so a byte the
// packer fails to write shows. Some tests call SetUp again between cases; it empties neither ui_
// nor notes_, so those loops clear ui_ themselves. TearDown demands an empty notes_.
class PackedContacts : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearCodeplugData(FileData);
    std::memset(ContactCompressData().data(), 0xEE, 4096);   // stale bytes of an earlier stream
    ContactCompressLen = 0;
  }
  // A record that packs hands nothing back.
  void TearDown() override { EXPECT_TRUE(notes_.empty()); }
  UI::ScriptedUI ui_;
  Notices notes_;
};

// The Code comes first, low byte first: 1234567 is 0x12D687, giving 87 D6 12. Three bytes hold ID
// 1, call type and ring. The texts follow at seven bits a character: 'A' is 0x41 and 'B', 0x42,
// starts at bit 7, giving 41 21. Two letters and six end characters are 56 bits or 7 bytes, and 6
// + 7 = 13.
TEST_F(PackedContacts, OneRecordGoldenBytes) {
  int32_t pos = 0;
  ASSERT_TRUE(SetContacts_Compression(pos, Make(1, 1234567, 0, 0, "AB"), notes_));
  EXPECT_EQ(pos, 13);
  EXPECT_EQ(BufHex(0, 13), "87 D6 12 01 00 00 41 21 00 00 00 00 00");

  FileData.Contacts[0] = Make(1, 1234567, 0, 0, "AB");
  const PackResult r = SetCompressionByContacts();
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.packed, 1);
  // The length counts one zero byte that the list packer puts after the last record, so the 13
  // bytes of the record become 14.
  EXPECT_EQ(ContactCompressLen, 14);
  EXPECT_EQ(BufHex(0, 14), "87 D6 12 01 00 00 41 21 00 00 00 00 00 00");
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(PackedContacts, HeaderOfLargeValues) {
  int32_t pos = 0;
  ASSERT_TRUE(SetContacts_Compression(pos, Make(700000, 16777215, 1, 2, ""), notes_));
  // ID 700000 is 0xAAE60: 60 and AE are its low 16 bits, and the lower half of the last byte, A,
  // its top four. The upper half, 9, is 8 + 1: ring 2 in the upper two bits, call type 1 below it.
  EXPECT_EQ(BufHex(0, 6), "FF FF FF 60 AE 9A");
  EXPECT_EQ(pos, 12);
  // An ID above 20 bits keeps its low 20 (a Code above 24 bits cannot be packed: see
  // ContactThatCannotBePackedFailsTheWholeSave).
  pos = 0;
  ASSERT_TRUE(SetContacts_Compression(pos, Make(0x1ABCDE, 0x345678, 0, 0, ""), notes_));
  EXPECT_EQ(BufHex(0, 6), "78 56 34 DE BC 0A");
}

TEST_F(PackedContacts, EmptyListAndRecordSizes) {
  PackResult r = SetCompressionByContacts();
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(ContactCompressLen, 1);
  EXPECT_EQ(ContactCompressData()[0], 0);   // no stale byte goes into the file

  Contact full = Make(1, 5, 0, 0, "NNNNNNNNNNNNNNNN");
  full.City.Set(std::string_view("CCCCCCCCCCCCCCC"));
  full.CallSign.Set(std::string_view("SSSSSSSS"));
  full.Prov.Set(std::string_view("PPPPPPPPPPPPPPPP"));
  full.Country.Set(std::string_view("OOOOOOOOOOOOOOOO"));
  full.Remarks.Set(std::string_view("RRRRRRRRRRRRRRRR"));
  int32_t pos = 0;
  ASSERT_TRUE(SetContacts_Compression(pos, full, notes_));
  // The six texts have 87 characters, and with six end characters that is 93 x 7 = 651 bits,
  // rounded up to 82 bytes; the header adds 6. An empty contact has the end characters alone, 42
  // bits or 6 bytes, so 12.
  EXPECT_EQ(pos, 88);
  pos = 0;
  ASSERT_TRUE(SetContacts_Compression(pos, Make(1, 5, 0, 0, ""), notes_));
  EXPECT_EQ(pos, 12);
}

TEST_F(PackedContacts, CharactersOutsideSevenBitsBecomeQuestionMarksAndAreNamed) {
  // Code 127 is one the reader gives back, so it is stored as itself; a "?" typed stays one
  // and is no change.
  FileData.Contacts[0] = Make(1, 5, 0, 0, "");
  FileData.Contacts[0].Name.Set(std::u16string_view(u"Jos\u00e9 \u674e\u007f\U0001F600!"));
  FileData.Contacts[2] = Make(3, 6, 0, 0, "Who?");
  FileData.Contacts[2].Remarks.Set(std::u16string_view(u"\u0414\u0430 \u007f"));
  // The packer is not given this object; it gathers the changes because it exists while the
  // packing runs, so it must be declared before the call.
  StorableText::ChangedTexts changed;
  ASSERT_TRUE(SetCompressionByContacts().ok);
  // The two records take 20 and 19 bytes, so 100 lies beyond the data and the count of 2 ends the
  // reading. Free entry 1 took no room in the stream, so the third contact comes back as the
  // second, yet the change list names it Contact 3.
  ContactCompressLen = 100;
  ASSERT_EQ(GetContactsFromCompression(2).status, UnpackStatus::Ok);
  EXPECT_EQ(Cleaned(FileData.Contacts[0].Name), u"Jos? ?\u007f?!");
  EXPECT_EQ(Cleaned(FileData.Contacts[1].Name), u"Who?");
  EXPECT_EQ(Cleaned(FileData.Contacts[1].Remarks), u"?? \u007f");
  ASSERT_EQ(changed.Count(), 2u);
  EXPECT_EQ(changed.Described()[0], "Contact 1: Name: \"Jos\u00e9 \u674e\u007f\U0001F600!\" -> \"Jos? ?\u007f?!\"");
  EXPECT_EQ(changed.Described()[1], "Contact 3: Remarks: \"\u0414\u0430 \u007f\" -> \"?? \u007f\"");
}

TEST_F(PackedContacts, EveryCodeTheReaderGivesBackIsStoredAsItself) {
  std::u16string all;
  for (char16_t c = 1; c <= 127; ++c) all.push_back(c);
  StorableText::ChangedTexts changed;
  // 127 codes at 16 to a name fill eight contacts, the last with 15. Code 0 is left out because it
  // ends a text. Code 32, the blank, falls at the end of the second name, where cleaning drops it
  // on both sides.
  for (std::size_t k = 0; k < all.size(); k += 16) {
    FileData.Contacts[k / 16] = Make(static_cast<int32_t>(k / 16 + 1), 5, 0, 0, "");
    FileData.Contacts[k / 16].Name.Set(std::u16string_view(all).substr(k, 16));
  }
  const std::vector<Contact> before(FileData.Contacts.begin(), FileData.Contacts.begin() + 8);
  ASSERT_TRUE(SetCompressionByContacts().ok);
  ASSERT_EQ(GetContactsFromCompression(8).status, UnpackStatus::Ok);
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(Cleaned(FileData.Contacts[i].Name), Cleaned(before[i].Name)) << i;
  EXPECT_EQ(changed.Count(), 0u);
}

TEST_F(PackedContacts, TextStreamAtEveryBitOffset) {
  std::mt19937 rng(3);
  for (int round = 0; round < 200; ++round) {
    std::memset(ContactCompressData().data(), 0, 256);
    std::vector<std::u16string> texts;
    int32_t pos = 0;
    int bit = 0;
    // The limit is drawn again on each pass, so a round has one to eight texts. A text of n
    // characters moves the stream on by 7(n + 1) bits, which is what shifts the starts over the
    // bit positions of a byte. At most 8 x 17 characters, 119 bytes, are written.
    for (int t = 0; t < 1 + static_cast<int>(rng() % 8); ++t) {
      std::u16string s;
      for (std::size_t k = rng() % 17; k > 0; --k) s.push_back(static_cast<char16_t>('!' + rng() % 94));
      texts.push_back(s);
      SetStr_Compression(pos, bit, s);
    }
    const int32_t endPos = pos;
    const int endBit = bit;
    pos = 0;
    bit = 0;
    for (const std::u16string& s : texts) {
      std::u16string want = s;
      want.push_back(u'\0');
      // The reader hands back the end character as part of the text, so an empty text comes back
      // as a single zero character.
      ASSERT_EQ(GetStr_Compression(pos, bit), want);
    }
    EXPECT_EQ(pos, endPos);
    EXPECT_EQ(bit, endBit);
  }
}

TEST_F(PackedContacts, ListPackingEqualsRecordByRecordPacking) {
  std::mt19937 rng(9);
  auto alphabet = [&](std::size_t n) {
    std::string s;
    for (std::size_t k = 0; k < n; ++k) s.push_back(static_cast<char>('0' + rng() % 75));
    if (!s.empty() && s.back() == ' ') s.back() = 'x';
    return s;
  };
  for (std::size_t i = 0; i < 2000; ++i) {
    Contact& c = FileData.Contacts[i];
    // any code the packed form holds (a larger one cannot be packed)
    c = Make(static_cast<int32_t>(i + 1), static_cast<int32_t>(rng() % 0x1000000), static_cast<int16_t>(rng() % 3),
             static_cast<int16_t>(rng() % 4), alphabet(rng() % 17).c_str());
    c.Valid = rng() % 4 ? 1 : 0;
    c.City.Set(std::string_view(alphabet(rng() % 16)));
    c.CallSign.Set(std::string_view(alphabet(rng() % 9)));
    c.Remarks.Set(std::string_view(alphabet(rng() % 17)));
  }
  ASSERT_TRUE(SetCompressionByContacts().ok);
  const int32_t len = ContactCompressLen;
  // Both packers write to the same buffer, so the list's result is copied away before the records
  // are packed one at a time over it.
  std::vector<uint8_t> fast(ContactCompressData().begin(), ContactCompressData().begin() + len);
  int32_t pos = 0;
  for (std::size_t i = 0; i < 2000; ++i) {
    if (FileData.Contacts[i].Valid > 0) {
      ASSERT_TRUE(SetContacts_Compression(pos, FileData.Contacts[i], notes_));
    }
  }
  ASSERT_EQ(pos + 1, len);
  // The record packer writes no closing byte; the last byte compared is the zero the list packing
  // left in the buffer, which the second run does not reach.
  ASSERT_EQ(0, std::memcmp(fast.data(), ContactCompressData().data(), static_cast<std::size_t>(len)));
}

// A large database, checked and packed in one walk: the records byte for byte those of the
// one-record packer, one after the other; the first entry that cannot be packed named, with
// nothing counted as packed; the changed texts named in entry order.
TEST_F(PackedContacts, LargeDatabasePacksAsTheRecordPackerDoes) {
  constexpr std::size_t kEntries = 160000;
  std::mt19937 rng(17);
  const std::u16string pool = u"abcXYZ 019-?.";   // blanks inside and at the ends of texts
  auto text = [&](std::size_t n) {
    std::u16string s;
    for (std::size_t k = 0; k < n; ++k) s.push_back(pool[rng() % pool.size()]);
    return s;
  };
  for (std::size_t i = 0; i < kEntries; ++i) {
    Contact c = Make(static_cast<int32_t>(i + 1), static_cast<int32_t>(rng() % 0x1000000),
                     static_cast<int16_t>(rng() % 3), static_cast<int16_t>(rng() % 4), "");
    c.Valid = rng() % 5 ? 1 : 0;
    c.Name.Set(std::u16string_view(text(rng() % 17)));
    c.City.Set(std::u16string_view(text(rng() % 16)));
    c.CallSign.Set(std::u16string_view(text(rng() % 9)));
    c.Prov.Set(std::u16string_view(text(rng() % 17)));
    c.Country.Set(std::u16string_view(text(rng() % 17)));
    c.Remarks.Set(std::u16string_view(text(rng() % 17)));
    FileData.RX_Contacts[i] = c;
  }
  // Texts the packed form changes, far apart.
  for (std::size_t i : {100u, 70000u, 150000u}) {
    FileData.RX_Contacts[i].Valid = 1;
    FileData.RX_Contacts[i].City.Set(std::u16string_view(u"Zürich"));
  }
  {
    StorableText::ChangedTexts changed;
    ASSERT_TRUE(SetCompressionByRxContacts().ok);
    ASSERT_EQ(changed.Count(), 3u);
    EXPECT_EQ(changed.Described()[0].rfind("Digital contact database entry 101: City: ", 0), 0u) << changed.Described()[0];
    EXPECT_EQ(changed.Described()[1].rfind("Digital contact database entry 70001: City: ", 0), 0u);
    EXPECT_EQ(changed.Described()[2].rfind("Digital contact database entry 150001: City: ", 0), 0u);
  }
  const int32_t len = ContactCompressLen;
  const std::vector<uint8_t> shared(ContactCompressData().begin(), ContactCompressData().begin() + len);
  int32_t pos = 0;
  for (std::size_t i = 0; i < kEntries; ++i) {
    if (FileData.RX_Contacts[i].Valid > 0) {
      ASSERT_TRUE(SetContacts_Compression(pos, FileData.RX_Contacts[i], notes_)) << i;
    }
  }
  ContactCompressData()[static_cast<std::size_t>(pos)] = 0;
  ASSERT_EQ(pos + 1, len);
  ASSERT_EQ(0, std::memcmp(shared.data(), ContactCompressData().data(), static_cast<std::size_t>(len)));

  // Refused near the end and in the middle (a free entry is not looked at): the middle one is
  // named, and nothing counts as packed.
  FileData.RX_Contacts[20].Valid = 0;
  FileData.RX_Contacts[20].Ring = 9;
  for (std::size_t i : {140000u, 90000u}) {
    FileData.RX_Contacts[i].Valid = 1;
    FileData.RX_Contacts[i].Ring = 4;
  }
  // Index 140000 was spoilt first, yet 90000 is the one reported: the entry number decides, not
  // the order of the changes. Free entry 20 with its ring of 9 would come before both if free
  // entries were checked.
  const PackResult r = SetCompressionByRxContacts();
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.entry, 90000);
  EXPECT_EQ(r.packed, 0);
  EXPECT_EQ(ContactCompressLen, 0);
  EXPECT_NE(r.message.find("Digital contact database entry 90001 cannot be saved"), std::string::npos) << r.message;
}

TEST_F(PackedContacts, ShortStreamFreesTheMissingEntriesAndWarnsOnce) {
  for (int count : {3, 5}) {
    SetUp();
    FileData.Contacts[0] = Make(1, 10, 0, 0, "A");
    FileData.Contacts[1] = Make(2, 20, 0, 0, "B");
    // Each record is 6 + 7 bytes, so the length is 27. A third record would start at byte 26,
    // where just the closing byte is left, and the reader stops with two entries unpacked.
    ASSERT_TRUE(SetCompressionByContacts().ok);
    for (int i = 0; i < 6; ++i) FileData.Contacts[i] = Make(50 + i, 99, 1, 1, "old");
    const UnpackResult r = GetContactsFromCompression(count);
    EXPECT_TRUE(ui_.messages.empty());   // handed back for the file layer to show
    UI::Show(r.notes);
    EXPECT_EQ(r.status, UnpackStatus::ShortStream);
    EXPECT_EQ(r.unpacked, 2);
    EXPECT_EQ(FileData.Contacts[0].Code, 10);
    EXPECT_EQ(FileData.Contacts[1].Code, 20);
    for (int i = 2; i < count; ++i) EXPECT_EQ(FileData.Contacts[i].Valid, 0) << i;
    EXPECT_EQ(FileData.Contacts[count].Valid, 1);   // beyond the count: untouched
    EXPECT_EQ(FileData.Contacts[count].ID, 50 + count);
    EXPECT_EQ(ui_.Texts(), std::vector<std::string>{"Open file RX_Contact Error!"});
    ui_.Clear();
  }
}

// The reader fills entries without gaps, so contacts from places 0, 5 and 9 land in 0, 1 and 2;
// the ID, carried in the stream, still tells where each one stood.
TEST_F(PackedContacts, EntriesFillFromTheStartKeepingTheirIds) {
  FileData.Contacts[0] = Make(1, 10, 0, 0, "A");
  FileData.Contacts[5] = Make(6, 60, 1, 1, "F");
  FileData.Contacts[9] = Make(10, 90, 2, 3, "J");
  ASSERT_TRUE(SetCompressionByContacts().ok);
  auto saved = std::make_unique<CodeplugData>();
  *saved = FileData;
  ClearCodeplugData(FileData);
  ASSERT_EQ(GetContactsFromCompression(3).status, UnpackStatus::Ok);
  ExpectSameStored(FileData.Contacts[0], saved->Contacts[0], 0);
  ExpectSameStored(FileData.Contacts[1], saved->Contacts[5], 1);
  ExpectSameStored(FileData.Contacts[2], saved->Contacts[9], 2);
  EXPECT_EQ(FileData.Contacts[1].ID, 6);
  EXPECT_EQ(FileData.Contacts[3].Valid, 0);
}

TEST_F(PackedContacts, ContactThatCannotBePackedFailsTheWholeSave) {
  // In the reasons, "ID" means the Code field and "record number" the ID field. The entries are
  // made with call type 0 and ring 3, which is why the call type case reports ring 3.
  struct Case {
    const char* what;
    void (*spoil)(Contact&);
    const char* reason;
  } cases[] = {
      {"negative Code", [](Contact& c) { c.Code = -1; }, "its ID is negative (-1)"},
      // The header's 24 bits would give it back as another code (0 here).
      {"Code beyond 24 bits", [](Contact& c) { c.Code = 0x1000000; },
       "its ID is beyond the 24 bits the packed form holds (16777216)"},
      {"Code at the model's top", [](Contact& c) { c.Code = 99999999; },
       "its ID is beyond the 24 bits the packed form holds (99999999)"},
      {"negative ID", [](Contact& c) { c.ID = -3; }, "its record number is negative"},
      {"ring 4", [](Contact& c) { c.Ring = 4; }, "its call type and ring setting are out of range (call type 0, ring 4)"},
      {"call type 16", [](Contact& c) { c.Call_Type = 16; },
       "its call type and ring setting are out of range (call type 16, ring 3)"},
  };
  for (const Case& k : cases) {
    SetUp();
    for (int i = 0; i < 5; ++i) FileData.RX_Contacts[i] = Make(i + 1, 100 + i, 0, 3, "ok");
    k.spoil(FileData.RX_Contacts[3]);
    const PackResult r = SetCompressionByRxContacts();
    EXPECT_FALSE(r.ok) << k.what;
    EXPECT_EQ(r.entry, 3) << k.what;
    EXPECT_EQ(r.packed, 0) << k.what;
    EXPECT_EQ(ContactCompressLen, 0) << k.what;
    EXPECT_NE(r.message.find(std::string("Digital contact database entry 4 cannot be saved: ") + k.reason),
              std::string::npos)
        << r.message;
    EXPECT_TRUE(ui_.messages.empty()) << k.what;   // the file layer shows it
    // The single-record packer reports and leaves the record out.
    int32_t pos = 7;
    // A Notices of its own, since notes_ must stay empty for TearDown. The position starts at 7 to
    // show that a refused record does not move it.
    Notices notes;
    EXPECT_FALSE(SetContacts_Compression(pos, FileData.RX_Contacts[3], notes));
    EXPECT_EQ(pos, 7);
    EXPECT_TRUE(ui_.messages.empty()) << k.what;   // handed back, not shown
    UI::Show(notes);
    EXPECT_EQ(ui_.Texts(), std::vector<std::string>{"SetContacts_Compression_Error"});
    ui_.Clear();
  }
  // A free entry is not checked.
  SetUp();
  FileData.RX_Contacts[0] = Make(1, -5, 0, 0, "free");
  FileData.RX_Contacts[0].Valid = 0;
  EXPECT_TRUE(SetCompressionByRxContacts().ok);
}

TEST_F(PackedContacts, BadFilesStopUnpacking) {
  // A length of 100 is acceptable, so the first three refusals come from the counts: the lists
  // hold 10000 and 500000 entries, and each count is one too many or negative.
  ContactCompressLen = 100;
  EXPECT_EQ(GetContactsFromCompression(10001).status, UnpackStatus::BadFile);
  EXPECT_EQ(GetRxContactsFromCompression(500001).status, UnpackStatus::BadFile);
  EXPECT_EQ(GetRxContactsFromCompression(-1).status, UnpackStatus::BadFile);
  ContactCompressLen = static_cast<int32_t>(kContactCompressSize) + 1;
  EXPECT_EQ(GetContactsFromCompression(1).status, UnpackStatus::BadFile);
  // A text without its end character before the end of the buffer.
  std::span<uint8_t> buf = ContactCompressData();
  // With every bit set each 7-bit character reads as 127, so no end character turns up and the
  // text runs to the end of the buffer.
  std::memset(buf.data(), 0xFF, buf.size());
  ContactCompressLen = static_cast<int32_t>(kContactCompressSize);
  FileData.Contacts[0].ID = 77;
  const UnpackResult r = GetContactsFromCompression(1);
  EXPECT_EQ(r.status, UnpackStatus::BadFile);
  EXPECT_FALSE(r.message.empty());
  EXPECT_TRUE(ui_.messages.empty());
  // Ten bytes from the end the 6-byte header fits and the text runs out; three from the end the
  // header itself does not fit. The record reader throws, where the list reader returns BadFile
  // and a message.
  int32_t pos = static_cast<int32_t>(kContactCompressSize) - 10;
  EXPECT_THROW(GetContacts_Compression(pos), ByteRangeError);
  pos = static_cast<int32_t>(kContactCompressSize) - 3;
  EXPECT_THROW(GetContacts_Compression(pos), ByteRangeError);
  // The buffer is shared by the tests and SetUp overwrites only its first 4096 bytes, so the set
  // bits must be cleared here.
  std::memset(buf.data(), 0, buf.size());
}

// Out of range the function still answers 1, the same as for 0, so the notice is the one sign that
// the argument was bad.
TEST(PackedContactBits, Get2Deep) {
  UI::ScriptedUI ui;
  Notices notes;
  for (int n = 0; n <= 7; ++n) EXPECT_EQ(Get_2Deep(n, notes), 1 << n);
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(Get_2Deep(8, notes), 1);
  EXPECT_EQ(Get_2Deep(-1, notes), 1);
  EXPECT_TRUE(ui.messages.empty());   // handed back, not shown
  UI::Show(notes);
  EXPECT_EQ(ui.Texts(), (std::vector<std::string>{"Get_2Deep Error", "Get_2Deep Error"}));
}

TEST_F(PackedContacts, FullDatabaseRoundTrip) {
  TestSupport::FillFullContacts(FileData, 2);
  auto saved = std::make_unique<CodeplugData>();
  *saved = FileData;
  const PackResult r = SetCompressionByRxContacts();
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.packed, 500000);
  // The length: every record's 6 + ceil(7c / 8) bytes, plus one.
  int64_t expected = 1;
  for (const Contact& c : saved->RX_Contacts) {
    std::size_t chars = 6;
    chars += Cleaned(c.Name).size() + Cleaned(c.City).size() + Cleaned(c.CallSign).size() + Cleaned(c.Prov).size() +
             Cleaned(c.Country).size() + Cleaned(c.Remarks).size();
    expected += 6 + static_cast<int64_t>((7 * chars + 7) / 8);
  }
  EXPECT_EQ(ContactCompressLen, expected);
  for (auto& c : FileData.RX_Contacts) c = Contact{};
  const UnpackResult u = GetRxContactsFromCompression(500000);
  ASSERT_EQ(u.status, UnpackStatus::Ok);
  EXPECT_EQ(u.unpacked, 500000);
  for (std::size_t i = 0; i < kRxContacts; ++i) {
    ExpectSameStored(FileData.RX_Contacts[i], saved->RX_Contacts[i], i);
    // Stops at the first record that differs, as one shift in the stream could otherwise report up
    // to 500000 records.
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(PackedContacts, DcfLayoutPacksTheFirst200000Only) {
  // Five entries lie across the limit, and the two below index 200000 are packed: 2 x 12 bytes and
  // the closing one make 25.
  for (std::size_t i = 199998; i < 200003; ++i) FileData.RX_Contacts[i] = Make(static_cast<int32_t>(i + 1), 5, 0, 0, "");
  const PackResult r = SetCompressionByRxContacts200K();
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.packed, 2);
  EXPECT_EQ(ContactCompressLen, 25);
}

}  // namespace
