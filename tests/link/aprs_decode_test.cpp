// The APRS download's frames, reply recognisers, stores and the decoding of the received
// headers and bodies into the viewer's records.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "link/aprs_download.h"
#include "model/conversions.h"
#include "model/lang.h"
#include "model/model_identity.h"
#include "model/software_edition.h"

namespace {

using namespace ModCommFun;
using ModAprs::AprsPacketCount;
using ModAprs::AprsPacketList;
using ModAprs::AprsWeatherCount;
using ModAprs::AprsWeatherList;
using Bytes = std::vector<uint8_t>;

// RTrimNul takes off the end mark and the blanks behind it, so a field compares equal to its bare
// text. Raw keeps the padding, for checks on the full width of a field.
template <std::size_t N>
std::string Clean(const FixedText<N>& f) {
  return ModShowFreFun::RTrimNul(f);
}
template <std::size_t N>
std::string Raw(const FixedText<N>& f) {
  return Utf::ToU8(f.raw());
}

// There is no bounds check: the caller must see that off plus the text length fits in the span. In
// Header1 the callsign starts at byte 2 and the SSID is written to byte 8 afterwards, so a
// callsign longer than six characters would lose its seventh.
void PutText(std::span<uint8_t> b, std::size_t off, std::string_view s) {
  std::memcpy(b.data() + off, s.data(), s.size());
}

class AprsDecodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // BytesToText picks its code page from these globals, and BytesToTextCodePages changes them,
    // so each test has to start from the English system id and no country edition.
    ModMain::SysLCID = "409";
    ModMain::WinMajorVer = 10;
    ModTestData::SoftCountry = "";
    ResetAprsDownload();
  }
  void TearDown() override { ModTestData::SoftCountry = ""; }

  // A list-1 header: callsign, SSID, time, packet type.
  static std::array<uint8_t, 32> Header1(std::string_view call, uint8_t ssid, uint8_t type, uint16_t year = 2024) {
    std::array<uint8_t, 32> h{};
    PutText(h, 2, call);
    h[8] = ssid;
    // The year is stored low byte first: 2024 is 0x07E8, so byte 12 gets 0xE8 and byte 13 gets
    // 0x07.
    h[12] = static_cast<uint8_t>(year & 0xFF);
    h[13] = static_cast<uint8_t>(year >> 8);
    // Month, day, hour, minute and second are single digits on purpose: they show that the receive
    // time is built without leading zeros, as "2024-3-9 7:5:0".
    h[14] = 3;
    h[15] = 9;
    h[16] = 7;
    h[17] = 5;
    h[18] = 0;
    // The type decides the record's fate. In the tests below 0 becomes kind 2, 1 kind 3, 2 kind 4,
    // 4 kind 6 and 7 kind 9, while 5 goes to the weather list and 8 is dropped.
    h[19] = type;
    return h;
  }
  void AddList1(std::array<uint8_t, 32> h, std::string_view body) {
    // The old count is the new record's slot. The header goes to slot k and the body to position k
    // of bodies1_, and Decode pairs them by that position, so a test must add records only through
    // this helper.
    const int k = AprsCount1;
    SetAprsCount1Keep(k + 1);
    AprsRawList1[k].Header = h;
    bodies1_.emplace_back(body);
  }
  void AddList2(std::array<uint8_t, 32> h, std::string_view body) {
    const int k = AprsCount2;
    AprsCount2 = k + 1;
    AprsRawList2[k].Index = k;
    AprsRawList2[k].Header = h;
    bodies2_.emplace_back(body);
  }
  // Only the newly added slot gets its Index, so headers stored by earlier calls stay as they are.
  // n must be at least 1 because slot n - 1 is written.
  void SetAprsCount1Keep(int n) {
    AprsCount1 = n;
    AprsRawList1[n - 1].Index = n - 1;
  }
  // Headers into packets, then the bodies (at most 256 bytes each) as the chunks bring them.
  void Decode() {
    // The order follows a real download, where the headers of both lists arrive before the first
    // body chunk. DecodeAprsPackets comes last because it needs header and body together.
    BuildAprsPackets();
    // Taking the smaller of 256 and the body's size keeps a longer body from writing past byte 255
    // and a shorter one from being read past its end.
    for (std::size_t k = 0; k < bodies1_.size(); ++k)
      std::memcpy(AprsPacket1[k].Body.data(), bodies1_[k].data(), std::min<std::size_t>(256, bodies1_[k].size()));
    for (std::size_t k = 0; k < bodies2_.size(); ++k)
      std::memcpy(AprsPacket2[k].Body.data(), bodies2_[k].data(), std::min<std::size_t>(256, bodies2_[k].size()));
    DecodeAprsPackets();
  }

  std::vector<std::string> bodies1_, bodies2_;
};

