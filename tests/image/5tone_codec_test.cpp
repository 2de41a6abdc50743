/*
 * Checks how the 5-tone group passes between the live codeplug record and the byte image: settings
 * with the own ID, a tone table, start and end codes, 16 info codes and 100 encode IDs. Tests
 * either run the whole encoder and decoder on the record from Live(), or call the functions for a
 * single code entry or info code with an address. Start() has to come first, since the record and
 * the image keep their contents between calls. The round-trip tests encode a group, disturb the
 * record with Scramble() and decode again, so a field that the read fails to restore shows up in
 * the comparison.
 */
#include <gtest/gtest.h>

#include <memory>

#include "codec_test_support.h"
#include "image/codec_5tone.h"
#include "image/comm.h"
#include "model/codeplug_access.h"
#include "model/records/data_head.h"
#include "support/scripted_ui.h"
#include "support/shown.h"

using namespace codec_test;

namespace {

// The 100 encode IDs of 32 bytes take 0xC80 bytes and end where the bitmap begins. The 16 info
// codes take 512 bytes, the tone table has 16 two-byte values and ends at the settings, and the
// start and end codes take 32 bytes each.
constexpr uint32_t kEncodeIds = 0x024C0000;
constexpr uint32_t kBitmap = 0x024C0C80;
constexpr uint32_t kInfoCodes = 0x024C0D00;
constexpr uint32_t kToneTable = 0x024C1000;
constexpr uint32_t kSettings = 0x024C1020;
constexpr uint32_t kStart = 0x024C1040;
constexpr uint32_t kEnd = 0x024C1060;

Tone5Data& Live() { return Codeplug::DataHead(Data).Tone5SetData; }

void Start() {
  ResetImage();
  Live() = Tone5Data{};
}

// The count is passed apart from the digits because the encoder goes by the count: shorter text is
// padded with E and longer text is cut. The default tone length of 50 lies inside the accepted
// range of 30 to 100.
Tone5Info CodeEntry(std::u16string_view tones, int count, int toneLong = 50, int toneSet = 1) {
  Tone5Info e{};
  e.ToneSet = static_cast<uint8_t>(toneSet);
  e.ToneCount = static_cast<uint8_t>(count);
  e.ToneLong = static_cast<uint8_t>(toneLong);
  e.Tones.Set(tones);
  return e;
}

// The count may differ from the length of the text here too, with the same padding by E. Type and
// acknowledge get different values, so the golden bytes would show them swapped.
Tone5Infomation2 InfoCode(std::u16string_view tones, int count, std::u16string_view name = u"") {
  Tone5Infomation2 c{};
  c.CodeType = 2;
  c.UncodeAck = 1;
  c.ToneCount = static_cast<uint8_t>(count);
  c.Tones.Set(tones);
  c.ToneShow.Set(name);
  return c;
}

// A small 5-tone group: own ID 12345, a start code, one info code and encode ID 10.
void FillFixture(Tone5Data& t) {
  t.Ptt_ID = 1;
  t.UncodeAck = 2;
  t.UncodeToneSet = 3;
  t.UncodeToneCount = 5;
  t.UncodeToneLong = 70;
  t.UncodeTones2.Set(std::u16string_view(u"12345\0", 6));
  // EncodeDelay, EndTM, FirstDelay and StopTime get 20 to 23, so two of them exchanged in the
  // settings block would show in the golden bytes.
  t.EncodeDelay = 20;
  t.EndTM = 21;
  t.LockOutTM = 10;
  t.UncodeResetTime = 11;
  t.FirstDelay = 22;
  t.Beep = 1;
  t.ANI_InterChar = 13;
  t.StopTimeCode = 4;
  t.StopTime = 23;
  t.DecodeTime = 2;
  t.FirstDelayAfterStop = 5;
  t.UncodeOptionBits = 0x45;
  t.UncodeOptionFlag = 1;
  // The values fall from 24000 to 22500 and all differ, so a table shifted by an entry would be
  // noticed.
  for (int i = 0; i < 16; ++i) t.CurTone5DefineTS[i] = static_cast<int16_t>(24000 - 100 * i);
  t.Tone5InfoStart = CodeEntry(u"12345", 5, 40, 2);
  t.Tone5InfoEnd = CodeEntry(u"", 0);
  t.InfoCode[0] = InfoCode(u"12E45", 5, u"AB");
  for (int k = 0; k < 100; ++k) t.Info[k].ID = static_cast<int16_t>(k + 1);
  // Three digits with a count of 5: the encoder adds two E to reach the count and one more to fill
  // the last half byte, which gives 12 3E EE.
  t.Info[9] = CodeEntry(u"123", 5, 60, 4);
  t.Info[9].ID = 10;
  t.Info[9].Valid = 1;
  t.Info[9].ToneShow.Set(u"Base");
}

// Changes every field the image carries (of an encode ID not in use, only Valid).
void Scramble(Tone5Data& t) {
  t.Ptt_ID = t.UncodeAck = t.UncodeToneSet = t.UncodeToneLong = 99;
  t.UncodeTones2.Set(u"9999999");
  t.EncodeDelay = t.EndTM = t.LockOutTM = t.UncodeResetTime = 98;
  t.FirstDelay = t.Beep = t.ANI_InterChar = t.StopTimeCode = t.StopTime = t.DecodeTime = t.FirstDelayAfterStop = 97;
  t.UncodeOptionBits = t.UncodeOptionFlag = 96;
  for (auto& v : t.CurTone5DefineTS) v = 1234;
  for (auto& c : t.InfoCode) {
    c.CodeType = c.UncodeAck = 9;
    c.ToneCount = 1;
    c.Tones.Set(u"9");
    c.ToneShow.Set(u"junk");
  }
  auto scrambleCode = [](Tone5Info& e) {
    e.ToneSet = 9;
    e.ToneCount = 1;
    e.ToneLong = 99;
    e.Tones.Set(u"9");
  };
  scrambleCode(t.Tone5InfoStart);
  scrambleCode(t.Tone5InfoEnd);
  for (auto& e : t.Info) {
    // The fields of an unused encode ID are not in the image, so the read could not bring them
    // back; just its flag is turned over.
    if (e.Valid) {
      scrambleCode(e);
      e.ToneShow.Set(u"junk");
    }
    e.Valid = static_cast<int16_t>(1 - e.Valid);
  }
}

// Builds a group that must come back unchanged, so each stored field is limited to values the
// image can hold and each text has the form the decoder gives it. Fields that Scramble() leaves
// alone are random as well, which shows that encoding and reading do not touch them.
std::unique_ptr<Tone5Data> RandomGroup(std::mt19937& rng) {
  auto t = std::make_unique<Tone5Data>();
  auto byte = [&] { return static_cast<uint8_t>(RandomInt(rng, 0, 255)); };
  // These fields are 16 bits wide in the record but take one byte in the image; the encoder
  // refuses 256 and -1.
  auto small = [&] { return static_cast<int16_t>(RandomInt(rng, 0, 255)); };
  auto hex = [&](int n) { return RandomText(rng, kHexDigits, static_cast<std::size_t>(n)); };
  t->Ptt_ID = byte();
  t->UncodeAck = byte();
  t->UncodeToneSet = byte();
  t->UncodeToneLong = byte();
  // The count is stored as it is, even at 8 or 9, while the own ID has room for seven digits. The
  // text is therefore limited to seven.
  t->UncodeToneCount = static_cast<uint8_t>(RandomInt(rng, 0, 9));
  const int own = std::min<int>(t->UncodeToneCount, 7);
  // Decimal digits, unlike the hexadecimal digits of the other codes: a letter in the own ID makes
  // the encoder fail.
  std::u16string id = RandomText(rng, u"0123456789", static_cast<std::size_t>(own));
  // The decoder ends a short ID with this mark. With seven digits the field is full and the mark
  // finds no room.
  id.push_back(u'\0');
  t->UncodeTones2.Set(id);
  t->UncodeTones_Reserved.Set(RandomText(rng, kNameChars, 6));
  t->EncodeDelay = byte();
  t->EndTM = byte();
  t->LockOutTM = byte();
  t->UncodeResetTime = byte();
  t->FirstDelay = small();
  t->Beep = small();
  t->ANI_InterChar = small();
  t->StopTimeCode = small();
  t->StopTime = small();
  t->DecodeTime = small();
  t->FirstDelayAfterStop = small();
  t->UncodeOptionBits = small();
  t->UncodeOptionFlag = small();
  for (auto& b : t->reserved1) b = byte();
  for (auto& c : t->InfoCode) {
    // 255 is left out for type and acknowledge because a stored FF reads as 0.
    c.CodeType = static_cast<uint8_t>(RandomInt(rng, 0, 254));
    c.UncodeAck = static_cast<uint8_t>(RandomInt(rng, 0, 254));
    c.ToneCount = static_cast<uint8_t>(RandomInt(rng, 0, 13));
    c.Tones.Set(hex(c.ToneCount));
    c.ToneShow.Set(RandomText(rng, kNameChars, static_cast<std::size_t>(RandomInt(rng, 0, 7))));
    for (auto& b : c.reserved1) b = byte();
  }
  auto code = [&](Tone5Info& e, bool withName) {
    e.ID = static_cast<int16_t>(RandomInt(rng, 0, 100));
    e.CodeType = byte();
    e.ToneSet = byte();
    e.ToneCount = static_cast<uint8_t>(RandomInt(rng, 0, 40));
    // A tone length outside 30 to 100 is stored as 70 and would not come back.
    e.ToneLong = static_cast<uint8_t>(RandomInt(rng, 30, 100));
    e.Tones.Set(hex(e.ToneCount));
    std::u16string name = RandomText(rng, kNameChars, static_cast<std::size_t>(RandomInt(rng, 0, 7)));
    // An encode ID name shorter than seven characters is read back with an end mark, so the
    // expected text needs it. Names of the start and end codes are not stored at all.
    if (!withName || name.size() < 7) name.push_back(u'\0');
    e.ToneShow.Set(name);
    for (auto& b : e.reserved1) b = byte();
  };
  code(t->Tone5InfoStart, false);
  code(t->Tone5InfoEnd, false);
  t->Tone5InfoStart.Valid = static_cast<int16_t>(RandomInt(rng, 0, 1));
  for (auto& e : t->Info) {
    code(e, true);
    e.Valid = static_cast<int16_t>(RandomInt(rng, 0, 1));
  }
  // The upper limit is the largest positive 16-bit value; the encoder refuses a negative entry and
  // the decoder a stored high byte of 80.
  for (auto& v : t->CurTone5DefineTS) v = static_cast<int16_t>(RandomInt(rng, 0, 32767));
  return t;
}

}  // namespace

