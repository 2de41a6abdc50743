/*
 * Checks the codec for the alarm settings, which sit in two image areas: 32 bytes of numbers at
 * 0x24C1400 and the alarm contact at 0x24C1440. SetSample fills the shared record, the encoder
 * writes it to the image, and the decoder builds a new record from those bytes. Tests then compare
 * golden bytes, decoded fields, message texts and marked blocks. A value that does not fit stops
 * the encoder before anything is marked, and a bad image leaves the current settings as they were.
 */
#include <gtest/gtest.h>

#include <functional>

#include "codec_test_support.h"
#include "image/list_codecs.h"
#include "image/comm.h"
#include "model/codeplug_access.h"
#include "model/conversions.h"
#include "model/records/data_head.h"
#include "support/scripted_ui.h"
#include "support/shown.h"

using namespace codec_test;

namespace {

alert_Information& Alarm() { return Codeplug::DataHead(Data).AlertData; }

// Distinct values in every field the radio holds.
void SetSample() {
  alert_Information& a = Alarm();
  // Starting from a default record keeps values of an earlier test out of the fields not set
  // below.
  a = alert_Information{};
  a.AnaKind = 1;
  a.ToneType = 2;
  a.Tone_ID = 3;
  a.Time = 20;
  a.Tx_Time = 31;
  a.Rx_Time = 30;
  a.AnaChan = 300;
  a.Set1 = 4;
  a.Cycle = 5;
  a.DigiKind = 6;
  a.DigiChan = 3999;
  a.Digi_Time = 21;
  a.Digi_Tx_Time = 22;
  a.Digi_Rx_Time = 23;
  a.Digi_Set = 7;
  a.Digi_Cycle = 8;
  a.AloneTime = 9;
  a.AloneProTime = 10;
  a.AloneAck = 11;
  a.DigiAlarmRevEn = 255;
  a.AlarmContact.Call_Type = 1;
  a.AlarmContact.Name.Set(std::string_view("Base"));
  a.AlarmContact.City.Set(std::string_view("Town"));
  a.AlarmContact.Code = 1234567;
  // 18 is 0x12, wider than the four bits that travel, so encoding and decoding turns it into 2.
  a.AlarmContact.Ring = 18;
  a.AlarmContact.CallSign.Set(std::string_view("AB1CD"));
  a.SMS_Str.Set(std::string_view("Help"));
}

}  // namespace