// ---- frames and recognisers ----------------------------------------------------------

TEST_F(AprsDecodeTest, FrameBytes) {
  EXPECT_EQ(AprsOnlineFrame(), (Bytes{0x6B, 0x61, 0x70, 0x72, 0x73}));
  EXPECT_EQ(AprsCountFrame(1), (Bytes{'X', 0, 0, 0, 0, 0x06}));
  // List 2 is marked by 0x80 in byte 1 of the request; list 1 leaves that bit clear.
  EXPECT_EQ(AprsCountFrame(2), (Bytes{'X', 0x80, 0, 0, 0, 0x06}));
  // The index goes high byte first. For list 2 the mark takes the place of the top byte, so only
  // 24 bits are left and 0x0203 becomes 0x80, 0, 2, 3.
  EXPECT_EQ(AprsRecordFrame(1, 0x01020304), (Bytes{'V', 1, 2, 3, 4, 0x06}));
  EXPECT_EQ(AprsRecordFrame(2, 0x0203), (Bytes{'V', 0x80, 0, 2, 3, 0x06}));
  EXPECT_EQ(AprsChunkFrame(1, 5, 224), (Bytes{'M', 0, 0, 0, 5, 0, 0, 0, 224, 0x20}));
  // Index 300 is 1 * 256 + 44, hence the bytes 1 and 44. The offset follows in four bytes, high
  // byte first, and the frame closes with 0x20 where the count and record requests close with
  // 0x06.
  EXPECT_EQ(AprsChunkFrame(2, 300, 32), (Bytes{'M', 0x80, 0, 1, 44, 0, 0, 0, 32, 0x20}));
}

TEST_F(AprsDecodeTest, OnlineReplies) {
  EXPECT_TRUE(IsAprsOnlineReply(Bytes{'V', 'Z', 0x06}));
  // The recognisers want the exact length: the right reply with one extra byte behind it is not
  // accepted.
  EXPECT_FALSE(IsAprsOnlineReply(Bytes{'V', 'Z', 0x06, 0x06}));
  EXPECT_TRUE(IsAprsOnlineStatus(Bytes{'r', 0, 0x06}));
  EXPECT_TRUE(IsAprsOnlineStatus(Bytes{'r', 1, 0x06}));
  EXPECT_FALSE(IsAprsOnlineStatus(Bytes{'r', 2, 0x06}));
  EXPECT_TRUE(IsAprsBusyReply(Bytes{0x0B}));
  EXPECT_TRUE(Mod_Record_Play::IsAckReply(Bytes{0x06}));
  EXPECT_TRUE(Mod_Record_Play::IsNakReply(Bytes{0x0A}));
  EXPECT_FALSE(Mod_Record_Play::IsNakReply(Bytes{0x0A, 0x0A}));
}

