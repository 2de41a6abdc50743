/*
 * Checks how the AES key table travels between the codeplug records and the radio image, in both
 * directions. The tests fill records with SetKey or raw image bytes with Poke, run the encoder or
 * the decoder, then compare bytes, key text and digit counts. A record takes 0x40 bytes from
 * 0x24C4000 on: the id, up to 32 bytes of packed digits, and the digit count at offset 34.
 * Records, image and last-result flags are shared state, so image and keys are reset before a
 * codec runs, and the round trips reset the keys again before decoding.
 */
#include <gtest/gtest.h>

#include "codec_test_support.h"
#include "image/list_codecs.h"
#include "image/codec_common.h"
#include "image/comm.h"
#include "image/comm_text.h"
#include "model/codeplug_access.h"
#include "model/conversions.h"
#include "support/scripted_ui.h"
#include "support/shown.h"

using namespace codec_test;

namespace {

// The defaults of a new codeplug: key number 0, key "0", digit count 0.
void ResetKeys() {
  for (auto& k : Codeplug::EMG_Code32s(Data)) {
    k = EMG_Code32{};
    k.EMG_Key.Set(std::string_view("0"));
  }
}

// The count n is stored as given and not derived from the text, so a test can make the two
// disagree. The casts keep the low eight bits of id and n.
void SetKey(int i, int id, const std::string& key, int n) {
  EMG_Code32& k = Codeplug::EMG_Code32s(Data)[static_cast<std::size_t>(i)];
  k.key_id = static_cast<uint8_t>(id);
  k.EMG_Key.Set(std::string_view(key));
  k.aes_key_num = static_cast<uint8_t>(n);
}

std::string Key(int i) { return ModShowFreFun::RTrimNul(Codeplug::EMG_Code32s(Data)[static_cast<std::size_t>(i)].EMG_Key); }

}  // namespace

