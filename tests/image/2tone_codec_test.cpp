/*
 * Checks how the 2-tone settings, 24 encode entries and 16 decode entries pass between the live
 * codeplug records and the byte image. A typical test calls Start(), fills the records or pokes
 * bytes into the image, runs the encoder or the decoder, and then compares bytes, marked blocks or
 * records. The records, the image and the results behind LastEncode() and LastDecode() outlast a
 * single call, so Start() has to come before any data is set. Expected bytes are written out as
 * literals, so a change of the stored layout has to be made here as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "codec_test_support.h"
#include "image/list_codecs.h"
#include "image/comm.h"
#include "model/codeplug_access.h"
#include "model/records/data_head.h"
#include "support/scripted_ui.h"
#include "support/shown.h"

using namespace codec_test;

namespace {

// Addresses in the image. The 24 encode entries of 16 bytes take 0x180 bytes, so their bitmap
// follows directly at 0x024C1280; the 16 decode entries of 32 bytes take 0x200 bytes and end where
// the decode bitmap begins.
constexpr uint32_t kEncode = 0x024C1100;
constexpr uint32_t kEncodeBitmap = 0x024C1280;
constexpr uint32_t kSettingsBlock = 0x024C1290;
constexpr uint32_t kDecode = 0x024C2400;
constexpr uint32_t kDecodeBitmap = 0x024C2600;

// Gives a reference into the codeplug, so a test that assigns through it changes what the encoder
// reads, and later sees what the decoder wrote.
Tone2Data& Live() { return Codeplug::DataHead(Data).Tone2SetData; }
// The decode entries are held apart from Tone2SetData, so a comparison of Live() does not cover
// them and tests compare this array separately.
std::array<Tone2_Decode, kTone2Decodes>& Decodes() { return Codeplug::Tone2_Decodes(Data); }

// Clears both records as well as the image; otherwise entries left by one test would be encoded by
// the next.
void Start() {
  ResetImage();
  Live() = Tone2Data{};
  Decodes() = {};
}

// Leaves ID at 0. The decoder numbers encode entries from 1, so a test that compares whole records
// must set the ID itself.
tone2inf Encode(double first, double second, std::u16string_view name) {
  tone2inf e{};
  e.Valid = 1;
  e.FirstTone = first;
  e.SecondTone = second;
  e.ToneShow.Set(name);
  return e;
}

Tone2_Decode Decode(double first, double second, int ack, std::u16string_view name) {
  Tone2_Decode d{};
  d.Valid = 1;
  d.FirstTone = first;
  d.SecondTone = second;
  d.Decode_ACK = static_cast<uint8_t>(ack);
  d.ToneShow.Set(name);
  return d;
}

// Puts entries at the edge of what can be stored: 6553.5 Hz is the largest tone that fits 16 bits
// of tenths, and the names of eight and sixteen characters fill their fields without room for an
// end mark. IDs run from 1 for encode entries but from 0 for decode entries.
void FillFixture() {
  Tone2Data& t = Live();
  // The image has no place for these three values: the first nine bytes of the settings block stay
  // 0, and a read sets the fields to 0.
  t.Decode_FirstTone = 321.7;
  t.Decode_SecondTone = 928.1;
  t.Decode_ACK = 2;
  t.Tone1 = 5;
  t.Tone2 = 6;
  t.LongTone = 10;
  t.Interval = 1;
  t.ResetTime = 11;
  t.Beep = 1;
  t.DecodeType = 2;
  for (int e = 0; e < 24; ++e) t.Inf[e].ID = static_cast<int16_t>(e + 1);
  t.Inf[0] = Encode(1000.0, 1500.0, u"AB");
  t.Inf[0].ID = 1;
  t.Inf[9] = Encode(6553.5, 0.0, u"Eight ch");
  t.Inf[9].ID = 10;
  for (int j = 0; j < 16; ++j) Decodes()[j].ID = static_cast<int16_t>(j);
  Decodes()[3] = Decode(1234.56, 2000.0, 7, u"Sixteen chars..!");
  Decodes()[3].ID = 3;
}

// A name the encoder keeps as it is (no trailing blank), with the end mark the decoder adds
// when the name is shorter than the bytes that hold it.
template <std::size_t N>
void RandomName(std::mt19937& rng, FixedText<N>& field) {
  std::u16string name = RandomText(rng, kNameChars, static_cast<std::size_t>(RandomInt(rng, 0, N)));
  if (!name.empty() && name.back() == u' ') name.back() = u'X';
  if (name.size() < N) name.push_back(u'\0');
  field.Set(name);
}

// Draws whole tenths up to 6553.5, so that storing the tone loses nothing.
double RandomTone(std::mt19937& rng) { return RandomInt(rng, 0, 65535) / 10.0; }

}  // namespace

TEST(Tone2Codec, StoredToneIsTenthsOfAHertzRoundedHalfToEven) {
  struct Case {
    double hz;
    uint16_t stored;
  } cases[] = {{1000.0, 10000}, {1234.56, 12346}, {0.0, 0},    {6553.5, 65535},
               {0.25, 2},       {0.75, 8},        {1.25, 12}, {-0.04, 0}};
  for (const auto& c : cases) EXPECT_EQ(ModComm::Tone2ToStored(c.hz), c.stored) << c.hz;
  EXPECT_DOUBLE_EQ(ModComm::Tone2FromStored(12346), 1234.6);
  for (double bad : {6553.6, -0.06, -1.0, 1e9, std::numeric_limits<double>::quiet_NaN()})
    EXPECT_THROW(ModComm::Tone2ToStored(bad), std::exception) << bad;
}

// An encode entry is two little-endian tones, four 0 bytes and eight name bytes; 1000.0 Hz is
// 10000, or 0x2710, stored as 10 27. A decode entry has its tones first, Decode_ACK at offset 4
// and sixteen name bytes from offset 5.
TEST(Tone2Codec, GoldenBytesAndExactBlocks) {
  Start();
  UI::ScriptedUI ui;
  FillFixture();
  const Tone2Data before = Live();
  const auto decodesBefore = Decodes();
  Encoded(ModComm::SetCommDataBy2Tone());
  ASSERT_TRUE(LastEncode().ok());
  EXPECT_TRUE(ui.messages.empty());

  EXPECT_EQ(Hex(kEncode, 16), "10 27 98 3A 00 00 00 00 41 42 00 00 00 00 00 00");
  EXPECT_EQ(Hex(kEncode + 9 * 16, 16), "FF FF 00 00 00 00 00 00 45 69 67 68 74 20 63 68");
  EXPECT_TRUE(AllZero(kEncode + 16, 8 * 16));
  EXPECT_TRUE(AllZero(kEncode + 10 * 16, 14 * 16));
  // Bit n stands for entry n, lowest bit first: entry 9 is bit 1 of the second byte, hence 02.
  EXPECT_EQ(Hex(kEncodeBitmap, 3), "01 02 00");
  EXPECT_EQ(Hex(kSettingsBlock, 16), "00 00 00 00 00 00 00 00 00 05 06 0A 01 0B 01 02");
  EXPECT_EQ(Hex(kDecode + 3 * 32, 32),
            "3A 30 20 4E 07 53 69 78 74 65 65 6E 20 63 68 61 72 73 2E 2E 21 00 00 00 00 00 00 00 00 00 00 00");
  EXPECT_TRUE(AllZero(kDecode, 3 * 32));
  EXPECT_TRUE(AllZero(kDecode + 4 * 32, 12 * 32));
  EXPECT_EQ(Hex(kDecodeBitmap, 2), "08 00");

  // Entries not in use are left unmarked. A bitmap marks its whole 16-byte block although it needs
  // just three or two bytes.
  EXPECT_EQ(MarkedBlocks(), BlocksOf({{kEncode, 16}, {kEncode + 9 * 16, 16}, {kEncodeBitmap, 16},
                                      {kSettingsBlock, 16}, {kDecode + 3 * 32, 32}, {kDecodeBitmap, 16}}));
  EXPECT_EQ(Live(), before);
  // The rounding stays in the image: the live entry still holds 1234.56 although 12346 was stored.
  EXPECT_EQ(Decodes(), decodesBefore);
}

// The two lists treat an unused entry differently. An encode entry is reset to an empty one with
// its ID, while a decode entry gets Valid 0 and its ID but keeps tones and name. The fields are
// changed after the encode, so that the read has something to undo.
TEST(Tone2Codec, ReadEmptiesWhatTheRadioDoesNotHold) {
  Start();
  FillFixture();
  Encoded(ModComm::SetCommDataBy2Tone());
  Live().Inf[5].FirstTone = 99.0;  // not in use: emptied by the read
  Live().Inf[5].ToneShow.Set(u"gone");
  Live().reserved1.fill(7);
  Decodes()[6].FirstTone = 55.5;   // not in use: a decode entry keeps its fields
  Decodes()[6].ToneShow.Set(u"kept");
  Decodes()[6].Valid = 1;
  RunDecoder(ModComm::Get2ToneFromCommData);
  ASSERT_TRUE(LastDecode().ok());

  const Tone2Data& t = Live();
  EXPECT_EQ(t.Decode_FirstTone, 0.0);
  EXPECT_EQ(t.Decode_SecondTone, 0.0);
  EXPECT_EQ(t.Decode_ACK, 0);
  EXPECT_EQ(t.reserved1, (std::array<uint8_t, 16>{}));
  tone2inf emptied{};
  emptied.ID = 6;
  EXPECT_EQ(t.Inf[5], emptied);
  EXPECT_EQ(t.Inf[0].FirstTone, 1000.0);
  // A short name comes back with an end mark and then blanks up to eight characters; raw() is
  // compared because the cleaned text would hide that.
  EXPECT_EQ(t.Inf[0].ToneShow.raw(), std::u16string_view(u"AB\0     ", 8));
  EXPECT_EQ(t.Inf[9].FirstTone, 6553.5);
  EXPECT_EQ(t.Inf[9].ToneShow.raw(), std::u16string_view(u"Eight ch"));
  EXPECT_EQ(t.Tone1, 5);
  EXPECT_EQ(t.DecodeType, 2);

  EXPECT_EQ(Decodes()[3].ID, 3);
  EXPECT_DOUBLE_EQ(Decodes()[3].FirstTone, 1234.6);
  EXPECT_EQ(Decodes()[3].Decode_ACK, 7);
  EXPECT_EQ(Decodes()[3].ToneShow.raw(), std::u16string_view(u"Sixteen chars..!"));
  EXPECT_EQ(Decodes()[6].Valid, 0);
  EXPECT_EQ(Decodes()[6].ID, 6);
  EXPECT_EQ(Decodes()[6].FirstTone, 55.5);
  EXPECT_EQ(Clean16(Decodes()[6].ToneShow), u"kept");
}

// The bitmaps are poked too, because the fields of an entry whose bit is clear are not taken from
// the image. 07 puts encode entries 0 to 2 in use.
TEST(Tone2Codec, NamesStopAtZeroOrFF) {
  Start();
  Poke(kEncodeBitmap, "07");
  Poke(kEncode + 8, "41 FF 42");
  Poke(kEncode + 16 + 8, "00 41");
  Poke(kEncode + 32 + 8, "80 41");  // 0x80 is a character of the Western code page
  Poke(kDecodeBitmap, "01");
  ModComm::Image().fill(kDecode + 5, 17, 0x5A);  // no end mark: the 17th character is cut
  RunDecoder(ModComm::Get2ToneFromCommData);
  EXPECT_EQ(Live().Inf[0].ToneShow.raw(), std::u16string_view(u"A\0      ", 8));
  EXPECT_EQ(Live().Inf[1].ToneShow.raw(), std::u16string_view(u"\0       ", 8));
  EXPECT_EQ(Live().Inf[2].ToneShow.raw(), std::u16string_view(u"\u20ACA\0     ", 8));
  EXPECT_EQ(Decodes()[0].ToneShow.raw(), std::u16string_view(u"ZZZZZZZZZZZZZZZZ"));
}

// The image has a single bit for Valid, so 2 is stored like 1 and comes back as 1. Entries 0 and 4
// in use give 0x11 in the first byte.
TEST(Tone2Codec, AnyPositiveValidCountsAsInUse) {
  Start();
  FillFixture();
  Live().Inf[4] = Encode(100.0, 200.0, u"Two");
  Live().Inf[4].Valid = 2;
  Encoded(ModComm::SetCommDataBy2Tone());
  EXPECT_EQ(Hex(kEncodeBitmap, 1), "11");
  RunDecoder(ModComm::Get2ToneFromCommData);
  EXPECT_EQ(Live().Inf[4].Valid, 1);
  EXPECT_EQ(Live().Inf[4].SecondTone, 200.0);
}

// Whole records are compared, so the generated values must survive storage. Unused encode entries
// stay at their defaults because the read empties them; unused decode entries get random fields
// because the read must keep those.
TEST(Tone2Codec, RoundTripOfRandomSettings) {
  std::mt19937 rng(2131);
  for (int round = 0; round < 100; ++round) {
    Start();
    Tone2Data x{};
    auto byte = [&] { return static_cast<uint8_t>(RandomInt(rng, 0, 255)); };
    x.Tone1 = byte();
    x.Tone2 = byte();
    x.LongTone = byte();
    x.Interval = byte();
    x.ResetTime = byte();
    x.Beep = byte();
    x.DecodeType = byte();
    for (int e = 0; e < 24; ++e) {
      tone2inf& inf = x.Inf[e];
      inf.ID = static_cast<int16_t>(e + 1);
      if (RandomInt(rng, 0, 1) == 0) continue;
      inf.Valid = 1;
      inf.FirstTone = RandomTone(rng);
      inf.SecondTone = RandomTone(rng);
      RandomName(rng, inf.ToneShow);
    }
    std::array<Tone2_Decode, kTone2Decodes> y{};
    for (int j = 0; j < 16; ++j) {
      Tone2_Decode& d = y[j];
      d.ID = static_cast<int16_t>(j);
      d.Valid = static_cast<int16_t>(RandomInt(rng, 0, 1));
      d.FirstTone = RandomTone(rng);
      d.SecondTone = RandomTone(rng);
      d.Decode_ACK = byte();
      RandomName(rng, d.ToneShow);
      for (auto& b : d.reserved1) b = byte();
    }
    Live() = x;
    Decodes() = y;
    Encoded(ModComm::SetCommDataBy2Tone());
    ASSERT_TRUE(LastEncode().ok()) << round;

    // Change everything the image carries.
    Live().Tone1 = 1;
    // This sets the IDs to 0, and the loop below sets those of the decode entries to 99, so the
    // read has to restore both numberings.
    for (auto& inf : Live().Inf) inf = Encode(1.0, 2.0, u"junk");
    for (auto& d : Decodes()) {
      // The image holds no fields for an unused entry, so a change made there could not be undone
      // by the read.
      if (d.Valid) {
        d.FirstTone = 3.0;
        d.SecondTone = 4.0;
        d.Decode_ACK = 5;
        d.ToneShow.Set(u"junk");
      }
      d.Valid = static_cast<int16_t>(1 - d.Valid);
      d.ID = 99;
    }
    RunDecoder(ModComm::Get2ToneFromCommData);
    ASSERT_TRUE(LastDecode().ok()) << round;
    ASSERT_EQ(Live(), x) << "round " << round;
    for (int j = 0; j < 16; ++j) {
      ASSERT_EQ(Decodes()[j], y[j]) << "round " << round << " entry " << j;
    }
  }
}

// 0.04 Hz is 0.4 tenths and is stored as 0, so a small tone disappears without an error.
TEST(Tone2Codec, DocumentedLossesOfTheRoundTrip) {
  Start();
  FillFixture();
  Live().Inf[2] = Encode(1234.56, 0.04, u"AB  ");  // tenths of a Hz; trailing blanks cleaned
  Encoded(ModComm::SetCommDataBy2Tone());
  RunDecoder(ModComm::Get2ToneFromCommData);
  EXPECT_DOUBLE_EQ(Live().Inf[2].FirstTone, 1234.6);
  EXPECT_EQ(Live().Inf[2].SecondTone, 0.0);
  EXPECT_EQ(Live().Inf[2].ToneShow.raw(), std::u16string_view(u"AB\0     ", 8));
  EXPECT_EQ(Live().Decode_FirstTone, 0.0);
}

TEST(Tone2Codec, EncoderErrorsStopWithTheMessage) {
  struct Case {
    const char* what;
    void (*set)();
  } cases[] = {
      {"encode tone too high", [] { Live().Inf[9].SecondTone = 6553.6; }},
      {"encode tone negative", [] { Live().Inf[0].FirstTone = -1.0; }},
      {"decode tone NaN", [] { Decodes()[3].FirstTone = std::numeric_limits<double>::quiet_NaN(); }},
      {"decode tone too high", [] { Decodes()[3].SecondTone = 7000.0; }},
  };
  for (const auto& c : cases) {
    Start();
    UI::ScriptedUI ui;
    FillFixture();
    c.set();
    // Taken after the bad value is set, so the comparison below shows that the failed encode
    // changed nothing in this record.
    const Tone2Data before = Live();
    Encoded(ModComm::SetCommDataBy2Tone());
    EXPECT_FALSE(LastEncode().ok()) << c.what;
    EXPECT_EQ(FirstLines(ui.Texts()), std::vector<std::string>{"SetCommDataBy2ToneError"}) << c.what;
    EXPECT_EQ(ui.messages[0].buttons, UI::Buttons::OK);
    EXPECT_EQ(Live(), before) << c.what;
  }
  // A failure stops where it stands: the entries before it stay written.
  Start();
  UI::ScriptedUI ui;
  FillFixture();
  Live().Inf[9].FirstTone = 1e6;
  Encoded(ModComm::SetCommDataBy2Tone());
  // Entry 0 was written before entry 9 failed. The decode bitmap is still 0 although decode entry
  // 3 is in use, so the encoder had not reached it.
  EXPECT_EQ(Hex(kEncode, 2), "10 27");
  EXPECT_TRUE(AllZero(kEncode + 9 * 16, 16));
  EXPECT_TRUE(AllZero(kDecodeBitmap, 2));
}

TEST(Tone2Codec, DoubleByteNameFails) {
  Start();
  UI::ScriptedUI ui;
  // 804 is the locale ID of Simplified Chinese, whose code page needs two bytes for each of these
  // characters, and the encoder refuses such a name. The setting is global and is put back at the
  // end; the checks between are EXPECTs, which do not leave the test early.
  ModMain::SysLCID = "804";
  FillFixture();
  Decodes()[3].ToneShow.Set(u"\u4E2D\u6587");
  Encoded(ModComm::SetCommDataBy2Tone());
  EXPECT_FALSE(LastEncode().ok());
  EXPECT_EQ(FirstLines(ui.Texts()), std::vector<std::string>{"SetCommDataBy2ToneError"});
  ModMain::SysLCID = "409";
}

// In this mode the bytes are written whatever the flag says. Part flag 7 decides whether the
// blocks are marked, and the marks go to the production set while the normal set stays empty.
TEST(Tone2Codec, ProductionExportMarksOnlyWhenItsPartIsSelected) {
  for (int16_t flag : {0, 1}) {
    Start();
    Mod_AutoTest::IsNormalUse = 0;
    Mod_AutoTest::IsAutoTestOpen = -1;
    Mod_AutoTest::ProductionPartFlags[7] = flag;
    FillFixture();
    Encoded(ModComm::SetCommDataBy2Tone());
    EXPECT_EQ(Hex(kEncodeBitmap, 1), "01");
    EXPECT_TRUE(MarkedBlocks().empty());
    const auto expected = flag ? BlocksOf({{kEncode, 16}, {kEncode + 9 * 16, 16}, {kEncodeBitmap, 16},
                                           {kSettingsBlock, 16}, {kDecode + 3 * 32, 32}, {kDecodeBitmap, 16}})
                               : std::set<uint32_t>{};
    EXPECT_EQ(MarkedBlocks(Mod_AutoTest::ProductionBlockFlags()), expected) << flag;
    ResetImage();
  }
}

TEST(Tone2Codec, DecoderDoesNothingAfterAnEarlierFailure) {
  Start();
  FillFixture();
  const Tone2Data before = Live();
  const auto decodesBefore = Decodes();
  // Both bitmaps now claim all entries, so a decoder that ignored the earlier failure would change
  // the records.
  Poke(kEncodeBitmap, "FF FF FF");
  Poke(kDecodeBitmap, "FF FF");
  LastDecode() = EarlierFailure();
  RunDecoder(ModComm::Get2ToneFromCommData);
  EXPECT_EQ(Live(), before);
  EXPECT_EQ(Decodes(), decodesBefore);
}

// Every stored byte has a reading, so no image makes the 2-tone decoder fail; its message is
// built from the image as it stands when a failure does occur.
TEST(Tone2Codec, DecoderErrorTextHasTheFixedForm) {
  Start();
  UI::ScriptedUI ui;
  // 0x1600 bytes from 0x024C1100 reach past the decode bitmap at 0x024C2600. FF FF is 65535, read
  // as 6553.5 Hz, and a name that begins with FF is empty.
  ModComm::Image().fill(kEncode, 0x1600, 0xFF);  // every entry in use, every byte FF
  RunDecoder(ModComm::Get2ToneFromCommData);
  EXPECT_TRUE(LastDecode().ok());
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(Live().Inf[23].FirstTone, 6553.5);
  EXPECT_EQ(Live().Inf[23].ToneShow.raw(), std::u16string_view(u"\0       ", 8));
  EXPECT_EQ(Decodes()[15].Decode_ACK, 255);

  Start();
  Poke(kSettingsBlock + 9, "05 06 0A 01 0B 01 02");
  Poke(kEncode + 2 * 16, "10 27 98 3A");
  Poke(kDecode + 2 * 32, "A0 2F");
  Poke(kDecode + 2 * 32 + 16, "41");
  // The number selects the entry dumped from both lists: 2 gives the encode entry at 0x24C1120 and
  // the decode entry at 0x24C2440. The latter takes two rows, and the 41 poked at offset 16 opens
  // the second.
  EXPECT_EQ(ModComm::Get2ToneFromCommDataErrorText(2),
            "Get2ToneFromCommData_Error:2---\r\n"
            "24C1290\r\n00 00 00 00 00 00 00 00 00 05 06 0A 01 0B 01 02\r\n"
            "24C1120\r\n10 27 98 3A 00 00 00 00 00 00 00 00 00 00 00 00\r\n"
            "24C2440\r\nA0 2F 00 00 00 00 00 00 00 00 00 00 00 00 00 00\r\n"
            "41 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
}

// The settings and both bitmaps are marked even with no entry in use. The length 0x190 is 0x180
// bytes of encode entries plus the 16-byte bitmap block, and 0x210 is the same sum for the decode
// area.
TEST(Tone2Codec, NewCodeplugGoldenBytesAndRoundTrip) {
  NewCodeplug();
  UI::ScriptedUI ui;
  const auto freshDecodes = Decodes();
  Encoded(ModComm::SetCommDataBy2Tone());
  ASSERT_TRUE(LastEncode().ok());
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(Hex(kSettingsBlock, 16), "00 00 00 00 00 00 00 00 00 05 05 0A 00 0A 00 00");
  EXPECT_TRUE(AllZero(kEncode, 0x190));  // no encode entry, bitmap clear
  EXPECT_TRUE(AllZero(kDecode, 0x210));  // no decode entry, bitmap clear
  EXPECT_EQ(MarkedBlocks(), BlocksOf({{kEncodeBitmap, 16}, {kSettingsBlock, 16}, {kDecodeBitmap, 16}}));

  RunDecoder(ModComm::Get2ToneFromCommData);
  ASSERT_TRUE(LastDecode().ok());
  // The read rebuilds the settings from the image alone: the decode tones are 0 and the
  // blank names of the unused encode entries become empty.
  Tone2Data expected{};
  expected.Tone1 = 5;
  expected.Tone2 = 5;
  expected.LongTone = 10;
  expected.ResetTime = 10;
  for (int e = 0; e < 24; ++e) expected.Inf[e].ID = static_cast<int16_t>(e + 1);
  EXPECT_EQ(Live(), expected);
  EXPECT_EQ(Decodes(), freshDecodes);
}