TEST_F(AprsDecodeTest, CountReplies) {
  EXPECT_EQ(AprsCountOf(1, Bytes{'X', 0, 0, 1, 2, 0x06}), 0x102);
  // The top bit of the four count bytes names the list, so 0x7FFFFFFF is the largest count a
  // list-1 reply can carry, and it still fits a signed 32-bit value.
  EXPECT_EQ(AprsCountOf(1, Bytes{'X', 0x7F, 0xFF, 0xFF, 0xFF, 0x06}), 0x7FFFFFFF);
  EXPECT_EQ(AprsCountOf(1, Bytes{'X', 0x80, 0, 0, 3, 0x06}), -1);  // a list-2 reply
  EXPECT_EQ(AprsCountOf(2, Bytes{'X', 0x80, 0, 0, 3, 0x06}), 3);
  EXPECT_EQ(AprsCountOf(2, Bytes{'X', 0, 0, 0, 3, 0x06}), -1);
  // A wrong closing byte and, below, a missing one both give -1, which cannot be confused with a
  // real count of 0.
  EXPECT_EQ(AprsCountOf(1, Bytes{'X', 0, 0, 0, 3, 0x05}), -1);
  EXPECT_EQ(AprsCountOf(1, Bytes{'X', 0, 0, 0, 3}), -1);
}

TEST_F(AprsDecodeTest, CountsAreCappedAtTheListSize) {
  // The count comes from the radio and is used to index fixed lists, so anything larger is cut to
  // 513, with 512 as the last index. 0xFFFFFF is the most that the 24 bits of a list-2 reply can
  // announce.
  SetAprsCount(1, 0x7FFFFFFF);
  EXPECT_EQ(AprsCount1, 513);
  EXPECT_EQ(AprsRawList1[512].Index, 512);
  SetAprsCount(2, 0xFFFFFF);
  EXPECT_EQ(AprsCount2, 513);
  SetAprsCount(2, 4);
  EXPECT_EQ(AprsCount2, 4);
  EXPECT_EQ(AprsRawList2[3].Index, 3);
  // Slot 4 lies just beyond the new count of 4 and reads 0, although the count was 513 a moment
  // before.
  EXPECT_EQ(AprsRawList2[4].Index, 0);
}

// Builds a 38-byte reply: 'V', four bytes of list mark and index, 32 header bytes and 0x06. Header
// byte i holds fill + i, so a header stored one byte off would show; with fill 0x10, byte 5 must
// read 0x15.
Bytes RecordReply(int list, uint32_t index, uint8_t fill) {
  Bytes r{'V'};
  if (list == 2) {
    r.push_back(0x80);
    for (int i = 2; i >= 0; --i) r.push_back(static_cast<uint8_t>(index >> (8 * i)));
  } else {
    for (int i = 3; i >= 0; --i) r.push_back(static_cast<uint8_t>(index >> (8 * i)));
  }
  for (int i = 0; i < 32; ++i) r.push_back(static_cast<uint8_t>(fill + i));
  r.push_back(0x06);
  return r;
}

TEST_F(AprsDecodeTest, RecordRepliesAreStoredOnlyInsideTheList) {
  SetAprsCount(1, 3);
  EXPECT_EQ(AprsRecordIndexOf(1, RecordReply(1, 2, 0)), 2);
  ASSERT_TRUE(StoreAprsRecord(1, RecordReply(1, 2, 0x40)));
  EXPECT_EQ(AprsRawList1[2].Header[0], 0x40);
  EXPECT_EQ(AprsRawList1[2].Header[31], 0x40 + 31);
  // An index at or beyond the count, or far beyond the array, is refused.
  EXPECT_FALSE(StoreAprsRecord(1, RecordReply(1, 3, 0x50)));
  EXPECT_FALSE(StoreAprsRecord(1, RecordReply(1, 0x7FFFFFFF, 0x50)));
  EXPECT_FALSE(StoreAprsRecord(1, RecordReply(2, 1, 0x50)));  // the other list's reply
  // The refused list-2 reply named index 1, which is inside list 1 as well, so this slot would
  // have changed if only the index had been checked.
  EXPECT_EQ(AprsRawList1[1].Header[0], 0);

  SetAprsCount(2, 1);
  EXPECT_TRUE(StoreAprsRecord(2, RecordReply(2, 0, 0x10)));
  EXPECT_FALSE(StoreAprsRecord(2, RecordReply(2, 0xFFFFFF, 0x10)));
  EXPECT_EQ(AprsRawList2[0].Header[5], 0x15);
}