TEST(AlarmCodec, EncodesTheFieldsAndTheContact) {
  ResetImage();
  UI::ScriptedUI ui;
  SetSample();
  const alert_Information before = Alarm();
  Encoded(ModComm::SetCommDataByAlarm());

  EXPECT_TRUE(LastEncode().ok());
  EXPECT_TRUE(ui.messages.empty());
  // The encoder must leave the settings alone, even where the image holds less, as with Ring.
  EXPECT_EQ(Alarm(), before);
  // Channels are two bytes with the low byte first: 300 = 0x012C gives 2C 01 and 3999 = 0x0F9F
  // gives 9F 0F. DigiChan comes after the three digital times, at 0x24C140E.
  EXPECT_EQ(Hex(0x24C1400, 32), "01 02 03 14 1F 1E 2C 01 04 05 06 15 16 17 9F 0F "
                                "07 08 09 0A 0B FF 00 00 00 00 00 00 00 00 00 00");
  EXPECT_EQ(Hex(0x24C1440, 1), "01");
  EXPECT_EQ(Hex(0x24C1441, 18), "42 61 73 65 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
  EXPECT_EQ(Hex(0x24C1453, 16), "54 6F 77 6E 00 00 00 00 00 00 00 00 00 00 00 00");
  // The contact code is packed decimal, eight digits in four bytes: 1234567 becomes 01 23 45 67.
  // The last byte is Ring cut to its low four bits.
  EXPECT_EQ(Hex(0x24C1463, 5), "01 23 45 67 02");
  EXPECT_TRUE(AllZero(0x24C1468, 24));
  EXPECT_EQ(MarkedBlocks(), BlocksOf({{0x24C1400, 32}, {0x24C1440, 48}}));
}

TEST(AlarmCodec, DecodingBuildsANewRecordFromTheImage) {
  ResetImage();
  UI::ScriptedUI ui;
  SetSample();
  Encoded(ModComm::SetCommDataByAlarm());
  // Set after the encode and absent from the image. It reads 0 below, which shows that the decoder
  // replaces the whole record instead of updating it.
  Alarm().AlarmContact.ID = 99;
  RunDecoder(ModComm::GetAlarmFromCommData);

  EXPECT_TRUE(LastDecode().ok());
  EXPECT_TRUE(ui.messages.empty());
  const alert_Information& a = Alarm();
  EXPECT_EQ(a.AnaChan, 300);
  EXPECT_EQ(a.DigiChan, 3999);
  EXPECT_EQ(a.DigiAlarmRevEn, 255);
  EXPECT_EQ(a.Digi_Rx_Time, 23);
  EXPECT_EQ(a.AlarmContact.Call_Type, 1);
  EXPECT_EQ(ModShowFreFun::RTrimNul(a.AlarmContact.Name), "Base");
  EXPECT_EQ(ModShowFreFun::RTrimNul(a.AlarmContact.City), "Town");
  EXPECT_EQ(a.AlarmContact.Code, 1234567);
  EXPECT_EQ(a.AlarmContact.Ring, 2);  // only the low four bits travel
  // What the radio does not hold comes back empty.
  EXPECT_EQ(a.SMS_Str.raw(), std::u16string(250, u'\0'));
  EXPECT_EQ(a.D_Stun_Str.raw(), std::u16string(250, u'\0'));
  EXPECT_EQ(ModShowFreFun::RTrimNul(a.AlarmContact.CallSign), "");
  EXPECT_EQ(a.AlarmContact.ID, 0);
}

TEST(AlarmCodec, RoundTripOfRandomSettings) {
  std::mt19937 rng(1901);
  for (int round = 0; round < 20; ++round) {
    ResetImage();
    alert_Information& a = Alarm();
    a = alert_Information{};
    // These fields are 16 bits wide in the record but one byte in the image, so the random values
    // stay within 0 to 255.
    int16_t* bytes[] = {&a.AnaKind, &a.ToneType, &a.Tone_ID, &a.Time, &a.Tx_Time, &a.Rx_Time, &a.Set1,
                        &a.Cycle, &a.DigiKind, &a.Digi_Time, &a.Digi_Tx_Time, &a.Digi_Rx_Time, &a.Digi_Set,
                        &a.Digi_Cycle, &a.AloneTime, &a.AloneProTime, &a.AloneAck, &a.DigiAlarmRevEn};
    for (int16_t* f : bytes) *f = static_cast<int16_t>(RandomInt(rng, 0, 255));
    // Channels stop at 32767 because the record field is signed, and a negative value fails the
    // encoder.
    a.AnaChan = static_cast<int16_t>(RandomInt(rng, 0, 32767));
    a.DigiChan = static_cast<int16_t>(RandomInt(rng, 0, 32767));
    Contact& c = a.AlarmContact;
    c.Call_Type = static_cast<int16_t>(RandomInt(rng, 0, 255));
    c.Name.Set(std::string_view(RandomText(rng, static_cast<std::size_t>(RandomInt(rng, 0, 16)))));
    c.City.Set(std::string_view(RandomText(rng, static_cast<std::size_t>(RandomInt(rng, 0, 15)))));
    c.Code = RandomInt(rng, 0, 99999999);
    // A larger Ring would lose its upper bits and break the comparison of whole records.
    c.Ring = static_cast<int16_t>(RandomInt(rng, 0, 15));
    const alert_Information before = a;
    Encoded(ModComm::SetCommDataByAlarm());
    ASSERT_TRUE(LastEncode().ok());
    RunDecoder(ModComm::GetAlarmFromCommData);
    ASSERT_TRUE(LastDecode().ok());
    // Every number comes back; the texts come back cleaned.
    alert_Information expected = before;
    const alert_Information& got = Alarm();
    // Copying the decoded texts into the expected record takes their padding out of the full
    // comparison. The two checks after it compare the trimmed texts instead.
    expected.AlarmContact.Name = got.AlarmContact.Name;
    expected.AlarmContact.City = got.AlarmContact.City;
    EXPECT_EQ(got, expected) << round;
    EXPECT_EQ(ModShowFreFun::RTrimNul(got.AlarmContact.Name), ModShowFreFun::RTrimNul(before.AlarmContact.Name));
    EXPECT_EQ(ModShowFreFun::RTrimNul(got.AlarmContact.City), ModShowFreFun::RTrimNul(before.AlarmContact.City));
  }
}

TEST(AlarmCodec, ValuesThatDoNotFitFailTheEncoder) {
  // Each entry pushes one field of the valid sample out of range: 256 or 300 for a single byte, -1
  // for an unsigned value, or 100000000, which has nine digits where the code has room for eight.
  const std::function<void(alert_Information&)> faults[] = {
      [](alert_Information& a) { a.AnaKind = 256; },
      [](alert_Information& a) { a.Tx_Time = -1; },
      [](alert_Information& a) { a.AnaChan = -1; },
      [](alert_Information& a) { a.DigiAlarmRevEn = 300; },
      [](alert_Information& a) { a.AlarmContact.Call_Type = 256; },
      [](alert_Information& a) { a.AlarmContact.Code = -1; },
      [](alert_Information& a) { a.AlarmContact.Code = 100000000; },
  };
  for (const auto& fault : faults) {
    ResetImage();
    UI::ScriptedUI ui;
    SetSample();
    fault(Alarm());
    Encoded(ModComm::SetCommDataByAlarm());
    EXPECT_FALSE(LastEncode().ok());
    EXPECT_EQ(FirstLines(ui.Texts()), std::vector<std::string>{"SetCommDataByAlarmError"});
    EXPECT_TRUE(MarkedBlocks().empty());
  }
}

TEST(AlarmCodec, BadImagesFailTheDecoderAndKeepTheSettings) {
  struct Case {
    uint32_t address;
    const char* bytes;
  };
  // The first two cases put 0x8000 and 0xFFFF into the channels, too large for a signed 16-bit
  // field. The other two put a digit above 9, the A in 2A and in A1, into the packed decimal
  // contact code.
  const Case cases[] = {{0x24C1406, "00 80"}, {0x24C140E, "FF FF"}, {0x24C1463, "01 2A 45 67"}, {0x24C1463, "A1 23 45 67"}};
  for (const Case& c : cases) {
    ResetImage();
    UI::ScriptedUI ui;
    SetSample();
    Encoded(ModComm::SetCommDataByAlarm());
    const alert_Information before = Alarm();
    Poke(c.address, c.bytes);
    RunDecoder(ModComm::GetAlarmFromCommData);
    EXPECT_FALSE(LastDecode().ok()) << c.bytes;
    // A failed decode is all or nothing: fields read before the bad one are not taken over either.
    EXPECT_EQ(Alarm(), before) << c.bytes;
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].buttons, UI::Buttons::OK);
    // The message dumps the 32 bytes at 0x24C1400 even when the bad byte lies in the contact area.
    EXPECT_EQ(ui.messages[0].text, "GetAlarmFromCommData_Error:---\r\n24C1400\r\n" + ModComm::HexDump(0x24C1400, 32));
  }
  // The first case once more, spelled out.
  ResetImage();
  UI::ScriptedUI ui;
  Poke(0x24C1406, "00 80");
  RunDecoder(ModComm::GetAlarmFromCommData);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            "GetAlarmFromCommData_Error:---\r\n24C1400\r\n"
            "00 00 00 00 00 00 00 80 00 00 00 00 00 00 00 00\r\n"
            "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");

  // While the flag is false nothing is decoded.
  SetSample();
  // The decode above failed and left the flag false. A completed decode would have emptied
  // SMS_Str, so the surviving text shows that the record was not replaced.
  RunDecoder(ModComm::GetAlarmFromCommData);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Alarm().SMS_Str), "Help");
}
