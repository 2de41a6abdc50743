/*
 * Checks the descriptions that carry codeplug records between memory and their stored bytes. One
 * Layout for each record type drives reading, writing, comparing and range checks, so many tests
 * pass a record through StoredForm and compare the result with bytes built by hand or at random.
 * Reading and writing return the number of bytes used, with 0 for a refusal that leaves the target
 * as it was. Later tests cover the global sets Data and FileData and the start-up contents of the
 * radio information; they work on global objects and set the state they need first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <cstddef>
#include <limits>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/codeplug.h"
#include "model/emg.h"
#include "model/records.h"
#include "model/stored_form.h"
#include "platform/locale.h"
#include "platform/utf.h"
#include "support/lcid_guard.h"

namespace {

using StoredForm::Kind;
using StoredForm::Layout;

// ---- a channel record in its stored form, built byte by byte from the template file's table --

struct Bytes {
  // Stored bytes assembled at fixed offsets, with no help from the code under test. Numbers go in
  // low byte first, whatever the machine's own order, so -300, or 0xFED4, becomes D4 FE. Places
  // that are not written stay 0. The caller must size the buffer for the last field.
  std::vector<uint8_t> b;
  explicit Bytes(std::size_t n) : b(n, 0) {}
  void i16(std::size_t at, int16_t v) {
    b[at] = static_cast<uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<uint8_t>((static_cast<uint16_t>(v) >> 8) & 0xFF);
  }
  void i32(std::size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  }
  void f64(std::size_t at, double v) {
    uint64_t u;
    std::memcpy(&u, &v, 8);
    for (int i = 0; i < 8; ++i) b[at + i] = static_cast<uint8_t>((u >> (8 * i)) & 0xFF);
  }
  void u8(std::size_t at, uint8_t v) { b[at] = v; }
  void text(std::size_t at, const std::string& raw) {
    for (std::size_t i = 0; i < raw.size(); ++i) b[at + i] = static_cast<uint8_t>(raw[i]);
  }
};

// Fixture and the record it stands for. Every field gets its own value, so a field read from
// or written to the wrong place shows.
void BuildChannelFixture(Bytes& x, ChannelData& c) {
  c = ChannelData{};
  // Puts one value in both places, the bytes at a stored offset and the record's field, so the
  // fixture and the expected record cannot drift apart.
  auto I = [&](std::size_t at, int16_t& field, int16_t v) { x.i16(at, v); field = v; };
  I(0, c.ID, 7);
  I(2, c.Valid, 1);
  // Stored fields follow one another without alignment gaps: ID and Valid take bytes 0 to 3, the
  // 8-byte frequency starts at 4 and Dup at 12, though in memory a double is usually placed on a
  // multiple of 8.
  x.f64(4, 438.5125); c.RX_Fre = 438.5125;
  I(12, c.Dup, 2);
  x.f64(14, 7.6); c.Offset_Fre = 7.6;
  I(22, c.Type, 3);
  I(24, c.Power, 2);
  I(26, c.WN, 1);
  I(28, c.Invert, 4);
  I(30, c.OVIE, 5);
  I(32, c.OacsuSet, 6);
  I(34, c.TalkAround, 8);
  I(36, c.Dec_Type, 2);
  I(38, c.Dec_CTCSS, 51);
  I(40, c.Dec_DCS, 531);
  I(42, c.Enc_Type, 1);
  I(44, c.Enc_CTCSS, 12);
  I(46, c.Enc_DCS, 17);
  I(48, c.Define_CTCSS, 2511);
  x.i32(50, 123456789); c.Call_ID = 123456789;
  I(54, c.Own_ID, 249);
  I(56, c.Ptt_ID, 9);
  I(58, c.RepLock, 10);
  I(60, c.SQLCON, 11);
  I(62, c.ScanList, 255);
  I(64, c.GroupID, 250);
  I(66, c.RPGA, 13);
  I(68, c.RPGRCODE_2T, 23);
  I(70, c.RPGRCODE_5T, 99);
  I(72, c.DTMFCode, 15);
  I(74, c.CC, 14);
  I(76, c.Slot, 1);
  I(78, c.TDMA, 16);
  I(80, c.TRUNK, 18);
  I(82, c.BS_Mode, 19);
  I(84, c.EMG_Key, 31);
  I(86, c.Alone, 20);
  I(88, c.Reserved_EMG_Code, -2);
  I(90, c.EMG_Kind, 21);
  // The literal is split after \xE9 because the following 'a' is a hex digit and would be taken
  // into the escape. One byte for each of the 16 characters fills bytes 92 to 107 with no padding.
  x.text(92, "Rpt \xE9" "ast 1234567");  // 16 bytes, CP1252 e-acute
  c.Name.Set(std::u16string_view(u"Rpt \u00E9ast 1234567"));
  x.i32(108, -1); c.Call_ID_Index = -1;
  I(112, c.GroupID_Index, -300);
  I(114, c.R2ToneDecGroup, 16);
  // The order of these pointers is the stored order, and each byte gets a running value from 0x40,
  // so two swapped fields would show. The second list does the same from 0x80 for the 21 bytes at
  // 124 to 144.
  uint8_t* bytes1[] = {&c.link_measure, &c.simplex, &c.AprsUpKind, &c.AprsUpDate, &c.DigiAprsUpDate, &c.DigiAprsUpNum};
  for (int i = 0; i < 6; ++i) { x.u8(116 + i, static_cast<uint8_t>(0x40 + i)); *bytes1[i] = static_cast<uint8_t>(0x40 + i); }
  I(122, c.Offset_Fre_Ex, -12345);
  uint8_t* bytes2[] = {&c.CurRoamZone, &c.Response, &c.DisturE, &c.DisturFreq, &c.dup_call, &c.closure,
                       &c.tx_int, &c.roam_forbid, &c.NormalEmgCode, &c.mul_emg, &c.random_emg,
                       &c.set_tdma_item_en, &c.msg_rec, &c.DataAckDisable, &c.R5ToneBot, &c.R5ToneEot,
                       &c.AutoScan, &c.TxTalkAliasEn, &c.ExtFlag1, &c.ExtFlag2, &c.AprsReportFreq};
  for (int i = 0; i < 21; ++i) { x.u8(124 + i, static_cast<uint8_t>(0x80 + i)); *bytes2[i] = static_cast<uint8_t>(0x80 + i); }
  // The last 76 bytes run from 145 to 220 and close the 221-byte record. The values i * 3 + 1
  // reach 226 at most, so they fit a byte and no two are alike.
  for (int i = 0; i < 76; ++i) { x.u8(145 + i, static_cast<uint8_t>(i * 3 + 1)); c.reserved1[i] = static_cast<uint8_t>(i * 3 + 1); }
}

TEST(StoredForm, ChannelRecordReadsAndWritesTheTemplateTableByteForByte) {
  Bytes fixture(221);
  ChannelData expected;
  BuildChannelFixture(fixture, expected);

  ChannelData read{};
  ASSERT_EQ(StoredForm::Read(read, fixture.b, 1252), 221u);
  EXPECT_EQ(read, expected);
  EXPECT_EQ(read.Name.raw(), std::u16string_view(u"Rpt \u00E9ast 1234567"));
  EXPECT_EQ(read.Reserved_EMG_Code, -2);
  EXPECT_EQ(read.Offset_Fre_Ex, -12345);

  std::vector<uint8_t> out(221, 0xEE);
  ASSERT_EQ(StoredForm::Write(expected, out, 1252), 221u);
  EXPECT_EQ(out, fixture.b);
  EXPECT_EQ(StoredForm::ToBytes(expected, 1252), fixture.b);
}

TEST(StoredForm, ChannelFieldOffsetsFollowTheTemplateTable) {
  const Layout& l = StoredForm::LayoutOf<ChannelData>();
  const std::pair<const char*, std::size_t> cases[] = {
      {"ID", 0},           {"RX_Fre", 4},         {"Dup", 12},         {"Offset_Fre", 14},
      {"Type", 22},        {"Define_CTCSS", 48},  {"Call_ID", 50},     {"Own_ID", 54},
      {"EMG_Kind", 90},    {"Name", 92},          {"Call_ID_Index", 108}, {"GroupID_Index", 112},
      {"R2ToneDecGroup", 114}, {"link_measure", 116}, {"DigiAprsUpNum", 121}, {"Offset_Fre_Ex", 122},
      {"CurRoamZone", 124}, {"AprsReportFreq", 144}, {"reserved1", 145}};
  for (const auto& [name, offset] : cases) EXPECT_EQ(StoredForm::StoredOffset(l, name), offset) << name;
  EXPECT_FALSE(StoredForm::StoredOffset(l, "NoSuchField").has_value());
}

TEST(StoredForm, ShortInputOrOutputIsRefusedWithoutTouchingAnything) {
  Bytes fixture(221);
  ChannelData expected;
  BuildChannelFixture(fixture, expected);

  ChannelData rec{};
  rec.ID = 99;
  // One byte short of 221. The read has to refuse before it stores the first field, which the ID
  // of 99 left in the record shows.
  std::vector<uint8_t> shorter(fixture.b.begin(), fixture.b.end() - 1);
  EXPECT_EQ(StoredForm::Read(rec, shorter, 1252), 0u);
  EXPECT_EQ(rec.ID, 99);
  EXPECT_EQ(StoredForm::Read(rec, std::span<const uint8_t>(), 1252), 0u);

  std::vector<uint8_t> out(220, 0xEE);
  EXPECT_EQ(StoredForm::Write(expected, out, 1252), 0u);
  EXPECT_EQ(out, std::vector<uint8_t>(220, 0xEE));

  // A longer input is read from its start; the rest is left for the next record.
  std::vector<uint8_t> longer = fixture.b;
  longer.push_back(0x55);
  EXPECT_EQ(StoredForm::Read(rec, longer, 1252), 221u);
  EXPECT_EQ(rec, expected);
}

TEST(StoredForm, SizesOfTheStoredForms) {
  struct Case {
    const char* name;
    std::size_t actual;
    std::size_t expected;
  };
  using namespace StoredForm;
  // These are sizes in the file, not sizeof: they leave out alignment padding, and if one changes,
  // files written with the old size no longer line up. List52Ext varies in size; 4 is its least,
  // the 2-byte Value and a 2-byte dimension count of 0.
  const Case cases[] = {
      {"ChannelData", StoredSize<ChannelData>(), 221},
      {"SelfCodeData", StoredSize<SelfCodeData>(), 37},
      {"Zone", StoredSize<Zone>(), 612},
      {"ScanList", StoredSize<ScanList>(), 301},
      {"CommunicationUnit", StoredSize<CommunicationUnit>(), 52},
      {"Contact", StoredSize<Contact>(), 109},
      {"GCall_List", StoredSize<GCall_List>(), 297},
      {"SMSData", StoredSize<SMSData>(), 306},
      {"Fmdata", StoredSize<Fmdata>(), 30},
      {"AMData", StoredSize<AMData>(), 58},
      {"EMG_Code", StoredSize<EMG_Code>(), 8},
      {"EMG_Code32", StoredSize<EMG_Code32>(), 96},
      {"ZoneBarData", StoredSize<ZoneBarData>(), 60},
      {"Wander_Channel", StoredSize<Wander_Channel>(), 36},
      {"RomaZone", StoredSize<RomaZone>(), 250},
      {"List44Data", StoredSize<List44Data>(), 44},
      {"List52Data", StoredSize<List52Data>(), 46},
      {"List52Ext (empty array)", StoredSize<List52Ext>(), 4},
      {"Option", StoredSize<Option>(), 239},
      {"Optional_Ex", StoredSize<Optional_Ex>(), 162},
      {"ToneTip", StoredSize<ToneTip>(), 8},
      {"Talk_Alias", StoredSize<Talk_Alias>(), 131},
      {"DigiAprsEntry", StoredSize<DigiAprsEntry>(), 10},
      {"APRS_Information", StoredSize<APRS_Information>(), 680},
      {"Tone5Infomation2", StoredSize<Tone5Infomation2>(), 48},
      {"Tone5Info", StoredSize<Tone5Info>(), 72},
      {"Tone5Data", StoredSize<Tone5Data>(), 8192},
      {"DTMFCode", StoredSize<DTMFCode>(), 18},
      {"DTMFData", StoredSize<DTMFData>(), 399},
      {"tone2inf", StoredSize<tone2inf>(), 44},
      {"Tone2Data", StoredSize<Tone2Data>(), 1096},
      {"Tone2_Decode", StoredSize<Tone2_Decode>(), 53},
      {"alert_Information", StoredSize<alert_Information>(), 1149},
      {"QiuckCall", StoredSize<QiuckCall>(), 4},
      {"StatusInformation", StoredSize<StatusInformation>(), 36},
      {"OneKeys", StoredSize<OneKeys>(), 18},
      {"DataHeadRecord", StoredSize<DataHeadRecord>(), 12689},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(StoredForm, SettingsRecordGroupsSitInDeclaredOrder) {
  const Layout& l = StoredForm::LayoutOf<DataHeadRecord>();
  // Each offset is the one before plus the size of what lies between: Tone5SetData starts at 14
  // and takes 8192, so DTMFSetData starts at 8206. At the end 24 OneKeys of 18 bytes from 12257
  // give 12689, the size checked above.
  const std::pair<const char*, std::size_t> cases[] = {
      {"Model", 0},          {"Band", 8},          {"Version", 10},       {"Tone5SetData", 14},
      {"DTMFSetData", 8206}, {"Tone2SetData", 8605}, {"OptionData", 9701}, {"AlertData", 9940},
      {"QuickCallList", 11089}, {"StatusInfoList", 11105}, {"OneKeyList", 12257}};
  for (const auto& [name, offset] : cases) EXPECT_EQ(StoredForm::StoredOffset(l, name), offset) << name;
}

TEST(StoredForm, EveryDescriptionCoversItsRecord) {
  for (const Layout* l : StoredForm::AllLayouts()) {
    std::string why;
    EXPECT_TRUE(StoredForm::Validate(*l, &why)) << why;
  }
}

TEST(StoredForm, ValidateCatchesAFieldLeftOutOfADescription) {
  const Layout& full = StoredForm::LayoutOf<ChannelData>();
  std::vector<StoredForm::Field> fields = full.fields;
  // Leaves a hole of at least 8 bytes in the middle, more than alignment can explain. The second
  // layout lacks the 76 reserved bytes at the end instead, so both a gap between fields and one
  // after the last must be noticed.
  fields.erase(fields.begin() + 4);  // Offset_Fre
  Layout gap = StoredForm::MakeLayout("ChannelData without Offset_Fre", sizeof(ChannelData), alignof(ChannelData),
                                      fields);
  EXPECT_FALSE(StoredForm::Validate(gap));
  fields = full.fields;
  fields.pop_back();  // the reserved span at the end
  Layout tail = StoredForm::MakeLayout("ChannelData without its tail", sizeof(ChannelData), alignof(ChannelData),
                                       fields);
  EXPECT_FALSE(StoredForm::Validate(tail));
}

// ---- every record type: random stored bytes read and written back unchanged -------------

// Stored bytes of a record with random field values: texts of printable ASCII, floating
// point numbers finite, variable arrays of random length.
void RandomStored(const Layout& l, std::vector<uint8_t>& out, std::mt19937& rng) {
  auto byte = [&] { return static_cast<uint8_t>(rng() & 0xFF); };
  // Follows the layout field by field and appends the bytes a writer would produce, calling itself
  // for nested records. The values must survive a read and a write unchanged, so texts, reals and
  // arrays are limited to contents that have one stored form.
  for (const StoredForm::Field& f : l.fields) {
    for (uint32_t i = 0; i < f.count; ++i) {
      switch (f.kind) {
        case Kind::Text:
          for (uint32_t k = 0; k < f.width; ++k) out.push_back(static_cast<uint8_t>(0x20 + rng() % 0x5F));
          break;
        case Kind::Record:
          RandomStored(*f.sub, out, rng);
          break;
        case Kind::F32:
        case Kind::F64As32: {
          // A whole number below 2^20 in size divided by 64 fits the 24 significant bits of a
          // float exactly and is finite. Random bits could have formed a NaN, whose bits need not
          // survive a conversion between float and double.
          float v = static_cast<float>(static_cast<int32_t>(rng() % 2000000) - 1000000) / 64.0f;
          uint32_t u;
          std::memcpy(&u, &v, 4);
          for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(u >> (8 * k)));
          break;
        }
        case Kind::F64: {
          double v = static_cast<double>(static_cast<int32_t>(rng())) / 1024.0;
          uint64_t u;
          std::memcpy(&u, &v, 8);
          for (int k = 0; k < 8; ++k) out.push_back(static_cast<uint8_t>(u >> (8 * k)));
          break;
        }
        case Kind::VarBytes: {
          // The count runs from 0 to the full room. The array is stored as a dimension count of 1
          // in two bytes, the element count in four, the lower bound in four, here with any value,
          // and then the elements.
          uint32_t count = rng() % (f.width + 1);
          out.push_back(1);
          out.push_back(0);
          for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(count >> (8 * k)));
          for (int k = 0; k < 4; ++k) out.push_back(byte());
          for (uint32_t k = 0; k < count; ++k) out.push_back(byte());
          break;
        }
        case Kind::I16: out.push_back(byte()); out.push_back(byte()); break;
        case Kind::I32: for (int k = 0; k < 4; ++k) out.push_back(byte()); break;
        case Kind::U8: out.push_back(byte()); break;
        // Bytes that no member holds are written as zeros, so random ones here would not come
        // back.
        case Kind::Unused: out.insert(out.end(), f.width, uint8_t{0}); break;
      }
    }
  }
}

// Runs the round trip below once for each record type, with the type as TypeParam. A new record
// type is covered only after it is added to RecordTypes.
template <class R>
class EveryRecord : public ::testing::Test {};
using RecordTypes =
    ::testing::Types<ChannelData, SelfCodeData, Zone, ScanList, CommunicationUnit, Contact, GCall_List, SMSData,
                     Fmdata, AMData, EMG_Code, EMG_Code32, ZoneBarData, Wander_Channel, RomaZone, List44Data,
                     List52Data, List52Ext, Option, Optional_Ex, ToneTip, Talk_Alias, DigiAprsEntry,
                     APRS_Information, Tone5Infomation2, Tone5Info, Tone5Data, DTMFCode, DTMFData, tone2inf,
                     Tone2Data, Tone2_Decode, alert_Information, QiuckCall, StatusInformation, OneKeys,
                     DataHeadRecord>;
TYPED_TEST_SUITE(EveryRecord, RecordTypes);

TYPED_TEST(EveryRecord, RandomStoredBytesReadAndWriteBackUnchanged) {
  std::mt19937 rng(12345);
  const Layout& l = StoredForm::LayoutOf<TypeParam>();
  for (int round = 0; round < 3; ++round) {
    std::vector<uint8_t> stored;
    RandomStored(l, stored, rng);
    auto rec = std::make_unique<TypeParam>();
    ASSERT_EQ(StoredForm::Read(*rec, stored, 1252), stored.size()) << l.name;
    std::vector<uint8_t> back = StoredForm::ToBytes(*rec, 1252);
    EXPECT_EQ(back, stored) << l.name;

    // The same fields read into a record whose padding holds other bytes compare equal.
    auto other = std::make_unique<TypeParam>();
    std::memset(static_cast<void*>(other.get()), 0xA5, sizeof(TypeParam));
    ASSERT_EQ(StoredForm::Read(*other, stored, 1252), stored.size());
    EXPECT_TRUE(StoredForm::SameFields(*rec, *other)) << l.name;
  }
}

// ---- texts ------------------------------------------------------------------------------

TEST(StoredForm, DoubleByteTextIsCutAtAWholeCharacter) {
  // Nine two-byte characters do not fit 16 bytes: eight are kept, the field is blank-filled.
  ChannelData c{};
  // In code page 936 each of these characters takes two bytes, so the nine need 18 and the field
  // has 16. Eight end exactly at the field's last byte; in the case further down the limit falls
  // inside a character.
  c.Name.Set(std::u16string_view(u"\u4E2D\u6587\u4E2D\u6587\u4E2D\u6587\u4E2D\u6587\u4E2D"));
  std::vector<uint8_t> stored = StoredForm::ToBytes(c, 936);
  std::vector<uint8_t> name(stored.begin() + 92, stored.begin() + 108);
  const std::vector<uint8_t> expected = {0xD6, 0xD0, 0xCE, 0xC4, 0xD6, 0xD0, 0xCE, 0xC4,
                                         0xD6, 0xD0, 0xCE, 0xC4, 0xD6, 0xD0, 0xCE, 0xC4};
  EXPECT_EQ(name, expected);

  ChannelData back{};
  ASSERT_EQ(StoredForm::Read(back, stored, 936), 221u);
  EXPECT_EQ(back.Name.raw(), std::u16string_view(u"\u4E2D\u6587\u4E2D\u6587\u4E2D\u6587\u4E2D\u6587        "));

  // An odd byte left by a cut character becomes a blank.
  c.Name.Set(std::u16string_view(u"A\u4E2D\u6587\u4E2D\u6587\u4E2D\u6587\u4E2D\u6587"));
  // 'A' and seven two-byte characters make 15 bytes. The eighth would need bytes 107 and 108, so
  // it is dropped whole and byte 107 becomes a blank; half a character there could not be read
  // back as what it was.
  stored = StoredForm::ToBytes(c, 936);
  EXPECT_EQ(stored[92], 'A');
  EXPECT_EQ(stored[107], ' ');
}

TEST(StoredForm, TextsKeepZeroCharactersAndTheirPadding) {
  SelfCodeData s{};
  // ClearNul leaves a zero character at the start and blanks behind it. The zero must be stored as
  // it stands, not taken as the end of the field, or the text read back would differ from the one
  // written.
  s.Name.ClearNul();
  s.Reserved_Name.Set(std::string_view("x"));
  std::vector<uint8_t> stored = StoredForm::ToBytes(s, 1252);
  ASSERT_EQ(stored.size(), 37u);
  EXPECT_EQ(stored[10], 0x00);
  EXPECT_EQ(stored[11], ' ');
  EXPECT_EQ(stored[36], 'x');
  SelfCodeData back{};
  ASSERT_EQ(StoredForm::Read(back, stored, 1252), 37u);
  EXPECT_EQ(back.Name, s.Name);
}

TEST(StoredForm, TextsFollowTheSystemCodePageByDefault) {
  // The calls below pass no code page, so it comes from the locale, which must be set before them.
  // Under 1251 the letter U+0416 is the single byte 0xC6; code page 1252 has no place for it.
  TestSupport::LCIDGuard russian("419");  // code page 1251
  SelfCodeData s{};
  s.Name.Set(std::u16string_view(u"\u0416"));
  std::vector<uint8_t> stored = StoredForm::ToBytes(s);
  EXPECT_EQ(stored[10], 0xC6);
  SelfCodeData back{};
  ASSERT_EQ(StoredForm::Read(back, stored), 37u);
  EXPECT_EQ(back.Name[0], u'\u0416');
}

// ---- the variable byte array --------------------------------------------------------------

TEST(StoredForm, VariableByteArrayIsStoredWithItsDimensions) {
  List52Ext e{};
  // Stored as Value 34 12, dimension count 01 00, element count 3, lower bound 1, then the three
  // elements: 2 + 2 + 4 + 4 + 3 = 15 bytes. The element count comes before the lower bound.
  e.Value = 0x1234;
  e.Bytes.Dims = 1;
  e.Bytes.LBound = 1;
  e.Bytes.Count = 3;
  e.Bytes.Elements[0] = 0xAA;
  e.Bytes.Elements[1] = 0xBB;
  e.Bytes.Elements[2] = 0xCC;
  std::vector<uint8_t> stored = StoredForm::ToBytes(e);
  const std::vector<uint8_t> expected = {0x34, 0x12, 0x01, 0x00, 0x03, 0x00, 0x00, 0x00,
                                         0x01, 0x00, 0x00, 0x00, 0xAA, 0xBB, 0xCC};
  EXPECT_EQ(stored, expected);

  List52Ext back{};
  // The extra 0x99 belongs to the next record. The reader must find the end from the element
  // count, as the length of the input does not give it.
  std::vector<uint8_t> withNext = stored;
  withNext.push_back(0x99);
  ASSERT_EQ(StoredForm::Read(back, withNext), stored.size());
  EXPECT_EQ(back, e);

  // No array: the dimension count only.
  e.Bytes.Dims = 0;
  // Count is still 3 and the elements are still there, but with Dims at 0 neither they nor the
  // rest of the array's header are written.
  EXPECT_EQ(StoredForm::ToBytes(e), (std::vector<uint8_t>{0x34, 0x12, 0x00, 0x00}));
}

TEST(StoredForm, ImpossibleVariableArraysAreRefused) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // The array claims one element more than there is room for, with the count at bytes 4 to 7. All
  // the claimed elements are supplied, so the refusal comes from the limit and not from a short
  // input.
  std::vector<uint8_t> tooMany = {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const uint32_t beyond = kList52ExtCapacity + 1;
  for (int k = 0; k < 4; ++k) tooMany[4 + k] = static_cast<uint8_t>(beyond >> (8 * k));
  tooMany.resize(tooMany.size() + beyond, 0);
  const Case cases[] = {
      {"two dimensions", {0, 0, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 7}},
      {"negative dimensions", {0, 0, 0xFF, 0xFF}},
      {"count beyond the room", tooMany},
      {"negative count", {0, 0, 1, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}},
      {"elements cut short", {0, 0, 1, 0, 4, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3}},
      {"header cut short", {0, 0, 1, 0, 4, 0}},
      {"dimension count cut short", {0, 0, 1}},
  };
  for (const Case& c : cases) {
    List52Ext e{};
    // Value is stored ahead of the array and is 0 in each of these inputs. That it stays 77 shows
    // that nothing reaches the record until the array has been accepted.
    e.Value = 77;
    EXPECT_EQ(StoredForm::Read(e, c.bytes), 0u) << c.what;
    EXPECT_EQ(e.Value, 77) << c.what;
  }
}

// ---- comparison ---------------------------------------------------------------------------

TEST(StoredForm, SameFieldsComparesFieldBytesOnly) {
  Bytes fixture(221);
  ChannelData a;
  BuildChannelFixture(fixture, a);
  ChannelData b;
  std::memset(static_cast<void*>(&b), 0x5A, sizeof b);  // padding differs from a's
  ASSERT_EQ(StoredForm::Read(b, fixture.b, 1252), 221u);
  EXPECT_TRUE(StoredForm::SameFields(a, b));

  // 0.0 and -0.0 are equal as numbers but differ in the sign bit, while a NaN is unequal to itself
  // as a number but has the same bits on both sides. The results here are therefore the reverse of
  // what == on doubles would give.
  b.RX_Fre = -0.0;
  a.RX_Fre = 0.0;
  EXPECT_FALSE(StoredForm::SameFields(a, b));  // bit for bit
  b.RX_Fre = a.RX_Fre = std::nan("");
  EXPECT_TRUE(StoredForm::SameFields(a, b));
  b.reserved1[75] ^= 1;
  EXPECT_FALSE(StoredForm::SameFields(a, b));
}

// Another stored form of a record: bytes no member holds at a chosen place, and fewer elements of
// its last array; the record's other members stay as they were when read.
TEST(StoredForm, AnotherFormSkipsUnusedBytesAndCoversTheFirstElementsOfTheLastArray) {
  const Layout& own = StoredForm::LayoutOf<GCall_List>();
  // Makes a form with 3 unused bytes after Valid and the first 2 of the 64 G_Call elements. At 4
  // bytes an element the stored size goes from 297 to 297 + 3 - 62 x 4 = 52, and the fields after
  // Valid move up by 3: G_Name from 4 to 7.
  const Layout other = StoredForm::OtherForm(own, "GCall_List with a gap", "Valid", 3, 2);
  std::string why;
  EXPECT_TRUE(StoredForm::Validate(other, &why)) << why;
  EXPECT_EQ(other.storedSize, own.storedSize + 3 - 62 * 4);
  EXPECT_EQ(StoredForm::StoredOffset(other, "G_Name"), 2u + 2 + 3);
  EXPECT_EQ(StoredForm::StoredOffset(other, "G_Call"), *StoredForm::StoredOffset(own, "G_Call") + 3);

  GCall_List g{};
  g.ID = 7;
  g.Valid = 1;
  g.G_Name.Set(std::string_view("AB"));
  g.G_Count = 2;
  for (std::size_t i = 0; i < g.G_Call.size(); ++i) g.G_Call[i] = static_cast<int32_t>(100 + i);
  // Four bytes longer than the form and filled with 0xEE, to show that the gap is written as zeros
  // and that nothing is written past the form's end.
  std::vector<uint8_t> out(other.storedSize + 4, 0xEE);
  ASSERT_EQ(StoredForm::Write(other, &g, out, 1252), other.storedSize);
  EXPECT_EQ(std::vector<uint8_t>(out.begin() + 4, out.begin() + 7), std::vector<uint8_t>(3, 0));   // written as zeros
  EXPECT_EQ(out[other.storedSize - 8], 100);   // the two members close the form
  EXPECT_EQ(out[other.storedSize - 4], 101);
  EXPECT_EQ(out[other.storedSize], 0xEE);

  // Read back with other bytes in the gap: they are passed over, and the members beyond the
  // form keep what they held.
  out[5] = 0x99;
  GCall_List back{};
  back.G_Call.fill(-1);
  ASSERT_EQ(StoredForm::Read(other, &back, out, 1252), other.storedSize);
  EXPECT_EQ(back.ID, 7);
  EXPECT_EQ(back.Valid, 1);
  EXPECT_EQ(back.G_Name, g.G_Name);
  EXPECT_EQ(back.G_Count, 2);
  EXPECT_EQ(back.G_Call[0], 100);
  EXPECT_EQ(back.G_Call[1], 101);
  EXPECT_EQ(back.G_Call[2], -1);
  EXPECT_EQ(back.G_Call[63], -1);

  // At the end, without a shorter array: the record whole, then the bytes.
  const Layout tail = StoredForm::OtherForm(own, "GCall_List with a tail", {}, 5);
  // An empty field name puts the bytes after the last field, and leaving out the element count
  // keeps the last array whole.
  EXPECT_TRUE(StoredForm::Validate(tail, &why)) << why;
  EXPECT_EQ(tail.storedSize, own.storedSize + 5);
  EXPECT_TRUE(StoredForm::SameFields(tail, &g, &g));

  EXPECT_THROW(StoredForm::OtherForm(own, "no such field", "G_Nothing", 1), std::logic_error);
}

// ---- ranges on the records' own descriptions ------------------------------------------------

// A record's description says each field's range once; the file's stream tables, the radio
// encoders and the editors all take it from there.
TEST(StoredForm, RangesAndWidthsAreSaidOnTheRecordsOwnFields) {
  struct Case {
    const char* what;
    const StoredForm::Field& field;
    int64_t lo, hi;
  };
  // A range can be narrower than the field's type: Dup is a 16-bit integer but takes 0 to 3. A
  // contact's Code may have eight digits here, while the packed contact stream holds 16777215 at
  // most; that limit belongs to the stream, not the record.
  const Case cases[] = {
      {"a channel setting of two bits", StoredForm::FieldOf<&ChannelData::Dup>(), 0, 3},
      {"a channel setting of four bits", StoredForm::FieldOf<&ChannelData::Ptt_ID>(), 0, 15},
      {"a channel's contact of 16 bits", StoredForm::FieldOf<&ChannelData::Call_ID>(), 0, 65535},
      {"a radio ID of three bytes", StoredForm::FieldOf<&SelfCodeData::Code>(), 0, 0xFFFFFF},
      {"a contact ID of eight digits", StoredForm::FieldOf<&Contact::Code>(), 0, 99999999},
      {"a zone member of 16 bits", StoredForm::FieldOf<&Zone::CH_Index>(), 0, 65535},
      {"an APRS switch of one bit", StoredForm::FieldOf<&APRS_Information::AprsExtFlag3>(), 0, 1},
      {"an auto-repeater offset of 24 bits of 10 Hz", StoredForm::AutoRepFreqField(), 0, 0xFFFFFF},
  };
  for (const Case& c : cases) {
    const StoredForm::ValueRange r = StoredForm::RangeOf(c.field);
    EXPECT_EQ(r.lo, c.lo) << c.what;
    EXPECT_EQ(r.hi, c.hi) << c.what;
  }
  // A member without a range of its own takes any value.
  EXPECT_TRUE(StoredForm::RangeOf(StoredForm::FieldOf<&ChannelData::ID>()).Holds(-32768));
  // A nested record's member is found through the record that holds it.
  const StoredForm::Field* alarmCode = StoredForm::FindField(
      StoredForm::LayoutOf<alert_Information>(), offsetof(alert_Information, AlarmContact) + offsetof(Contact, Code),
      Kind::I32);
  // The search went by place in memory, the offset of AlarmContact plus the offset of Code within
  // it, and by the kind of the field. The range found is the contact's own, so it need not be said
  // again for the alarm record.
  ASSERT_NE(alarmCode, nullptr);
  EXPECT_EQ(alarmCode->hi, 99999999);
}

// The channel's values are checked against its description: the first field outside its
// range, and the value and range the refusal names; a real in units of its places.
TEST(StoredForm, TheFirstValueOutsideItsRangeIsNamed) {
  const auto& fields = StoredForm::LayoutOf<ChannelData>().fields;
  ChannelData c{};
  EXPECT_EQ(StoredForm::FirstOutsideRange(fields, &c), nullptr);
  c.Type = 4;
  c.SQLCON = 16;
  // Both Type and SQLCON are outside. Fields are checked in the layout's order, and Type at stored
  // byte 22 comes before SQLCON at 60, so Type is the one named.
  const StoredForm::Field* f = StoredForm::FirstOutsideRange(fields, &c);
  ASSERT_NE(f, nullptr);
  EXPECT_STREQ(f->name, "Type");
  EXPECT_EQ(StoredForm::OutsideText(*f, &c), "value 4 outside 0..3");
  c = ChannelData{};
  c.RX_Fre = -145.5;
  f = StoredForm::FirstOutsideRange(fields, &c);
  ASSERT_NE(f, nullptr);
  // A frequency is checked in whole units of its fifth decimal place: -145.5 x 100000 is
  // -14550000. The upper end is the largest 32-bit signed integer.
  EXPECT_EQ(StoredForm::OutsideText(*f, &c), "value -14550000 outside 0..2147483647");
  c.RX_Fre = std::nan("");
  // A NaN has no count of units; the lowest 64-bit value is given for it, which lies below the
  // range.
  EXPECT_EQ(StoredForm::UnitsOf(*f, &c), std::numeric_limits<int64_t>::min());
}

// A stream field takes its record's range where that is narrower than what its form holds;
// a range no narrower leaves the form's own, so that a value beyond the form is refused as
// the form refuses it.
TEST(StoredForm, AStreamFieldTakesTheNarrowerOfItsFormAndItsRecordsRange) {
  using StoredForm::Field;
  struct Case {
    const char* what;
    Field stream;
    const Field* own;
    int64_t lo, hi;   // hi < lo: no range of its own
  };
  // A byte could hold 255, so the record's 0 to 3 is narrower and is taken over. For Call_ID two
  // bytes end at 65535, just where the record's range ends, so no range is set. The packed Code
  // has its own limit of 16777215, below the record's 99999999, and keeps it.
  const Field byteSetting = HV_STREAM(ChannelData, Dup, StoredForm::kU8);
  const Field contact = HV_STREAM(ChannelData, Call_ID, StoredForm::UnsignedLE(2));
  const Field packedCode = StoredForm::Ranged(HV_STREAM(Contact, Code, StoredForm::UnsignedLE(3)), 0, 0xFFFFFF);
  const Field fullCode = HV_STREAM(Contact, Code, StoredForm::UnsignedLE(4));
  const Field altitudeStream = HV_STREAM(APRS_Information, Altitude, StoredForm::UnsignedLE(4));
  const Case cases[] = {
      {"two bits in a byte", byteSetting, &StoredForm::FieldOf<&ChannelData::Dup>(), 0, 3},
      {"16 bits in two bytes: the form's own", contact, &StoredForm::FieldOf<&ChannelData::Call_ID>(), 0, -1},
      {"eight digits in four bytes", fullCode, &StoredForm::FieldOf<&Contact::Code>(), 0, 99999999},
      {"eight digits in three bytes: the stream's own narrower range", packedCode,
       &StoredForm::FieldOf<&Contact::Code>(), 0, 0xFFFFFF},
      {"no description", byteSetting, nullptr, 0, -1},
  };
  for (const Case& c : cases) {
    const Field f = StoredForm::WithRangeOf(c.stream, c.own);
    EXPECT_EQ(f.lo, c.lo) << c.what;
    EXPECT_EQ(f.hi, c.hi) << c.what;
  }
  // A range that brings a value to its nearer end keeps doing so in the stream.
  const Field altitude = StoredForm::WithRangeOf(altitudeStream, &StoredForm::FieldOf<&APRS_Information::Altitude>());
  // Four bytes hold far more than 65535, so the record's range applies here, and its mark has to
  // come along: with the range alone, an altitude of 70000 would be refused instead of becoming
  // 65535.
  EXPECT_EQ(altitude.hi, 65535);
  EXPECT_NE(altitude.marks & StoredForm::kClamp, 0);
}

// ---- the two codeplug sets -------------------------------------------------------------------

TEST(CodeplugData, TheSetsAreSeparateZeroedAndCopiedByAssignment) {
  ClearCodeplugData(Data);
  ClearCodeplugData(FileData);
  EXPECT_NE(&Data, &FileData);
  EXPECT_TRUE(Data == FileData);
  EXPECT_EQ(Data.RX_Contacts[kRxContacts - 1].Valid, 0);

  Data.RX_Contacts[kRxContacts - 1].ID = 500000;
  Data.RX_Contacts[kRxContacts - 1].Name.Set(std::string_view("Last"));
  Data.CHs[4001].RX_Fre = 155.0;
  EXPECT_FALSE(Data == FileData);
  FileData = Data;
  EXPECT_TRUE(Data == FileData);
  EXPECT_EQ(FileData.RX_Contacts[kRxContacts - 1].ID, 500000);
  EXPECT_EQ(FileData.CHs[4001].RX_Fre, 155.0);
}

TEST(CodeplugData, AChangeInAnyMemberMakesTheSetsDiffer) {
  ClearCodeplugData(Data);
  ClearCodeplugData(FileData);
  struct Case {
    const char* member;
    std::function<void(CodeplugData&)> change;
  };
  // Many changes hit the last element of an array or the last bytes of a record, where a
  // comparison that stops short would miss them. AutoRepFreqs goes from 0.0 to -0.0, which shows
  // only if bits are compared. A member added to CodeplugData needs a line here to be covered.
  const Case cases[] = {
      {"DataHead", [](CodeplugData& d) { d.DataHead.OneKeyList[23].Content_Index = 1; }},
      {"DataHead.Model", [](CodeplugData& d) { d.DataHead.Model[7] = u'X'; }},
      {"CHs", [](CodeplugData& d) { d.CHs[4001].reserved1[75] = 1; }},
      {"Persons", [](CodeplugData& d) { d.Persons[249].Reserved_Name[0] = u'a'; }},
      {"Zones", [](CodeplugData& d) { d.Zones[249].reserved3[63] = 1; }},
      {"Scans", [](CodeplugData& d) { d.Scans[249].Zone_Index[49] = 1; }},
      {"CBs", [](CodeplugData& d) { d.CBs[127].Num = 1; }},
      {"Contacts", [](CodeplugData& d) { d.Contacts[9999].MyFriend = 1; }},
      {"RX_Contacts", [](CodeplugData& d) { d.RX_Contacts[499999].MyFriend = 1; }},
      {"List44A", [](CodeplugData& d) { d.List44A[255].Body[39] = 1; }},
      {"List44B", [](CodeplugData& d) { d.List44B[255].Body[39] = 1; }},
      {"List44C", [](CodeplugData& d) { d.List44C[255].Body[39] = 1; }},
      {"SMS9", [](CodeplugData& d) { d.SMS9[99].Size = 1.0; }},
      {"SMS10", [](CodeplugData& d) { d.SMS10[99].Context[199] = u'a'; }},
      {"SMS11", [](CodeplugData& d) { d.SMS11[99].reserved2[55] = 1; }},
      {"PreSMSs", [](CodeplugData& d) { d.PreSMSs[99].NoteAdd = 99; }},
      {"FMs", [](CodeplugData& d) { d.FMs[100].RxFre = 88.0; }},
      {"AMs", [](CodeplugData& d) { d.AMs[100].Name[15] = u'a'; }},
      {"List52", [](CodeplugData& d) { d.List52[49999].ID = 50000; }},
      {"List52Ext", [](CodeplugData& d) { d.List52Ext[49999].Bytes.Elements[kList52ExtCapacity - 1] = 1; }},
      {"GCalls", [](CodeplugData& d) { d.GCalls[249].G_Call[63] = -1; }},
      {"EMG_Codes", [](CodeplugData& d) { d.EMG_Codes[31].Code_E = 65535; }},
      {"AutoRepFreqs", [](CodeplugData& d) { d.AutoRepFreqs[249] = -0.0; }},
      {"Tone2_Decodes", [](CodeplugData& d) { d.Tone2_Decodes[15].Decode_ACK = 2; }},
      {"ToneTip_S", [](CodeplugData& d) { d.ToneTip_S[4].Time = 100; }},
      {"ToneTip_E", [](CodeplugData& d) { d.ToneTip_E[0].Freq = 1000; }},
      {"ToneTip_O", [](CodeplugData& d) { d.ToneTip_O[2].Freq = 3000; }},
      {"GpsExampleText", [](CodeplugData& d) { d.GpsExampleText[31] = u'a'; }},
      {"AprsData", [](CodeplugData& d) { d.AprsData.reserved2[23] = 1; }},
      {"WanderCHs", [](CodeplugData& d) { d.WanderCHs[249].WCName[15] = u'a'; }},
      {"RomaZones", [](CodeplugData& d) { d.RomaZones[63].RomaCH_Index[63] = 5; }},
      {"OptionalExData", [](CodeplugData& d) { d.OptionalExData.ExOpt38 = 1; }},
      {"TalkAliasData", [](CodeplugData& d) { d.TalkAliasData.reserved1[94] = 1; }},
      {"EMG_Code32s", [](CodeplugData& d) { d.EMG_Code32s[254].aes_key_num = 1; }},
      {"ZoneBars", [](CodeplugData& d) { d.ZoneBars[31].BarDistance = 1; }},
  };
  for (const Case& c : cases) {
    // The sets are equal at the start of each pass. Changing one makes them differ and the same
    // change to the other restores equality, so each case tests its own member alone although the
    // changes add up.
    c.change(FileData);
    EXPECT_FALSE(Data == FileData) << c.member;
    EXPECT_FALSE(FileData == Data) << c.member;
    c.change(Data);  // the same change on the other side makes them equal again
    EXPECT_TRUE(Data == FileData) << c.member;
  }
}

// ---- the radio information record --------------------------------------------------------------

std::u16string WithNulAndBlanks(std::u16string_view text, std::size_t width) {
  // Builds the expected text: the characters, a zero character, then blanks up to the width.
  // "3/7/2024" in 16 is 8 characters, the zero and 7 blanks. The text must be shorter than width,
  // or the resize cuts off the zero.
  std::u16string s(text);
  s += u'\0';
  s.resize(width, u' ');
  return s;
}

TEST(RadioInformation, StartUpContentsFollowTheDateAndTheLocale) {
  struct Case {
    const char* lcid;
    const char16_t* date;
  };
  const Case cases[] = {
      {"409", u"3/7/2024"}, {"804", u"2024/3/7"}, {"404", u"2024/3/7"}, {"407", u"07.03.2024"}, {"419", u"07.03.2024"}};
  TestSupport::LCIDGuard locale("409");
  for (const Case& c : cases) {
    locale.Set(c.lcid);
    // Starts each locale from a fresh record with two fields set to other values, so the zeros
    // expected below come from InitEMGData and not from the case before.
    ModEMG::EMGData = RadioInformation{};
    ModEMG::EMGData.RadioInfoBand = 7;
    ModEMG::EMGData.RadioInfoValue = 42;
    ModEMG::InitEMGData(2024, 3, 7);
    const RadioInformation& e = ModEMG::EMGData;
    SCOPED_TRACE(c.lcid);
    EXPECT_EQ(e.RadioInfoBand, 0);
    // Year, month and day as 8 digits and then 00000001 fill the 16 places, so no zero character
    // is expected. This text does not follow the locale, unlike the dates below.
    EXPECT_EQ(e.RadioInfoText1.raw(), std::u16string_view(u"2024030700000001"));
    EXPECT_EQ(e.RadioInfoText2.raw(), WithNulAndBlanks(c.date, 16));
    EXPECT_EQ(e.RadioInfoText3.raw(), WithNulAndBlanks(c.date, 16));
    EXPECT_EQ(e.RadioInfoText4.raw(), WithNulAndBlanks(u"", 80));
    EXPECT_EQ(e.RadioInfoModel.raw(), std::u16string_view(u"R440MB          "));
    EXPECT_EQ(e.RadioInfoText5.raw(), std::u16string(16, u' '));
    EXPECT_EQ(e.RadioInfoText6.raw(), std::u16string_view(u"03-1-E-1"));
    EXPECT_EQ(e.RadioInfoValue, 0);
    EXPECT_EQ(e.RadioInfoText7.raw(), WithNulAndBlanks(u"", 16));
    EXPECT_EQ(e.RadioInfoText8.raw(), WithNulAndBlanks(c.date, 16));
    EXPECT_EQ(e.RadioInfoText9.raw(), WithNulAndBlanks(c.date, 16));
    EXPECT_EQ(e.RadioInfoText10.raw(), WithNulAndBlanks(u"", 16));
  }
}

TEST(RadioInformation, DecemberAndTwoDigitDaysFillTheFields) {
  TestSupport::LCIDGuard english("409");
  ModEMG::InitEMGData(1999, 12, 31);
  EXPECT_EQ(ModEMG::EMGData.RadioInfoText1.raw(), std::u16string_view(u"1999123100000001"));
  EXPECT_EQ(ModEMG::EMGData.RadioInfoText2.raw(), WithNulAndBlanks(u"12/31/1999", 16));
  EXPECT_EQ(ModEMG::EMGData.RadioInfoText6.raw(), std::u16string_view(u"12-1-E-1"));
}

TEST(RadioInformation, WithoutADateTodayIsUsed) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  ModEMG::InitEMGData();
  char buf[40];   // room for any int the fields could hold
  std::snprintf(buf, sizeof buf, "%04d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  // The test could straddle midnight; the year and month are stable enough to check whole.
  std::u16string text1(ModEMG::EMGData.RadioInfoText1.raw());
  // buf starts with four digits of the year and two of the month, and these six are compared. The
  // day, places 6 and 7, is left out because it may change between reading the clock here and in
  // InitEMGData.
  EXPECT_EQ(text1.substr(0, 6), Utf::ToU16(std::string(buf, 6)));
  EXPECT_EQ(text1.substr(8), u"00000001");
}

}  // namespace