// The index and offset bytes 2 to 9 stay zero, whatever the test asked for. The chunk can
// therefore only be placed by AprsIndex1 and AprsChunkOffset, that is, by the request and not by
// the reply.
Bytes ChunkReply(bool list2, uint8_t fill) {
  Bytes r(44, 0);
  r[0] = 'M';
  r[1] = list2 ? 0x80 : 0x00;
  for (int i = 0; i < 32; ++i) r[10 + i] = static_cast<uint8_t>(fill + i);
  r[43] = 0x06;
  return r;
}

TEST_F(AprsDecodeTest, ChunksLandAtTheRequestedOffsetInsideTheBody) {
  SetAprsCount(1, 2);
  AprsIndex1 = 1;
  // 224 is the last chunk's offset: 224 + 32 = 256, so the data fills bytes 224 to 255 and byte
  // 256 must stay untouched. Offset 256 is refused further down.
  AprsChunkOffset = 224;
  ASSERT_TRUE(StoreAprsChunk(1, ChunkReply(false, 0x30)));
  EXPECT_EQ(AprsPacket1[1].Body[224], 0x30);
  EXPECT_EQ(AprsPacket1[1].Body[255], 0x30 + 31);
  EXPECT_EQ(AprsPacket1[1].Body[256], 0);
  EXPECT_FALSE(StoreAprsChunk(2, ChunkReply(false, 0x30)));  // byte 1 names list 1
  AprsIndex1 = 2;  // beyond the count
  EXPECT_FALSE(StoreAprsChunk(1, ChunkReply(false, 0x30)));
  AprsIndex1 = 0;
  AprsChunkOffset = 256;
  EXPECT_FALSE(StoreAprsChunk(1, ChunkReply(false, 0x30)));
}

// ---- texts ---------------------------------------------------------------------------

TEST_F(AprsDecodeTest, BytesToText) {
  // The explicit length 7 keeps the embedded 0x00 and what follows it. The buffer is 12 bytes
  // long, with 0x00 at index 4, 0xFF at 9 and "GH" at 10 and 11, so offset 12 is the first one
  // outside.
  const std::string raw = std::string("AB  \0CD", 7) + "EF\xFFGH";
  std::span<const uint8_t> b(reinterpret_cast<const uint8_t*>(raw.data()), raw.size());
  EXPECT_EQ(BytesToText(b, 0, 10), std::u16string(u"AB\0", 3));      // cut at 0x00, trimmed
  EXPECT_EQ(BytesToText(b, 5, 10), std::u16string(u"CDEF\0", 5));    // cut at 0xFF
  EXPECT_EQ(BytesToText(b, 5, 3), std::u16string(u"CDE\0", 4));      // at most length
  EXPECT_EQ(BytesToText(b, 10, 100), std::u16string(u"GH\0", 3));    // stops at the end
  EXPECT_EQ(BytesToText(b, 9, 5), std::u16string(u"\0", 1));         // 0xFF first
  EXPECT_EQ(BytesToText(b, 12, 5), std::u16string(u"\0", 1));        // beyond the end
  EXPECT_EQ(BytesToText(b, -1, 5), std::u16string(u"\0", 1));
}