TEST(AesKeyCodec, EncodesEveryKeyAndMarksTheWholeArea) {
  ResetImage();
  ResetKeys();
  UI::ScriptedUI ui;
  SetKey(0, 7, "0123456789ABCDEF", 16);
  SetKey(1, 1, "1A2B3", 5);
  SetKey(2, 2, "  abc  ", 3);  // trimmed of blanks; lowercase digits are digits
  SetKey(254, 255, std::string(64, 'F'), 64);
  Encoded(ModComm::SetCommDataByEMG_Code32());

  EXPECT_TRUE(LastEncode().ok());
  EXPECT_TRUE(ui.messages.empty());
  // Sixteen digits fill offsets 1 to 8, the other digit bytes stay zero, and offset 34 holds 0x10
  // = 16.
  EXPECT_EQ(Hex(0x24C4000, 35), "07 01 23 45 67 89 AB CD EF 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                                "00 00 00 00 00 00 10");
  // Five digits pack as 1A 2B 03: the odd last digit sits alone in the low half of its byte.
  EXPECT_EQ(Hex(0x24C4040, 5), "01 1A 2B 03 00");
  EXPECT_EQ(Hex(0x24C4040 + 34, 1), "05");
  EXPECT_EQ(Hex(0x24C4080, 4), "02 AB 0C 00");
  EXPECT_EQ(Hex(0x24C40C0, 3), "00 00 00");  // the default key "0": one byte 00
  // 0x24C4000 + 254 * 0x40 = 0x24C7F80.
  const uint32_t last = ModComm::AesKeyAddr(254);
  EXPECT_EQ(last, 0x24C7F80u);
  EXPECT_EQ(Hex(last, 1), "FF");
  for (uint32_t k = 1; k <= 32; ++k) EXPECT_EQ(Hex(last + k, 1), "FF") << k;
  EXPECT_EQ(Hex(last + 33, 2), "00 40");
  // The marked range is 256 slots of 0x40 bytes, one more than the 255 keys, and does not depend
  // on how many keys were filled in.
  EXPECT_EQ(MarkedBlocks(), BlocksOf({{0x24C4000, 0x4000}}));
}

TEST(AesKeyCodec, DecodesDigitCountsAndUppercaseDigits) {
  ResetImage();
  ResetKeys();
  Poke(0x24C4000, "09 01 23 45 67 89 AB CD EF");
  Poke(0x24C4000 + 34, "10");
  Poke(0x24C4040, "03 1A 2B 03");
  Poke(0x24C4040 + 34, "05");
  Poke(0x24C4080, "04 0A 05 AB CD");  // a byte below 0x10 gives two digits, 0 first
  // Count 3 needs two bytes, 0A and 05. The first gives both digits, the last is below 0x10 and
  // gives one, so the key is 0A5 and the bytes AB CD are ignored.
  Poke(0x24C4080 + 34, "03");
  Poke(0x24C40C0, "05 12 34 56");     // count 0: the empty key whatever the bytes hold
  Poke(0x24C4100, "06 12 AB");        // odd count, last byte 0x10 or above: both its digits
  Poke(0x24C4100 + 34, "03");
  // Old text in record 3 makes the blank check below meaningful: a count of 0 has to overwrite the
  // field, not leave it alone.
  SetKey(3, 1, "DEAD", 4);
  RunDecoder(ModComm::GetEMG_Code32FromCommData);

  EXPECT_TRUE(LastDecode().ok());
  EXPECT_EQ(Codeplug::EMG_Code32s(Data)[0].key_id, 9);
  EXPECT_EQ(Codeplug::EMG_Code32s(Data)[0].aes_key_num, 16);
  EXPECT_EQ(Key(0), "0123456789ABCDEF");
  EXPECT_EQ(Key(1), "1A2B3");
  EXPECT_EQ(Key(2), "0A5");
  EXPECT_EQ(Codeplug::EMG_Code32s(Data)[3].key_id, 5);
  EXPECT_EQ(Codeplug::EMG_Code32s(Data)[3].aes_key_num, 0);
  EXPECT_EQ(Key(3), "");
  EXPECT_EQ(Codeplug::EMG_Code32s(Data)[3].EMG_Key.raw(), std::u16string(64, u' '));
  EXPECT_EQ(Key(4), "12AB");
}

TEST(AesKeyCodec, ACountAboveTheFieldIsCutToSixtyFourDigits) {
  ResetImage();
  ResetKeys();
  const uint32_t a = ModComm::AesKeyAddr(10);
  // Writes 0x11 to 0xFF in turn over offsets 1 to 63. That run also covers the count at offset 34,
  // so the count must be poked afterwards.
  for (uint32_t k = 0; k < 63; ++k) ModComm::Image().u8(a + 1 + k, 0x11 * (k % 15 + 1));
  Poke(a + 34, "C9");  // 201 digits claimed
  RunDecoder(ModComm::GetEMG_Code32FromCommData);
  // The count keeps the value from the image, 201, although the text stops at the 64 digits the
  // field can hold.
  EXPECT_EQ(Codeplug::EMG_Code32s(Data)[10].aes_key_num, 201);
  std::string expected;
  for (uint32_t k = 0; k < 32; ++k) expected += ModComm::GetHexStrFromCommData(a + 1 + k, 2);
  EXPECT_EQ(Key(10), expected);
  EXPECT_EQ(Key(10).size(), 64u);
}

TEST(AesKeyCodec, HexTextRoutines) {
  ResetImage();
  const uint32_t a = 0x24C4000;
  ModComm::SetCommDataByHexStr(a, "");
  EXPECT_TRUE(AllZero(a, 4));
  ModComm::SetCommDataByHexStr(a, "f");
  EXPECT_EQ(Hex(a, 2), "0F 00");
  ModComm::SetCommDataByHexStr(a, "a1b2c");
  EXPECT_EQ(Hex(a, 4), "A1 B2 0C 00");
  // Blanks around a key are trimmed by the encoder, but a blank between digits is an error here.
  EXPECT_THROW(ModComm::SetCommDataByHexStr(a, "12 4"), ModComm::Codec::CodecError);

  Poke(a, "A1 B2 0C 3D");
  // The number of bytes read is the count halved and rounded up. An odd count drops the leading
  // zero of the last byte only: 5 reads A1 B2 0C as A1B2C, while 7 keeps 0C whole because it is no
  // longer last. Zero and negative counts give an empty text.
  const std::pair<int, const char*> reads[] = {{0, ""}, {-3, ""}, {1, "A1"}, {2, "A1"}, {3, "A1B2"}, {4, "A1B2"},
                                               {5, "A1B2C"}, {7, "A1B20C3D"}};
  for (auto [n, text] : reads) EXPECT_EQ(ModComm::GetHexStrFromCommData(a, static_cast<int16_t>(n)), text) << n;
}

TEST(AesKeyCodec, RoundTripOfRandomKeys) {
  std::mt19937 rng(1501);
  ResetImage();
  ResetKeys();
  static constexpr std::string_view kDigits = "0123456789ABCDEFabcdef";
  for (int i = 0; i < 255; ++i) {
    // The count equals the text length, odd lengths included, so the decoder can rebuild the exact
    // number of digits. The fixed seed makes a failing key repeatable.
    const int n = RandomInt(rng, 0, 64);
    std::string key;
    for (int k = 0; k < n; ++k) key.push_back(kDigits[static_cast<std::size_t>(RandomInt(rng, 0, kDigits.size() - 1))]);
    SetKey(i, RandomInt(rng, 0, 255), key, n);
  }
  const auto before = Codeplug::EMG_Code32s(Data);
  Encoded(ModComm::SetCommDataByEMG_Code32());
  ASSERT_TRUE(LastEncode().ok());
  // Clears the records so that what is compared below must have come from the image.
  ResetKeys();
  RunDecoder(ModComm::GetEMG_Code32FromCommData);
  ASSERT_TRUE(LastDecode().ok());
  for (std::size_t i = 0; i < 255; ++i) {
    EXPECT_EQ(Codeplug::EMG_Code32s(Data)[i].key_id, before[i].key_id) << i;
    EXPECT_EQ(Codeplug::EMG_Code32s(Data)[i].aes_key_num, before[i].aes_key_num) << i;
    // Loss: digits come back in uppercase.
    std::string expected = ModShowFreFun::RTrimNul(before[i].EMG_Key);
    for (char& c : expected) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(Key(static_cast<int>(i)), expected) << i;
  }
}

TEST(AesKeyCodec, AKeyThatIsNotHexadecimalFailsTheEncoder) {
  ResetImage();
  ResetKeys();
  UI::ScriptedUI ui;
  SetKey(0, 1, "12", 2);
  SetKey(5, 1, "12G4", 4);
  Encoded(ModComm::SetCommDataByEMG_Code32());
  EXPECT_FALSE(LastEncode().ok());
  EXPECT_EQ(FirstLines(ui.Texts()), std::vector<std::string>{"SetCommDataByEMG_CodeError"});  // the basic code codec's text
  // Key 0 was already written when key 5 failed: the encoder does not roll the image back. What
  // protects the radio's copy is that no block is marked.
  EXPECT_EQ(Hex(0x24C4000, 2), "01 12");
  EXPECT_TRUE(MarkedBlocks().empty());
}

TEST(AesKeyCodec, DecoderMessageUsesTheBasicCodeText) {
  ResetImage();
  Poke(0x24C4080, "02 AB 0C");
  EXPECT_EQ(ModComm::GetEMG_Code32FromCommDataErrorText(2),
            "GetEMG_CodeFromCommData_Error:2---\r\n24C4080\r\n02 AB 0C 00 00 00 00 00 00 00 00 00 00 00 00 00\r\n"
            "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\r\n"
            "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\r\n"
            "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");

  ResetKeys();
  Poke(0x24C4000, "09");
  // With an earlier failure on record the decoder does nothing, so key 0 keeps id 0 although the
  // image says 09.
  LastDecode() = EarlierFailure();
  RunDecoder(ModComm::GetEMG_Code32FromCommData);
  EXPECT_EQ(Codeplug::EMG_Code32s(Data)[0].key_id, 0);
}

// The count here is the number of digits typed, not the length of the stored text: 61 zeros and
// ABC has count 3, yet all 64 digits must return. A count of 3 therefore must not shorten such a
// key to its first three digits, which would be zeros.
TEST(AesKeyCodec, ARightAlignedKeyComesBackWhole) {
  ResetImage();
  ResetKeys();
  // Keys as the key editor stores them: zeros in front, the count of digits typed.
  const std::pair<std::string, int> keys[] = {
      {std::string(61, '0') + "ABC", 3}, {std::string(62, '0') + "0F", 3}, {std::string(63, '0') + "1", 1},
      {std::string(32, '0') + std::string(32, 'E'), 32}, {std::string(64, '7'), 64}};
  for (std::size_t i = 0; i < std::size(keys); ++i) SetKey(static_cast<int>(i), static_cast<int>(i) + 1, keys[i].first, keys[i].second);
  const auto before = Codeplug::EMG_Code32s(Data);
  Encoded(ModComm::SetCommDataByEMG_Code32());
  ASSERT_TRUE(LastEncode().ok());
  ResetKeys();
  RunDecoder(ModComm::GetEMG_Code32FromCommData);
  ASSERT_TRUE(LastDecode().ok());
  for (std::size_t i = 0; i < std::size(keys); ++i) {
    EXPECT_EQ(Key(static_cast<int>(i)), keys[i].first) << i;
    EXPECT_EQ(Codeplug::EMG_Code32s(Data)[i].aes_key_num, keys[i].second) << i;
    EXPECT_TRUE(Codeplug::EMG_Code32s(Data)[i] == before[i]) << i;
  }
}