// Fixes the layout byte by byte. A code entry has ToneSet, count and tone length at offsets 1 to
// 3, digits two per byte from offset 4 and the name from offset 24. An info code has type,
// acknowledge and count first, digits one per byte from offset 3 and the name from offset 16.
TEST(Tone5Codec, GoldenBytesOfASmallGroup) {
  Start();
  UI::ScriptedUI ui;
  FillFixture(Live());
  Encoded(ModComm::SetCommDataBy5Tone());
  ASSERT_TRUE(LastEncode().ok());
  EXPECT_TRUE(ui.messages.empty());

  // Settings: own ID digits, then EncodeDelay after FirstDelayAfterStop.
  EXPECT_EQ(Hex(kSettings, 32),
            "01 02 03 05 46 01 02 03 04 05 00 00 15 0A 0B 16 01 0D 04 17 02 05 14 45 01 00 00 00 00 00 00 00");
  EXPECT_EQ(Hex(kToneTable, 4), "C0 5D 5C 5D");  // 24000, 23900
  EXPECT_EQ(Hex(kStart, 32), "00 02 05 28 12 34 5E 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
  EXPECT_EQ(Hex(kEnd, 4), "00 01 00 32");
  EXPECT_EQ(Hex(kInfoCodes, 32), "02 01 05 01 02 0E 04 05 00 00 00 00 00 00 00 00 41 42 20 20 20 20 20 00 00 00 00 00 00 00 00 00");
  EXPECT_EQ(Hex(kInfoCodes + 32, 3), "00 00 00");
  // Encode ID 10 has index 9, which is bit 1 of the second byte.
  EXPECT_EQ(Hex(kBitmap, 13), "00 02 00 00 00 00 00 00 00 00 00 00 00");
  EXPECT_EQ(Hex(kEncodeIds + 9 * 32, 32),
            "00 04 05 3C 12 3E EE 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 42 61 73 65 20 20 20 00");
  // Of the encode area only ID 10 is written.
  EXPECT_TRUE(AllZero(kEncodeIds, 9 * 32));
  EXPECT_TRUE(AllZero(kEncodeIds + 10 * 32, 90 * 32));

  // The info codes are marked as a whole, used or not, while an encode ID is marked when it is in
  // use. The 64 bytes from the start code include the end code.
  EXPECT_EQ(MarkedBlocks(), BlocksOf({{kSettings, 32}, {kStart, 64}, {kToneTable, 32}, {kInfoCodes, 512},
                                      {kBitmap, 16}, {kEncodeIds + 9 * 32, 32}}));
}

TEST(Tone5Codec, OwnIdStoredAsDigitValuesAndReadWithAnEndMark) {
  Start();
  FillFixture(Live());
  Encoded(ModComm::SetCommDataBy5Tone());
  EXPECT_EQ(Hex(0x024C1025, 7), "01 02 03 04 05 00 00");
  // Overwrites the ID with other digits, so that the check below cannot pass on the old text.
  Live().UncodeTones2.Set(u"0000000");
  RunDecoder(ModComm::Get5ToneFromCommData);
  EXPECT_EQ(Live().UncodeTones2.raw(), std::u16string_view(u"12345\0 ", 7));

  // A stored byte above 9 reads as its decimal text; the field keeps seven characters.
  Start();
  // The count of 4 refers to stored bytes. 07 0C 03 04 gives 7, 12, 3 and 4, so four bytes become
  // the five characters 71234.
  Poke(0x024C1023, "04");
  Poke(0x024C1025, "07 0C 03 04");
  RunDecoder(ModComm::Get5ToneFromCommData);
  EXPECT_EQ(Live().UncodeTones2.raw(), std::u16string_view(u"71234\0 ", 7));
  // A count above seven reads the seven digit bytes and no further.
  Start();
  Poke(0x024C1023, "FF");
  Poke(0x024C1025, "01 02 03 04 05 06 07 08 09");
  RunDecoder(ModComm::Get5ToneFromCommData);
  EXPECT_EQ(Live().UncodeTones2.raw(), std::u16string_view(u"1234567"));
}

// The last digit of an odd count shares its byte with a filler E, so 12345 ends in 5E. Padding up
// to the count is read back as digits, which turns 123 with count 5 into 123EE; the filler beyond
// the count is dropped.
TEST(Tone5Codec, CodeEntryDigitsTwoPerByte) {
  struct Case {
    std::u16string_view tones;
    int count;
    const char* stored;
    std::u16string_view readBack;
  } cases[] = {
      {u"12345", 5, "12 34 5E", u"12345"},
      {u"123", 5, "12 3E EE", u"123EE"},
      {u"1234", 4, "12 34 00", u"1234"},
      {u"123456", 3, "12 3E 00", u"123"},
      {u"", 0, "00 00 00", u""},
  };
  for (const auto& c : cases) {
    Start();
    Tone5Info e = CodeEntry(c.tones, c.count);
    // The last argument selects whether the name is handled: 1 for encode IDs, 0 for the start and
    // end codes.
    ModComm::SetCommDataBy5ToneCode(e, kEncodeIds, 1);
    EXPECT_EQ(Hex(kEncodeIds + 4, 3), c.stored);
    Tone5Info back{};
    ModComm::Get5ToneCodeFromCommData(back, kEncodeIds, 1);
    EXPECT_EQ(Clean16(back.Tones), std::u16string(c.readBack)) << c.stored;
    EXPECT_EQ(back.ToneCount, c.count);
  }
}

// Each digit takes a whole byte and is stored as its value, so E becomes 0E and no filler is
// needed for an odd count.
TEST(Tone5Codec, InfoCodeDigitsOnePerByte) {
  Start();
  ModComm::SetCommDataBy5ToneInfo(InfoCode(u"12E45", 5), kInfoCodes);
  EXPECT_EQ(Hex(kInfoCodes, 9), "02 01 05 01 02 0E 04 05 00");
  Tone5Infomation2 back{};
  ModComm::Get5ToneInfoFromCommData(back, kInfoCodes);
  EXPECT_EQ(back.Tones.raw(), std::u16string_view(u"12E45        "));
  EXPECT_EQ(back.ToneCount, 5);

  // Short tones are padded with repeat tones.
  Start();
  ModComm::SetCommDataBy5ToneInfo(InfoCode(u"7", 3), kInfoCodes);
  EXPECT_EQ(Hex(kInfoCodes + 3, 4), "07 0E 0E 00");

  // A stored digit byte above 15 gives two digits; the text is cut to the count.
  Start();
  // The bytes 1F, 02 and 03 give the text 1F23, and the count of 3 leaves 1F2.
  Poke(kInfoCodes, "00 00 03 1F 02 03");
  ModComm::Get5ToneInfoFromCommData(back, kInfoCodes);
  EXPECT_EQ(back.Tones.raw(), std::u16string_view(u"1F2          "));

  // FF FF FF: type, acknowledge and count 0, no digits.
  Start();
  // A count of FF means no digits at all, unlike other counts that are too large, which are cut to
  // 13. The record is filled beforehand to show that the read clears it.
  Poke(kInfoCodes, "FF FF FF 05 05");
  back = InfoCode(u"123", 3, u"x");
  ModComm::Get5ToneInfoFromCommData(back, kInfoCodes);
  EXPECT_EQ(back.CodeType, 0);
  EXPECT_EQ(back.UncodeAck, 0);
  EXPECT_EQ(back.ToneCount, 0);
  EXPECT_EQ(back.Tones.raw(), std::u16string_view(u"             "));
}

// Both directions apply the range. The encoder stores 70 for 20 and 120, and the decoder reads 70
// for bytes outside it; 1D and 1E, then 64 and 65, are the values on either side of the limits 30
// and 100.
TEST(Tone5Codec, ToneLongFallsBackTo70) {
  for (int stored : {20, 120}) {
    Start();
    FillFixture(Live());
    Live().Info[9].ToneLong = static_cast<uint8_t>(stored);
    Encoded(ModComm::SetCommDataBy5Tone());
    EXPECT_EQ(Hex(kEncodeIds + 9 * 32 + 3, 1), "46");
    EXPECT_EQ(Live().Info[9].ToneLong, stored);  // the live record keeps its value
  }
  struct Case {
    const char* stored;
    int read;
  } cases[] = {{"19", 70}, {"1D", 70}, {"1E", 30}, {"64", 100}, {"65", 70}, {"FF", 70}};
  for (const auto& c : cases) {
    Start();
    Poke(kEncodeIds + 3, c.stored);
    Tone5Info e{};
    ModComm::Get5ToneCodeFromCommData(e, kEncodeIds, 1);
    EXPECT_EQ(e.ToneLong, c.read) << c.stored;
  }
}

// The two kinds of name differ when empty: an info code reads back as blanks, an encode ID as an
// end mark followed by blanks. Both store at most seven characters, so LongerName is kept as
// LongerN.
TEST(Tone5Codec, NamesOfInfoCodesAndEncodeIds) {
  Start();
  // Info code: blank-filled seven bytes, or seven zero bytes for an empty name.
  ModComm::SetCommDataBy5ToneInfo(InfoCode(u"1", 1, u"AB"), kInfoCodes);
  EXPECT_EQ(Hex(kInfoCodes + 16, 8), "41 42 20 20 20 20 20 00");
  ModComm::SetCommDataBy5ToneInfo(InfoCode(u"1", 1, u""), kInfoCodes + 32);
  EXPECT_EQ(Hex(kInfoCodes + 32 + 16, 7), "00 00 00 00 00 00 00");
  ModComm::SetCommDataBy5ToneInfo(InfoCode(u"1", 1, u"LongerName"), kInfoCodes + 64);
  EXPECT_EQ(Hex(kInfoCodes + 64 + 16, 8), "4C 6F 6E 67 65 72 4E 00");

  for (const char* first : {"00", "FF"}) {
    // Replaces just the first byte of the stored AB; the 42 behind it remains, so the empty result
    // shows that the first byte alone decides.
    Poke(kInfoCodes + 16, first);
    Tone5Infomation2 back = InfoCode(u"1", 1, u"old");
    ModComm::Get5ToneInfoFromCommData(back, kInfoCodes);
    EXPECT_EQ(Clean16(back.ToneShow), u"") << first;
  }

  // Encode ID: a name field never written gives seven 0 bytes and reads as one zero character.
  Start();
  Tone5Info e = CodeEntry(u"1", 1);
  ModComm::SetCommDataBy5ToneCode(e, kEncodeIds, 1);
  EXPECT_EQ(Hex(kEncodeIds + 24, 8), "00 00 00 00 00 00 00 00");
  Tone5Info back{};
  back.ToneShow.Set(u"old");
  ModComm::Get5ToneCodeFromCommData(back, kEncodeIds, 1);
  EXPECT_EQ(back.ToneShow.raw(), std::u16string_view(u"\0       ", 8));
  // Without name (start and end code) the name bytes are neither written nor read.
  Start();
  // Gives the entry a name, so the zero bytes below come from the flag and not from an empty
  // field.
  e.ToneShow.Set(u"Start");
  ModComm::SetCommDataBy5ToneCode(e, kStart, 0);
  EXPECT_TRUE(AllZero(kStart + 24, 8));
  Poke(kStart + 24, "41 42");
  back.ToneShow.Set(u"kept");
  ModComm::Get5ToneCodeFromCommData(back, kStart, 0);
  EXPECT_EQ(Clean16(back.ToneShow), u"kept");
}

TEST(Tone5Codec, ToneTableLittleEndianAndHighByteFailure) {
  Start();
  FillFixture(Live());
  Encoded(ModComm::SetCommDataBy5Tone());
  EXPECT_EQ(Hex(kToneTable, 2), "C0 5D");

  Start();
  UI::ScriptedUI ui;
  FillFixture(Live());
  const Tone5Data before = Live();
  // These bytes differ from the live settings, so a read that kept them before the table failed
  // would show in the comparison.
  Poke(kSettings, "09 09 09 09 09");
  // Entry 3 of two-byte values starts at offset 6. 00 80 is 0x8000, one more than a signed 16-bit
  // field can hold.
  Poke(kToneTable + 6, "00 80");  // entry 3
  Poke(kEncodeIds + 3 * 32, "AA BB");
  RunDecoder(ModComm::Get5ToneFromCommData);
  EXPECT_FALSE(LastDecode().ok());
  EXPECT_EQ(Live(), before);  // nothing of the failed read is kept
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].buttons, UI::Buttons::OK);
  // The 3 is the index of the table entry that failed, and the same index selects the info code
  // and the encode ID in the dump. Encode ID index 3 lies 96 bytes into its area, at 24C0060.
  const std::string expected =
      "Get5ToneFromCommData_Error:3---\r\n"
      "24C1020\r\n09 09 09 09 09 00 00 00 00 00 00 00 00 00 00 00\r\n"
      "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\r\n"
      "24C1006\r\n00 80\r\n"
      "24C1040\r\n" +
      ModComm::HexDump(kStart, 64) +
      "\r\n24C0D00\r\n" + ModComm::HexDump(kInfoCodes + 3 * 32, 32) +
      "\r\n24C0060\r\nAA BB 00 00 00 00 00 00 00 00 00 00 00 00 00 00\r\n"
      "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
  EXPECT_EQ(ui.messages[0].text, expected);
  EXPECT_EQ(ModComm::Get5ToneFromCommDataErrorText(3), expected);

  // A later decoder call does nothing while the flag is false.
  Poke(kToneTable + 6, "00 00");
  // The table is readable again, so it is the earlier failure alone that stops this call, without
  // a second message.
  RunDecoder(ModComm::Get5ToneFromCommData);
  EXPECT_EQ(Live(), before);
  EXPECT_EQ(ui.messages.size(), 1u);
}