TEST_F(AprsDecodeTest, BytesToTextCodePages) {
  // In code page 936 two bytes make one character: 0xD6 0xD0 is U+4E2D and 0xCE 0xC4 is U+6587.
  // Four bytes thus give two characters and the end mark, against four characters and the mark
  // when each byte stands alone.
  const uint8_t gbk[] = {0xD6, 0xD0, 0xCE, 0xC4};
  // Radio texts are read as code page 936 on an English system.
  EXPECT_EQ(BytesToText(gbk, 0, 4), std::u16string(u"\u4E2D\u6587\0", 3));
  // The German edition on a non-German system takes each byte as one character.
  ModTestData::SoftCountry = ModTestData::SoftGerman;
  EXPECT_EQ(BytesToText(gbk, 0, 4), std::u16string(u"\u00D6\u00D0\u00CE\u00C4\0", 5));
  ModMain::SysLCID = "407";
  EXPECT_EQ(BytesToText(gbk, 0, 4), std::u16string(u"\u00D6\u00D0\u00CE\u00C4\0", 5));
}

// ---- decoding --------------------------------------------------------------------------

std::string PositionBody() {
  // Fields sit at fixed offsets and the unused bytes stay zero. Some fields touch with no zero
  // between them: the speed fills 55 to 59, the altitude 60 to 65, the latitude 66 to 73 and the
  // longitude 74 to 82. Only their widths keep them apart, so a wrong width in the decoder shows
  // up in the neighbouring value.
  std::string b(256, '\0');
  b[0] = '!';        // info byte
  b[1] = '>';        // symbol code
  b[2] = 0x2C;       // direction 300 = 0x012C
  b[3] = 0x01;
  b[4] = 0x10;       // distance 0x00002710 = 10000
  b[5] = 0x27;
  b.replace(8, 2, "85");
  b[10] = '/';
  b.replace(11, 3, "-12");
  b.replace(14, 7, "WIDE1-1");
  b.replace(23, 7, "WIDE2-2");
  b.replace(50, 3, "090");
  b.replace(55, 5, "012.5");
  b.replace(60, 6, "001000");
  b.replace(66, 8, "4903.50N");
  b.replace(74, 9, "07201.75W");
  b.replace(83, 15, "Mobile on tour!");
  return b;
}

TEST_F(AprsDecodeTest, PositionReportFieldByField) {
  AddList1(Header1("DL1ABC", 9, 0), PositionBody());
  Decode();
  ASSERT_EQ(AprsPacketCount, 1);
  EXPECT_EQ(AprsWeatherCount, 0);
  const AprsPacketRecord& r = AprsPacketList[0];
  EXPECT_EQ(r.Valid, 1);
  EXPECT_EQ(r.Kind, 2);
  EXPECT_EQ(Raw(r.CallSign), "DL1ABC  ");
  EXPECT_EQ(r.Ssid, 9);
  EXPECT_EQ(r.InfoByte, '!');
  EXPECT_EQ(r.SymbolCode, '>');
  EXPECT_EQ(r.Direction, 300);
  EXPECT_EQ(r.Distance, 10000);
  EXPECT_EQ(Clean(r.Percent), "85");
  EXPECT_EQ(r.SymbolTable, '/');
  EXPECT_EQ(Clean(r.Temperature), "-12");
  // The time is 14 characters and six blanks, 20 in all, and has no end mark, unlike the path
  // texts checked below.
  EXPECT_EQ(Raw(r.RxTime), std::string("2024-3-9 7:5:0") + std::string(6, ' '));
  EXPECT_EQ(Clean(r.Path[0]), "WIDE1-1");
  EXPECT_EQ(Clean(r.Path[1]), "WIDE2-2");
  EXPECT_EQ(Clean(r.Path[2]), "");
  EXPECT_EQ(Clean(r.Course), "090");
  EXPECT_EQ(Clean(r.Speed), "012.5");
  EXPECT_EQ(Clean(r.Altitude), "001000");
  EXPECT_EQ(Clean(r.Latitude), "4903.50N");
  EXPECT_EQ(Clean(r.Longitude), "07201.75W");
  EXPECT_EQ(Clean(r.Text), "Mobile on tour!");
  // Texts carry the end mark, then blanks.
  EXPECT_EQ(r.Temperature.raw(), std::u16string_view(u"-12", 3));
  // A path entry is nine characters wide, so "WIDE1-1" leaves room for the end mark and one blank.
  // The temperature is three wide and "-12" fills it, which leaves no room for a mark.
  EXPECT_EQ(r.Path[0].raw(), std::u16string_view(u"WIDE1-1\0 ", 9));
  // Nothing writes the reserved span.
  EXPECT_EQ(r.Reserved, FixedText<45>{});
}

