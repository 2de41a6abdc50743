/*
 * Checks the APRS part of the option codec: fixed settings at 0x2501000, the beacon text at
 * 0x2501200 and the list of digital entries at 0x2501800. Encode and Decode run the whole option
 * codec on the shared settings and image, so a test sets fields or bytes first and then looks at
 * the APRS areas. Golden bytes fix the layout, single cases fix how odd bytes are read, and random
 * round trips show which fields travel. The last test shows that a value that does not fit stops
 * the encoder before later sections run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "codec_test_support.h"
#include "image/codec_aprs.h"
#include "image/codec_option.h"
#include "image/comm.h"
#include "model/codeplug_access.h"
#include "model/records/aprs.h"
#include "support/scripted_ui.h"
#include "support/shown.h"

using namespace codec_test;

namespace {

APRS_Information& Aprs() { return Codeplug::AprsData(Data); }

void Encode() { Encoded(ModComm::SetCommDataByOption()); }
void Decode() { RunDecoder(ModComm::GetOptionFromCommData); }

// Fills with blanks up to n characters, the way a fixed-length text field looks when read raw. A
// longer text would be cut to n.
std::u16string Padded(std::u16string text, std::size_t n) {
  text.resize(n, u' ');
  return text;
}

// The 16-bit settings written as plain bytes, in image order.
struct ByteSetting {
  // Each entry pairs an image address with a pointer into the live settings, so writing through
  // field changes the codeplug itself.
  uint32_t addr;
  int16_t* field;
};
std::vector<ByteSetting> WordBytes() {
  APRS_Information& a = Aprs();
  return {{0x2501000, &a.AprsUpDate},   {0x2501005, &a.AprsTxDelay},  {0x2501006, &a.AprsTxCdt},
          {0x2501007, &a.AprsCtc},      {0x250100A, &a.AprsTxSpace},  {0x250100B, &a.AprsFixTime},
          {0x250100C, &a.AprsBeep},     {0x250100E, &a.LatiDegree},   {0x250100F, &a.LatiMinInt},
          {0x2501010, &a.LatiMinMark},  {0x2501011, &a.LatiKind},     {0x2501012, &a.LongtiDegree},
          {0x2501013, &a.LongtiMinInt}, {0x2501014, &a.LongtiMinMark}, {0x2501015, &a.LongtiKind},
          {0x250101C, &a.DestId},       {0x2501023, &a.SourceId},     {0x25010A5, &a.AprsExtSel1}};
}

}  // namespace

// ---- golden bytes ----------------------------------------------------------------------

TEST(AprsCodec, SettingsGoldenBytes) {
  Reset();
  UI::ScriptedUI ui;
  APRS_Information& a = Aprs();
  // Gives each plain byte setting the low byte of its own address, such as 0x1C for DestId at
  // 0x250101C. Two swapped fields then show up as bytes out of place in the golden image.
  for (auto& w : WordBytes()) *w.field = static_cast<int16_t>(w.addr & 0xFF);
  a.AprsTxFreq = 144.39;
  a.AprsDcs = 0x0123;
  a.FixPoinsion = 0;
  a.DestAdd.Set(std::string_view("ABC"));
  a.SourceAdd.Set(std::string_view("ZZ9ZZZ"));
  a.GateAdd.Set(std::string_view("WIDE1-1,WIDE2-1"));
  a.GpsTable.Set(std::string_view("/"));
  a.GpsIcon.Set(std::string_view("["));
  a.AprsTxPower = 7;          // read back And 3
  a.AprsPrewave = 0x3C;
  a.AprsUpKind = 1;
  a.DigiAprsUpDate = 2;
  a.DigiUpNum = 3;
  // Channel numbers are stored minus one with the low byte first: 100 becomes 63 00 and 4002
  // becomes A1 0F. Zero, for no channel, is stored as 0x0FA2, and 4003 comes out as the same two
  // bytes.
  a.DigiUpChan = {0, 1, 4002, 4003, 2, 0, 0, 100};
  // Eight packed decimal digits, high digits first: 460001 becomes 00 46 00 01.
  a.DigiUpId1 = {460001, 0, 99999999, 1, 0, 0, 0, 12345678};
  a.DigiUpAttr1 = {0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77};
  a.AprsRoamSet = 1;
  a.DigiAprsSlot = {0, 1, 2, 3, 0, 1, 2, 3};
  a.AprsBsEnWait = 0x0F;
  a.Altitude = 0x1234;
  // Flags 1 to 8 share one byte with flag 1 as the lowest bit, so flags 1 and 8 give 0x81. Flag 9
  // has the next byte to itself.
  a.AprsExtFlag1 = 1;
  a.AprsExtFlag8 = 1;
  a.AprsExtFlag9 = 1;
  a.AprsExtSel2 = 0xAA;
  a.AprsExtSel3 = 0xAB;
  a.AprsExtFreq = {0.0, 145.0125, 0, 0, 0, 0, 0, 999.99999};
  a.DigiUpId = 777;           // not carried
  a.AltitudeUnit = 1;         // not carried
  // A filler that differs from zero tells bytes the encoder writes as 0 from bytes it does not
  // touch. The last 0x34 bytes of the area must still be EE afterwards.
  ModComm::Image().fill(0x2501000, 256, 0xEE);
  Encode();
  ASSERT_TRUE(LastEncode().ok());
  // Read in address order, the rows also show the two kinds of padding: the destination is filled
  // with blanks (20), the path with zeros. DigiUpNum 3 is stored as 02, one less than its value.
  ExpectImage(0x2501000, Cat({HexBytes("00 14 43 90 00 05 06 07 23 01 0A 0B 0C 01"),   // FixPoinsion forced
                              HexBytes("0E 0F 10 11 12 13 14 15"),
                              HexBytes("41 42 43 20 20 20 1C 5A 5A 39 5A 5A 5A 23"),
                              HexBytes("57 49 44 45 31 2D 31 2C 57 49 44 45 32 2D 31"), Repeat(0, 6),
                              HexBytes("2F 5B 07 3C 01 02 02"),
                              HexBytes("A2 0F 00 00 A1 0F A2 0F 01 00 A2 0F A2 0F 63 00"),
                              HexBytes("00 46 00 01 00 00 00 00 99 99 99 99 00 00 00 01"),
                              HexBytes("00 00 00 00 00 00 00 00 00 00 00 00 12 34 56 78"),
                              HexBytes("70 71 72 73 74 75 76 77 01 00 01 02 03 00 01 02 03 0F"),
                              Repeat(0, 35),
                              HexBytes("A5 34 12 81 01 AA AB"),
                              HexBytes("00 00 00 00 14 50 12 50"), Repeat(0, 20), HexBytes("99 99 99 99"),
                              Repeat(0xEE, 0x34)}));
}

TEST(AprsCodec, DigitalListAndBeaconGoldenBytes) {
  Reset();
  UI::ScriptedUI ui;
  // Gives the 32 entries a known empty state first, so the entries between the two filled ones
  // have predictable bytes: seven zeros and the type 0x10.
  for (auto& e : Aprs().DigiAprsList) {
    e.ID = 0;
    e.CallSign.ClearBlank();
    e.Type = 16;
  }
  Aprs().DigiAprsList[0] = {5, {}, 1};
  Aprs().DigiAprsList[0].CallSign.Set(std::string_view("ABC"));
  Aprs().DigiAprsList[31].ID = 255;
  Aprs().DigiAprsList[31].CallSign.Set(std::string_view("BG7XYZ"));
  Aprs().AprsTxText.Set(std::string_view("APRSCN"));
  ModComm::Image().fill(0x2501200, 64, 0xEE);
  Encode();
  ASSERT_TRUE(LastEncode().ok());
  // An entry is eight bytes: ID, six characters of call sign, type. Unlike the destination
  // address, a short or blank call sign is filled with zeros.
  std::vector<uint8_t> list = HexBytes("05 41 42 43 00 00 00 01");
  for (int j = 1; j < 31; ++j) {
    auto e = HexBytes("00 00 00 00 00 00 00 10");
    list.insert(list.end(), e.begin(), e.end());
  }
  auto last = HexBytes("FF 42 47 37 58 59 5A 10");
  list.insert(list.end(), last.begin(), last.end());
  ExpectImage(0x2501800, list);
  // The beacon area is 61 bytes, the text followed by zeros. The three EE bytes show that the
  // encoder stops there.
  ExpectImage(0x2501200, Cat({HexBytes("41 50 52 53 43 4E"), Repeat(0, 55), Repeat(0xEE, 3)}));
}

// ---- decoding ----------------------------------------------------------------------------

TEST(AprsCodec, DecodeRules) {
  // One rule per case: the bytes to place in the image, and a check on the settings after the
  // decode. The name appears in the output when a check fails.
  struct Case {
    const char* name;
    std::vector<std::pair<uint32_t, std::vector<uint8_t>>> image;
    std::function<bool()> check;
  };
  // Values outside a field's range are read as 0 or masked, and the decode still succeeds. For
  // example 0x0FA1 is 4001 and reads as channel 4002, while 0x0FA2 and 0xFFFF read as no channel.
  // DigiUpNum is stored minus one, so 07 gives 8, and 08 would give 9 and reads 0.
  const std::vector<Case> cases = {
      {"BCD frequency", {{0x2501001, HexBytes("14 43 90 00")}}, [] { return Aprs().AprsTxFreq == 144.39; }},
      {"non-decimal frequency reads 0", {{0x2501001, HexBytes("FF FF FF FF")}}, [] { return Aprs().AprsTxFreq == 0.0; }},
      {"non-decimal extra frequency reads 0", {{0x25010C8, HexBytes("1A 00 00 00")}},
       [] { return Aprs().AprsExtFreq[7] == 0.0; }},
      {"DCS", {{0x2501008, HexBytes("23 01")}}, [] { return Aprs().AprsDcs == 0x0123; }},
      {"DCS with the top bit set reads 0", {{0x2501008, HexBytes("23 81")}}, [] { return Aprs().AprsDcs == 0; }},
      {"DigiUpNum 0x02", {{0x250103F, HexBytes("02")}}, [] { return Aprs().DigiUpNum == 3; }},
      {"DigiUpNum 0x07", {{0x250103F, HexBytes("07")}}, [] { return Aprs().DigiUpNum == 8; }},
      {"DigiUpNum 0x08 reads 0", {{0x250103F, HexBytes("08")}}, [] { return Aprs().DigiUpNum == 0; }},
      {"DigiUpChan A2 0F reads none", {{0x2501040, HexBytes("A2 0F")}}, [] { return Aprs().DigiUpChan[0] == 0; }},
      {"DigiUpChan A1 0F reads 4002", {{0x2501040, HexBytes("A1 0F")}}, [] { return Aprs().DigiUpChan[0] == 4002; }},
      {"DigiUpChan FF FF reads none", {{0x250104E, HexBytes("FF FF")}}, [] { return Aprs().DigiUpChan[7] == 0; }},
      {"DigiUpId1", {{0x2501050, HexBytes("00 46 00 01")}}, [] { return Aprs().DigiUpId1[0] == 460001; }},
      {"DigiUpId1 non-decimal reads 0", {{0x250106C, HexBytes("00 46 0A 01")}}, [] { return Aprs().DigiUpId1[7] == 0; }},
      {"masks", {{0x250103B, HexBytes("FF 01 FF FF")}, {0x2501078, HexBytes("FF FF")}, {0x2501081, HexBytes("FF")}},
       [] {
         // The bytes are FF, so each field shows how many low bits are kept: two for power, update
         // and slot, one for the kind and the roaming switch, four for the wait value.
         return Aprs().AprsTxPower == 3 && Aprs().AprsUpKind == 1 && Aprs().DigiAprsUpDate == 3 &&
                Aprs().AprsRoamSet == 1 && Aprs().DigiAprsSlot[0] == 3 && Aprs().AprsBsEnWait == 0x0F;
       }},
      {"flags", {{0x25010A8, HexBytes("81 FF")}},
       [] {
         const APRS_Information& a = Aprs();
         return a.AprsExtFlag1 == 1 && a.AprsExtFlag2 == 0 && a.AprsExtFlag7 == 0 && a.AprsExtFlag8 == 1 &&
                a.AprsExtFlag9 == 1;
       }},
      {"altitude", {{0x25010A6, HexBytes("FF FF")}}, [] { return Aprs().Altitude == 65535; }},
      {"destination with its spaces", {{0x2501016, HexBytes("41 42 43 20 20 20")}},
       [] { return Aprs().DestAdd.raw() == std::u16string_view(u"ABC   "); }},
      {"source up to FF", {{0x250101D, HexBytes("41 FF 43 44 45 46")}},
       [] { return Aprs().SourceAdd.raw() == std::u16string_view(u"A     "); }},
      {"symbol characters", {{0x2501039, HexBytes("2F 5B")}},
       [] { return Aprs().GpsTable[0] == u'/' && Aprs().GpsIcon[0] == u'['; }},
      {"call sign of a list entry", {{0x2501808, HexBytes("07 42 47 00 58 59 5A 09")}},
       [] {
         // The call sign ends at the first 00 and the rest of the field is blank. The characters
         // 58 59 5A after it are dropped, but the type byte at offset 7 is still read.
         const DigiAprsEntry& e = Aprs().DigiAprsList[1];
         return e.ID == 7 && e.CallSign.raw() == std::u16string_view(u"BG    ") && e.Type == 9;
       }},
      {"beacon of 61 characters keeps 60",
       {{0x2501200, std::vector<uint8_t>(61, 0x41)}},
       [] { return Aprs().AprsTxText.raw() == std::u16string(60, u'A'); }},
  };
  for (const Case& c : cases) {
    Reset();
    UI::ScriptedUI ui;
    // Starting with nonzero values means the cases that expect 0 pass only if the decoder really
    // stores a 0.
    Aprs().AprsTxFreq = 1.0;
    Aprs().AprsExtFreq[7] = 1.0;
    Aprs().DigiUpId1[7] = 5;
    Aprs().AprsDcs = 5;
    for (const auto& [addr, bytes] : c.image) ModComm::Image().bytes(addr, bytes);
    Decode();
    EXPECT_TRUE(LastDecode().ok()) << c.name;
    EXPECT_TRUE(c.check()) << c.name;
    EXPECT_TRUE(ui.Texts().empty()) << c.name;
  }
}

TEST(AprsCodec, FixedPositionFollowsExtendedSwitchFive) {
  // With switch 5 off the position flag is pinned to 1 both ways: the encoder writes 1 for any
  // setting tried here, and the decoder returns 1 even for the byte 0x55. With the switch on the
  // byte travels unchanged.
  struct Case {
    uint8_t sw;
    int16_t value;
    uint8_t written;
    uint8_t imageByte;
    int16_t read;
  };
  const Case cases[] = {{0, 0, 1, 0, 1}, {0, 7, 1, 0x55, 1}, {1, 0, 0, 0, 0}, {1, 7, 7, 0x55, 0x55}};
  for (const Case& c : cases) {
    Reset();
    UI::ScriptedUI ui;
    Mod_Extended::ExtendedFlags[5] = c.sw;
    Aprs().FixPoinsion = c.value;
    Encode();
    ASSERT_TRUE(LastEncode().ok());
    EXPECT_EQ(ModComm::Image().view().u8(0x250100D), c.written);
    // Replaces what the encoder wrote, so the reading rule is tested on its own byte. The 99 set
    // next cannot be mistaken for a decoded value.
    ModComm::Image().u8(0x250100D, c.imageByte);
    Aprs().FixPoinsion = 99;
    Decode();
    EXPECT_EQ(Aprs().FixPoinsion, c.read);
  }
}

TEST(AprsCodec, PathIsSplitAcrossTheTwoImageAreas) {
  // A path has up to 56 characters, cut at different points on each side. The settings keep 20 in
  // GateAdd and 36 in PathExt, while the image holds 21 at 0x2501024 and 35 at 0x2501082. The
  // first character of PathExt therefore travels in the first image area.
  struct Case {
    std::u16string path;
    std::vector<uint8_t> head;   // 21 bytes at 0x2501024
    std::vector<uint8_t> tail;   // 35 bytes at 0x2501082
  };
  const std::u16string p30 = u"WIDE1-1,WIDE2-1,WIDE3-3,ABCDEF";
  const std::u16string p56 = u"0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRST";
  auto bytes = [](std::u16string_view s) {
    std::vector<uint8_t> v;
    for (char16_t c : s) v.push_back(static_cast<uint8_t>(c));
    return v;
  };
  // The lengths sit around the two cut points: 0, 15, 20, 21, 30 and the full 56 characters. With
  // 30, the head takes 21 and the tail gets 9 characters and 26 zeros.
  const std::vector<Case> cases = {
      {u"", Repeat(0, 21), Repeat(0, 35)},
      {u"WIDE1-1,WIDE2-1", Cat({bytes(u"WIDE1-1,WIDE2-1"), Repeat(0, 6)}), Repeat(0, 35)},
      {u"WIDE1-1,WIDE2-1,WIDE", Cat({bytes(u"WIDE1-1,WIDE2-1,WIDE"), Repeat(0, 1)}), Repeat(0, 35)},
      {u"WIDE1-1,WIDE2-1,WIDE3", bytes(u"WIDE1-1,WIDE2-1,WIDE3"), Repeat(0, 35)},
      {p30, bytes(p30.substr(0, 21)), Cat({bytes(p30.substr(21)), Repeat(0, 26)})},
      {p56, bytes(p56.substr(0, 21)), bytes(p56.substr(21))},
      // A blank as the 21st character, with the path going on after it.
      {u"WIDE1-1,WIDE2-1,ABCD XY", bytes(u"WIDE1-1,WIDE2-1,ABCD "), Cat({bytes(u"XY"), Repeat(0, 33)})},
  };
  for (const Case& c : cases) {
    Reset();
    UI::ScriptedUI ui;
    Aprs().GateAdd.Set(std::u16string_view(c.path).substr(0, 20));
    // The test on the size is needed because substr throws when the start lies beyond the end of
    // the text.
    Aprs().PathExt.Set(c.path.size() > 20 ? std::u16string_view(c.path).substr(20) : std::u16string_view());
    const auto gate = Aprs().GateAdd;
    const auto ext = Aprs().PathExt;
    Encode();
    ASSERT_TRUE(LastEncode().ok());
    ExpectImage(0x2501024, c.head);
    ExpectImage(0x2501082, c.tail);
    // Placeholder texts make sure that both parts are restored from the image, including the cases
    // where PathExt must become blank again.
    Aprs().GateAdd.Set(std::string_view("xx"));
    Aprs().PathExt.Set(std::string_view("yy"));
    Decode();
    EXPECT_TRUE(Aprs().GateAdd == gate) << Utf::ToU8(c.path);
    EXPECT_TRUE(Aprs().PathExt == ext) << Utf::ToU8(c.path);
  }
}

TEST(AprsCodec, PathWhoseTwentiethCharacterIsABlankKeepsItsPlace) {
  Reset();
  UI::ScriptedUI ui;
  // "WIDE1-1,WIDE2-1,ABC " + "XYZ": the blank belongs to GateAdd.
  Aprs().GateAdd.Set(std::u16string_view(u"WIDE1-1,WIDE2-1,ABC "));
  Aprs().PathExt.Set(std::u16string_view(u"XYZ"));
  Encode();
  ASSERT_TRUE(LastEncode().ok());
  // The blank stays as byte 20 in the twentieth place and X follows in the twenty-first. Trimming
  // GateAdd before joining the parts would move XYZ forward by one and change the path.
  ExpectImage(0x2501024, HexBytes("57 49 44 45 31 2D 31 2C 57 49 44 45 32 2D 31 2C 41 42 43 20 58"));
  ExpectImage(0x2501082, Cat({HexBytes("59 5A"), Repeat(0, 33)}));
  Decode();
  EXPECT_EQ(Aprs().GateAdd.raw(), std::u16string_view(u"WIDE1-1,WIDE2-1,ABC "));
  EXPECT_EQ(Aprs().PathExt.raw(), Padded(u"XYZ", 36));
}

// ---- round trip --------------------------------------------------------------------------

namespace {

// A whole number of up to eight digits divided by 100000 gives at most 999.99999, the largest
// value the four packed bytes hold. It has no digits beyond the fifth decimal, so it comes back as
// the same double.
double RandomBcdFreq(Random& r) { return static_cast<double>(r.In(0, 99999999)) / 100000.0; }

// Random APRS settings within each field's stored range, in the form a decode gives them.
void RandomAprs(Random& r) {
  APRS_Information& a = Aprs();
  for (auto& w : WordBytes()) *w.field = static_cast<int16_t>(r.In(0, 255));
  a.AprsTxFreq = RandomBcdFreq(r);
  // Stops at 0x7FFF, since an image word with the top bit set reads back as 0.
  a.AprsDcs = static_cast<int16_t>(r.In(0, 0x7FFF));
  a.FixPoinsion = static_cast<int16_t>(r.In(0, 255));
  a.DestAdd.Set(r.Word(6));
  a.SourceAdd.Set(r.Word(6));
  const std::u16string path = r.Word(56);
  // Splits one random path at 20 characters, so PathExt holds text only when GateAdd is full. Two
  // independent random parts could leave a gap that the joined path in the image cannot show.
  a.GateAdd.Set(std::u16string_view(path).substr(0, std::min<std::size_t>(20, path.size())));
  a.PathExt.Set(path.size() > 20 ? std::u16string_view(path).substr(20) : std::u16string_view());
  a.GpsTable[0] = static_cast<char16_t>(r.In(0x20, 0x7E));
  a.GpsIcon[0] = static_cast<char16_t>(r.In(0x20, 0x7E));
  a.AprsTxText.Set(r.Word(60));
  a.AprsTxPower = static_cast<uint8_t>(r.In(0, 3));
  a.AprsPrewave = static_cast<uint8_t>(r.In(0, 255));
  a.AprsUpKind = static_cast<uint8_t>(r.In(0, 1));
  a.DigiAprsUpDate = static_cast<uint8_t>(r.In(0, 3));
  a.DigiUpNum = static_cast<uint8_t>(r.In(0, 8));
  // 4003 is left out because it is written with the same bytes as no channel and would come back
  // as 0.
  for (auto& c : a.DigiUpChan) c = static_cast<int16_t>(r.In(0, 4002));
  for (auto& id : a.DigiUpId1) id = static_cast<int32_t>(r.In(0, 99999999));
  for (auto& x : a.DigiUpAttr1) x = static_cast<uint8_t>(r.In(0, 255));
  a.AprsRoamSet = static_cast<uint8_t>(r.In(0, 1));
  for (auto& s : a.DigiAprsSlot) s = static_cast<uint8_t>(r.In(0, 3));
  a.AprsBsEnWait = static_cast<uint8_t>(r.In(0, 15));
  for (auto& e : a.DigiAprsList) {
    e.ID = static_cast<int16_t>(r.In(0, 255));
    e.CallSign.Set(r.Word(6));
    e.Type = static_cast<int16_t>(r.In(0, 255));
  }
  a.Altitude = static_cast<int32_t>(r.In(0, 65535));
  uint8_t* flags[] = {&a.AprsExtFlag1, &a.AprsExtFlag2, &a.AprsExtFlag3, &a.AprsExtFlag4, &a.AprsExtFlag5,
                      &a.AprsExtFlag6, &a.AprsExtFlag7, &a.AprsExtFlag8, &a.AprsExtFlag9};
  // Flags must be 0 or 1: a larger value would spill into the neighbouring bits of the shared byte
  // or be masked off on reading.
  for (uint8_t* f : flags) *f = static_cast<uint8_t>(r.In(0, 1));
  a.AprsExtSel2 = static_cast<uint8_t>(r.In(0, 255));
  a.AprsExtSel3 = static_cast<uint8_t>(r.In(0, 255));
  for (auto& f : a.AprsExtFreq) f = RandomBcdFreq(r);
}

}  // namespace

TEST(AprsCodec, RoundTripOfRandomSettings) {
  for (uint32_t seed = 1; seed <= 25; ++seed) {
    Reset();
    UI::ScriptedUI ui;
    Mod_Extended::ExtendedFlags[5] = 1;  // the fixed position travels as a plain byte
    Random r(seed);
    // Scramble touches the whole record, including fields the image does not carry. RandomAprs
    // then sets the carried ones to values that can be encoded, so this order matters.
    r.Scramble(Aprs());
    RandomAprs(r);
    const APRS_Information x = Aprs();
    Encode();
    ASSERT_TRUE(LastEncode().ok()) << "seed " << seed;
    ASSERT_TRUE(Aprs() == x);  // the encoder does not change the settings

    // Different settings are put in place before the decode. A carried field that the decoder
    // forgets would keep its value from y and fail the comparison with x.
    Random other(seed + 500);
    other.Scramble(Aprs());
    RandomAprs(other);  // finite frequencies, so that equality of doubles means something
    other.Scramble(Aprs().reserved2);
    const APRS_Information y = Aprs();
    Decode();
    ASSERT_TRUE(LastDecode().ok());
    // Carried fields are expected from x, the encoded settings. The five copied below are not in
    // the image, so the decoder must leave them as they were in y.
    APRS_Information expected = x;
    expected.DigiUpId = y.DigiUpId;
    expected.DigiUpAttr = y.DigiUpAttr;
    expected.AltitudeUnit = y.AltitudeUnit;
    expected.reserved1 = y.reserved1;
    expected.reserved2 = y.reserved2;
    EXPECT_TRUE(Aprs() == expected) << "seed " << seed;
  }
}

// ---- failures ----------------------------------------------------------------------------

TEST(AprsCodec, ValuesThatDoNotFitFailTheEncode) {
  struct Case {
    const char* name;
    std::function<void()> set;
  };
  // Each case makes one value too large, negative or not writable as single bytes. In the flag
  // case, flag 8 counts 0x80 in the shared byte, so a value of 2 adds 256. The texts with a
  // Chinese character use locale 804, where it takes two bytes, and are refused rather than cut.
  const std::vector<Case> cases = {
      {"AprsUpDate 256", [] { Aprs().AprsUpDate = 256; }},
      {"LongtiDegree -1", [] { Aprs().LongtiDegree = -1; }},
      {"AprsExtSel1 300", [] { Aprs().AprsExtSel1 = 300; }},
      {"negative DCS", [] { Aprs().AprsDcs = -1; }},
      {"fixed position 256 with switch 5 on", [] { Mod_Extended::ExtendedFlags[5] = 1; Aprs().FixPoinsion = 256; }},
      {"Altitude 70000", [] { Aprs().Altitude = 70000; }},
      {"Altitude -1", [] { Aprs().Altitude = -1; }},
      {"flag sum above 255", [] { Aprs().AprsExtFlag8 = 2; }},
      {"list ID 256", [] { Aprs().DigiAprsList[5].ID = 256; }},
      {"list Type -1", [] { Aprs().DigiAprsList[31].Type = -1; }},
      {"negative beacon frequency", [] { Aprs().AprsTxFreq = -0.5; }},
      {"negative extra frequency", [] { Aprs().AprsExtFreq[7] = -1.0; }},
      {"negative ID", [] { Aprs().DigiUpId1[3] = -1; }},
      {"ID of nine digits", [] { Aprs().DigiUpId1[0] = 100000000; }},
      {"double-byte destination", [] { ModMain::SysLCID = "804"; Aprs().DestAdd.Set(std::u16string_view(u"中")); }},
      {"double-byte call sign", [] { ModMain::SysLCID = "804"; Aprs().DigiAprsList[2].CallSign.Set(std::u16string_view(u"A中")); }},
      {"double-byte beacon", [] { ModMain::SysLCID = "804"; Aprs().AprsTxText.Set(std::u16string_view(u"中")); }},
      {"double-byte path", [] { ModMain::SysLCID = "804"; Aprs().PathExt.Set(std::u16string_view(u"AB中")); }},
      {"double-byte symbol", [] { ModMain::SysLCID = "804"; Aprs().GpsIcon.Set(std::u16string_view(u"中")); }},
  };
  for (const Case& c : cases) {
    Reset();
    UI::ScriptedUI ui;
    Codeplug::RomaZones(Data)[0].Valid = 1;  // the roaming section would set bit 0 of its bitmap
    // Runs after Reset, so the bad value is the last change before the encode.
    c.set();
    Encode();
    EXPECT_FALSE(LastEncode().ok()) << c.name;
    EXPECT_EQ(FirstLines(ui.Texts()), std::vector<std::string>{"SetCommDataByOptionError"}) << c.name;
    // The roaming bitmap still being 0, although zone 0 is in use, shows that the encoder stopped
    // at the APRS section and did not carry on with the next ones.
    EXPECT_EQ(ModComm::Image().view().u8(0x1042080), 0) << c.name;  // roaming not reached
    // Bytes may already have been written when the encoder stops, so the missing mark is what
    // keeps the area from counting as changed.
    EXPECT_FALSE(Marked(0x2501000)) << c.name;
  }
}