// The count limits follow from the layout. Forty digits fill 20 bytes of a code entry, so a count
// of 41 is refused; thirteen digits of an info code fill offsets 3 to 15, and a fourteenth would
// land on the first byte of the name.
TEST(Tone5Codec, EncoderErrorsStopWithTheMessage) {
  struct Case {
    const char* what;
    void (*set)(Tone5Data&);
  } cases[] = {
      {"own ID letter", [](Tone5Data& t) { t.UncodeTones2.Set(u"12A45"); }},
      {"own ID shorter than its count", [](Tone5Data& t) { t.UncodeTones2.Set(u"123"); }},
      {"FirstDelay 256", [](Tone5Data& t) { t.FirstDelay = 256; }},
      {"UncodeOptionBits -1", [](Tone5Data& t) { t.UncodeOptionBits = -1; }},
      {"tone table -1", [](Tone5Data& t) { t.CurTone5DefineTS[5] = -1; }},
      {"start code digit G", [](Tone5Data& t) { t.Tone5InfoStart = CodeEntry(u"12G", 3); }},
      {"info code digit *", [](Tone5Data& t) { t.InfoCode[4] = InfoCode(u"1*", 2); }},
      {"encode ID 41 digits", [](Tone5Data& t) { t.Info[9].ToneCount = 41; }},
      {"encode ID 255 digits", [](Tone5Data& t) { t.Info[9].ToneCount = 255; }},
      {"info code 14 digits", [](Tone5Data& t) { t.InfoCode[15].ToneCount = 14; }},
      {"start code 200 digits", [](Tone5Data& t) { t.Tone5InfoEnd.ToneCount = 200; }},
  };
  for (const auto& c : cases) {
    Start();
    UI::ScriptedUI ui;
    FillFixture(Live());
    c.set(Live());
    const Tone5Data before = Live();
    Encoded(ModComm::SetCommDataBy5Tone());
    EXPECT_FALSE(LastEncode().ok()) << c.what;
    ASSERT_EQ(ui.messages.size(), 1u) << c.what;
    // The text is the same whichever field was refused, so the case name in the output is what
    // tells the cases apart.
    EXPECT_EQ(FirstLines({ui.messages[0].text}), std::vector<std::string>{"SetCommDataBy5ToneError"});
    EXPECT_EQ(Live(), before) << c.what;
    // A refused count never spills into the neighbours of its entry.
    EXPECT_TRUE(AllZero(kEncodeIds + 10 * 32, 32)) << c.what;
    // The 16 bytes directly behind the end code, where digits would land if its count of 200 were
    // followed.
    EXPECT_TRUE(AllZero(0x024C1080, 16)) << c.what;
    // Starts at the third byte, since the second may already hold the bit of encode ID 10.
    EXPECT_TRUE(AllZero(kBitmap + 2, 14)) << c.what;
  }
}