TEST_F(AprsDecodeTest, OtherKindsKeepTheirDataAsText) {
  std::string msg(256, '\0');
  // Byte 50 is where a position report has its course; for the other kinds the text begins there.
  msg.replace(50, 21, ":DL2XYZ   :Hello{001");
  AddList1(Header1("OE1AAA", 0, 2), msg);    // message -> kind 4
  AddList1(Header1("OE1BBB", 1, 8), msg);    // type 8 -> dropped
  AddList1(Header1("OE1CCC", 2, 7), msg);    // type 7 -> kind 9
  Decode();
  // The dropped record leaves no gap: the third header ends up in slot 1 of the packet list.
  ASSERT_EQ(AprsPacketCount, 2);
  EXPECT_EQ(AprsPacketList[0].Kind, 4);
  EXPECT_EQ(Clean(AprsPacketList[0].Text), ":DL2XYZ   :Hello{001");
  EXPECT_EQ(AprsPacketList[0].Course, FixedText<5>{});  // not written for this kind
  EXPECT_EQ(AprsPacketList[1].Kind, 9);
  EXPECT_EQ(Clean(AprsPacketList[1].CallSign), "OE1CCC");
}

TEST_F(AprsDecodeTest, TextOfOtherKindsIsCutAtTheFieldWidth) {
  std::string body(256, 'x');
  AddList1(Header1("CALL", 0, 3), body);
  Decode();
  // The body has 206 bytes from offset 50 to its end, but the text field takes only 203 of them.
  EXPECT_EQ(Clean(AprsPacketList[0].Text), std::string(203, 'x'));
}

std::string WeatherBody(std::string_view report) {
  std::string b(256, '\0');
  b.replace(0, report.size(), report);
  return b;
}

TEST_F(AprsDecodeTest, WeatherReports) {
  // The first eight digits are the report's time; after them each value is found by the letter in
  // front of it. Case matters: 'p' gives the 24-hour rain 002 and 'P' the rain since midnight 003.
  AddList1(Header1("WX1", 3, 5), WeatherBody("09071530c220s004g010t077r001p002P003h50b09900"));
  // Here 'h' follows straight after the wind direction, so the humidity is found by its letter and
  // not by its position.
  AddList1(Header1("WX2", 4, 5), WeatherBody("10000000c090h45"));
  Decode();
  ASSERT_EQ(AprsWeatherCount, 2);
  EXPECT_EQ(AprsPacketCount, 0);
  const AprsWeatherRecord& w = AprsWeatherList[0];
  EXPECT_EQ(w.Valid, 1);
  EXPECT_EQ(Clean(w.CallSign), "WX1");
  EXPECT_EQ(w.Ssid, 3);
  EXPECT_EQ(Clean(w.RxTime), "2024-3-9 7:5:0");
  EXPECT_EQ(Clean(w.WxTime), "09071530");
  EXPECT_EQ(Clean(w.WindDir), "220");
  EXPECT_EQ(Clean(w.WindSpeed), "004");
  EXPECT_EQ(Clean(w.Gust), "010");
  EXPECT_EQ(Clean(w.Temp), "077");
  EXPECT_EQ(Clean(w.Rain1h), "001");
  EXPECT_EQ(Clean(w.Rain24h), "002");
  EXPECT_EQ(Clean(w.RainMidnight), "003");
  EXPECT_EQ(Clean(w.Humidity), "50");
  EXPECT_EQ(Clean(w.Pressure), "09900");
  EXPECT_EQ(Clean(AprsWeatherList[1].WindDir), "090");
  EXPECT_EQ(Clean(AprsWeatherList[1].Humidity), "45");
  EXPECT_EQ(AprsWeatherList[1].Pressure, FixedText<5>{});  // not in the report
}

TEST_F(AprsDecodeTest, WeatherLetterAtTheEndOfTheBodyReadsInsideIt) {
  std::string body(256, '0');
  body[255] = 'b';  // the value after it would lie beyond the body
  body[250] = 'h';
  AddList1(Header1("WX", 0, 5), body);
  Decode();
  ASSERT_EQ(AprsWeatherCount, 1);
  EXPECT_EQ(Clean(AprsWeatherList[0].Pressure), "");
  // The 'h' at byte 250 still has its two digits at 251 and 252, so only the value that would
  // start at byte 256 is left empty.
  EXPECT_EQ(Clean(AprsWeatherList[0].Humidity), "00");
}

TEST_F(AprsDecodeTest, DigitalReportsCarryAnNmeaSentence) {
  std::array<uint8_t, 32> h{};
  h[2] = 0x00;
  h[3] = 0x1F;
  h[4] = 0x0A;
  // The four id bytes are written in hex without leading zeros, so the length of the callsign
  // varies: these give "01FABC", while 0, 0, 0, 7 give "0007" in a later test.
  h[5] = 0xBC;  // id "0" "1F" "A" "BC"
  h[6] = 0xE8;
  h[7] = 0x07;  // 2024
  h[8] = 12;
  h[9] = 31;
  h[10] = 23;
  h[11] = 59;
  h[12] = 58;
  // The distance is read low byte first: A0 86 01 00 is 0x000186A0, which is 100000.
  h[16] = 0xA0;
  h[17] = 0x86;
  h[18] = 0x01;
  h[19] = 0x00;  // 100000 m
  h[20] = 0x0E;
  h[21] = 0x01;  // 270 degrees
  std::string body(256, '\0');
  body.replace(5, 66, "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A");
  AddList2(h, body);
  Decode();
  ASSERT_EQ(AprsPacketCount, 1);
  const AprsPacketRecord& r = AprsPacketList[0];
  EXPECT_EQ(r.Kind, 0);
  EXPECT_EQ(r.Valid, 1);
  EXPECT_EQ(Raw(r.CallSign), "01FABC  ");
  EXPECT_EQ(Clean(r.RxTime), "2024-12-31 23:59:58");
  EXPECT_EQ(r.Distance, 100000);
  EXPECT_EQ(r.Direction, 270);
  // The hemisphere letter is a separate field of the sentence and is joined to the number before
  // it.
  EXPECT_EQ(Clean(r.Latitude), "4807.038N");
  EXPECT_EQ(Clean(r.Longitude), "01131.000E");
  EXPECT_EQ(Clean(r.Speed), "022.4");
  EXPECT_EQ(Clean(r.Course), "084.4");
  EXPECT_EQ(Clean(r.Text), "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A");
  EXPECT_EQ(r.Ssid, 0);
  EXPECT_EQ(r.Altitude, FixedText<6>{});
}

TEST_F(AprsDecodeTest, ShortSentenceLeavesMissingFieldsEmpty) {
  std::array<uint8_t, 32> h{};
  std::string body(256, '\0');
  body.replace(5, 16, "$GPRMC,1,A,4807");
  AddList2(h, body);
  Decode();
  // The sentence ends inside the latitude, so there is no hemisphere letter to add, and the fields
  // after it are never written.
  EXPECT_EQ(Clean(AprsPacketList[0].Latitude), "4807");
  EXPECT_EQ(AprsPacketList[0].Longitude, FixedText<20>{});
  EXPECT_EQ(AprsPacketList[0].Course, FixedText<5>{});
}