// Under the locale ID of Simplified Chinese these characters need two bytes each, and the encoder
// refuses them in an encode ID name as well as in an info code name. The global setting is put
// back at the end for the tests that follow.
TEST(Tone5Codec, DoubleByteNameFails) {
  Start();
  UI::ScriptedUI ui;
  ModMain::SysLCID = "804";
  FillFixture(Live());
  Live().Info[9].ToneShow.Set(u"A\u4E2D");
  Encoded(ModComm::SetCommDataBy5Tone());
  EXPECT_FALSE(LastEncode().ok());
  EXPECT_EQ(FirstLines(ui.Texts()), std::vector<std::string>{"SetCommDataBy5ToneError"});

  Start();
  ModMain::SysLCID = "804";
  FillFixture(Live());
  Live().InfoCode[2].ToneShow.Set(u"\u4E2D");
  Encoded(ModComm::SetCommDataBy5Tone());
  EXPECT_FALSE(LastEncode().ok());
  ModMain::SysLCID = "409";
}

// Unlike the encoder, which refuses a count that is too large, the decoder lowers it to what the
// field holds: 200 becomes 40 and 20 becomes 13. The lowered count is also what the record keeps.
TEST(Tone5Codec, StoredCountsAboveCapacityAreCut) {
  Start();
  Poke(kEncodeIds + 2, "C8");  // 200 digits claimed
  ModComm::Image().fill(kEncodeIds + 4, 28, 0x12);
  Tone5Info e{};
  ModComm::Get5ToneCodeFromCommData(e, kEncodeIds, 1);
  EXPECT_EQ(e.ToneCount, ModComm::kTone5CodeDigits);
  EXPECT_EQ(Clean16(e.Tones), u"1212121212121212121212121212121212121212");

  Poke(kInfoCodes + 2, "14");  // 20 digits claimed
  // Fills the rest of the entry, name bytes included, so the text would be longer than thirteen
  // digits if the read ran past the digit field.
  ModComm::Image().fill(kInfoCodes + 3, 29, 0x07);
  Tone5Infomation2 c{};
  ModComm::Get5ToneInfoFromCommData(c, kInfoCodes);
  EXPECT_EQ(c.ToneCount, ModComm::kTone5InfoDigits);
  EXPECT_EQ(Clean16(c.Tones), u"7777777777777");
}

// The fixed seed gives the same 60 groups whenever the same generator code runs, and the round
// number in the message tells which one failed.
TEST(Tone5Codec, RoundTripOfRandomGroups) {
  std::mt19937 rng(5130);
  for (int round = 0; round < 60; ++round) {
    Start();
    const auto x = RandomGroup(rng);
    Live() = *x;
    Encoded(ModComm::SetCommDataBy5Tone());
    ASSERT_TRUE(LastEncode().ok()) << round;
    // Without this step a decoder that did nothing would pass, because the live record would still
    // equal the original.
    Scramble(Live());
    RunDecoder(ModComm::Get5ToneFromCommData);
    ASSERT_TRUE(LastDecode().ok()) << round;
    ASSERT_EQ(Live(), *x) << "round " << round;
  }
}

TEST(Tone5Codec, DocumentedLossesOfTheRoundTrip) {
  Start();
  FillFixture(Live());
  // Refers to the live record itself, so after the decode the checks below see what was read.
  Tone5Data& t = Live();
  // The name is cut to the seven characters "Twelve " with its blank, which cannot be told from
  // the blank filling of the field. The single digit with count 3 comes back as 1EE.
  t.InfoCode[1] = InfoCode(u"1", 3, u"Twelve chars");  // padded tones; name cut to 7
  t.InfoCode[2].CodeType = 0xFF;                        // 0xFF reads as 0
  t.Info[9].ToneShow.Set(u"Eight ch");                  // 8th character not stored
  t.Info[9].ToneLong = 25;                              // outside 30..100: 70
  t.Info[20].Valid = 0;
  t.Info[20].ToneCount = 3;                             // not in use: not stored, kept
  Encoded(ModComm::SetCommDataBy5Tone());
  RunDecoder(ModComm::Get5ToneFromCommData);
  EXPECT_EQ(Clean16(t.InfoCode[1].Tones), u"1EE");
  EXPECT_EQ(Clean16(t.InfoCode[1].ToneShow), u"Twelve");
  EXPECT_EQ(t.InfoCode[1].ToneShow.raw(), std::u16string_view(u"Twelve          "));
  EXPECT_EQ(t.InfoCode[2].CodeType, 0);
  // Seven characters are stored and none of them is an end mark, so the read adds none and the
  // eighth place is blank.
  EXPECT_EQ(t.Info[9].ToneShow.raw(), std::u16string_view(u"Eight c "));
  EXPECT_EQ(t.Info[9].ToneLong, 70);
  EXPECT_EQ(t.Info[20].Valid, 0);
  EXPECT_EQ(t.Info[20].ToneCount, 3);
}