TEST_F(AprsDecodeTest, AllFFNumbersReadAsZeroHighBitsWrap) {
  std::string body(256, '\0');
  // Bytes 2 and 3 are the direction, 4 to 7 the distance. Only the distance treats all 0xFF as
  // zero; the same pattern in the direction reads as -1.
  for (int i = 2; i < 8; ++i) body[i] = '\xFF';
  AddList1(Header1("A", 0, 1), body);
  std::string body2(256, '\0');
  body2[2] = '\x00';
  body2[3] = '\x80';
  body2[4] = '\xFF';
  body2[5] = '\xFF';
  body2[6] = '\xFF';
  body2[7] = '\x80';
  AddList1(Header1("B", 0, 1), body2);
  Decode();
  EXPECT_EQ(AprsPacketList[0].Distance, 0);
  EXPECT_EQ(AprsPacketList[0].Direction, -1);
  EXPECT_EQ(AprsPacketList[1].Direction, -32768);
  // With one byte different from 0xFF the value is taken as it is: FF FF FF 80 is 0x80FFFFFF,
  // which is -2130706433 as a signed number.
  EXPECT_EQ(AprsPacketList[1].Distance, static_cast<int32_t>(0x80FFFFFFu));
}

TEST_F(AprsDecodeTest, ListsHoldAtMost513Records) {
  // 513 analog and 513 digital reports: the digital ones find no room left.
  for (int k = 0; k < 513; ++k) AddList1(Header1("A", 0, 1), std::string(256, 'a'));
  for (int k = 0; k < 513; ++k) AddList2(std::array<uint8_t, 32>{}, std::string(256, '\0'));
  Decode();
  EXPECT_EQ(AprsPacketCount, 513);
  // Type 1 gives kind 3 and a digital report kind 0, so kind 3 in the last slot shows that no
  // digital report replaced an analog one.
  EXPECT_EQ(AprsPacketList[512].Kind, 3);
}

TEST_F(AprsDecodeTest, ReportsKeepTheirOrderAcrossBothLists) {
  AddList1(Header1("ONE", 0, 1), std::string(256, '\0'));
  AddList1(Header1("WX", 0, 5), std::string(256, '\0'));
  AddList1(Header1("TWO", 0, 4), std::string(256, '\0'));
  std::array<uint8_t, 32> h{};
  h[5] = 0x07;
  AddList2(h, std::string(256, '\0'));
  Decode();
  ASSERT_EQ(AprsPacketCount, 3);
  EXPECT_EQ(Clean(AprsPacketList[0].CallSign), "ONE");
  EXPECT_EQ(Clean(AprsPacketList[1].CallSign), "TWO");
  // The weather report between the two went to its own list, so "TWO" follows "ONE" directly. List
  // 2 comes after the whole of list 1.
  EXPECT_EQ(AprsPacketList[1].Kind, 6);
  EXPECT_EQ(Clean(AprsPacketList[2].CallSign), "0007");
  EXPECT_EQ(AprsWeatherCount, 1);
}

TEST_F(AprsDecodeTest, MessageTablesByLanguage) {
  ModFunLang::LangIndex = 1;
  EXPECT_EQ(ModAprs::AprsMessage(ModAprs::AprsMsgReadFailed), "Read Failed.");
  ModFunLang::LangIndex = 2;
  EXPECT_EQ(ModAprs::AprsMessage(ModAprs::AprsMsgCommFailed), "通信失败！");
  ModFunLang::LangIndex = 4;
  EXPECT_EQ(ModAprs::AprsMessage(ModAprs::AprsMsgPortError), "Cannot Open Communication Port.");
  // SetUp does not touch the language, so the test puts it back for those that run after it.
  ModFunLang::LangIndex = 1;
}

}  // namespace