// Part flag 8 belongs to the 5-tone data. The bytes reach the image with the flag at 0 or 1, but
// the blocks are marked just for 1, and in the production set instead of the normal one.
TEST(Tone5Codec, ProductionExportMarksOnlyWhenItsPartIsSelected) {
  for (int16_t flag : {0, 1}) {
    Start();
    Mod_AutoTest::IsNormalUse = 0;
    Mod_AutoTest::IsAutoTestOpen = -1;
    Mod_AutoTest::ProductionPartFlags[8] = flag;
    FillFixture(Live());
    Encoded(ModComm::SetCommDataBy5Tone());
    EXPECT_EQ(Hex(kBitmap + 1, 1), "02");
    EXPECT_TRUE(MarkedBlocks().empty());
    const auto expected = flag ? BlocksOf({{kSettings, 32}, {kStart, 64}, {kToneTable, 32}, {kInfoCodes, 512},
                                           {kBitmap, 16}, {kEncodeIds + 9 * 32, 32}})
                               : std::set<uint32_t>{};
    EXPECT_EQ(MarkedBlocks(Mod_AutoTest::ProductionBlockFlags()), expected) << flag;
    ResetImage();
  }
}

TEST(Tone5Codec, NewCodeplugGoldenBytesAndRoundTrip) {
  NewCodeplug();
  UI::ScriptedUI ui;
  // Copied before encoding and scrambling, as the basis of the expected record further down.
  const auto fresh = std::make_unique<Tone5Data>(Live());
  Encoded(ModComm::SetCommDataBy5Tone());
  ASSERT_TRUE(LastEncode().ok());
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(Hex(kSettings, 32),
            "00 00 00 00 46 00 00 00 00 00 00 00 14 0A 0A 14 00 0D 00 14 02 00 14 00 00 00 00 00 00 00 00 00");
  EXPECT_EQ(Hex(kToneTable, 32),
            "C0 5D 68 29 50 2D 9C 31 B0 36 C4 3B 3C 41 7C 47 20 4E F0 55 60 6D A4 1F E4 25 92 22 90 65 54 24");
  // Start and end code of a new codeplug have tone length 0, stored as 70.
  EXPECT_EQ(Hex(kStart, 4), "00 00 00 46");
  EXPECT_EQ(Hex(kEnd, 4), "00 00 00 46");
  EXPECT_TRUE(AllZero(kStart + 4, 28));
  EXPECT_TRUE(AllZero(kEnd + 4, 28));
  EXPECT_TRUE(AllZero(kInfoCodes, 512));
  // 0xC80 bytes of encode IDs plus the 16-byte bitmap block behind them.
  EXPECT_TRUE(AllZero(kEncodeIds, 0xC80 + 16));  // no encode ID in use, bitmap clear
  EXPECT_EQ(MarkedBlocks(),
            BlocksOf({{kSettings, 32}, {kStart, 64}, {kToneTable, 32}, {kInfoCodes, 512}, {kBitmap, 16}}));

  Scramble(Live());
  RunDecoder(ModComm::Get5ToneFromCommData);
  ASSERT_TRUE(LastDecode().ok());
  // The read does not give back the fresh record exactly, so the differences it makes are applied
  // to the copy: tone length 0 becomes 70, and texts without digits or name take the form the
  // decoder writes.
  Tone5Data expected = *fresh;
  for (Tone5Info* e : {&expected.Tone5InfoStart, &expected.Tone5InfoEnd}) {
    e->ToneLong = 70;
    e->Tones.ClearBlank();  // no digits read: a blank text
  }
  expected.UncodeTones2.Set(std::u16string_view(u"\0", 1));  // the empty ID as read: an end mark
  for (auto& c : expected.InfoCode) {
    c.Tones.ClearBlank();
    c.ToneShow.ClearBlank();
  }
  // A clear bitmap reads as Valid 0 for all encode IDs. Their other fields stay as in the fresh
  // copy, since neither Scramble() nor the read changes them while an ID is not in use.
  for (auto& e : expected.Info) e.Valid = 0;
  EXPECT_EQ(Live(), expected);
}
