#include "image/codec_aes.h"

#include "image/codec_common.h"
#include "image/comm.h"
#include "model/codeplug.h"
#include "model/conversions.h"

namespace ModComm {

namespace {

using namespace Codec;

constexpr int kKeys = 255;
constexpr uint32_t kRecSize = 64;
// Record layout, offsets from its address.
constexpr uint32_t kIdOff = 0;
constexpr uint32_t kKeyOff = 1;
constexpr uint32_t kCountOff = 34;
constexpr int kKeyChars = 64;

// The text is UTF-8: a byte of a multi-byte character is no digit either.
int HexValue(char c) { return HexDigit(static_cast<unsigned char>(c)); }

}  // namespace

uint32_t AesKeyAddr(int i) { return kAesKeyAddr + kRecSize * static_cast<uint32_t>(i); }

void SetCommDataByHexStr(uint32_t address, std::string_view text) {
  ByteWriter& img = Image();
  const std::size_t len = text.size();
  uint32_t p = 0;
  for (std::size_t k = 1; k <= 32; ++k) {
    if (len < 2 * k) break;
    img.u8(address + p, static_cast<uint32_t>(HexValue(text[2 * k - 2]) * 16 + HexValue(text[2 * k - 1])));
    ++p;
  }
  if (len % 2 == 1) img.u8(address + p, static_cast<uint32_t>(HexValue(text[len - 1])));
}

std::string GetHexStrFromCommData(uint32_t address, int16_t n) {
  std::string s;
  if (n <= 0) return s;
  const ByteView img = Image().view();
  const uint32_t pairs = static_cast<uint32_t>(n) / 2;
  s.reserve(static_cast<std::size_t>(n) + 1);
  for (uint32_t k = 0; k < pairs; ++k) s += ModPubFun::ByteHex2(img.u8(address + k));
  if (n % 2 == 1) {
    const uint8_t b = img.u8(address + pairs);
    s += b < 16 ? ModPubFun::ByteHex2(b).substr(1) : ModPubFun::ByteHex2(b);
  }
  return s;
}

void SetCommDataByEMG_Code32() {
  try {
    ByteWriter& img = Image();
    for (int i = 0; i < kKeys; ++i) {
      const EMG_Code32& key = Data.EMG_Code32s[static_cast<std::size_t>(i)];
      const uint32_t a = AesKeyAddr(i);
      EncodePlace at("AES key", i + 1, key, "EMG_Key");
      img.u8(a + kIdOff, key.key_id);
      SetCommDataByHexStr(a + kKeyOff, ModShowFreFun::TrimNul(key.EMG_Key));
      img.u8(a + kCountOff, key.aes_key_num);
    }
    Mod_AutoTest::SetWriteBlocks(kAesKeyAddr, kAesAreaSize);
  } catch (const std::exception& e) {
    FailEncode("SetCommDataByEMG_CodeError", e);
  }
}

std::string GetEMG_Code32FromCommDataErrorText(int i) {
  return "GetEMG_CodeFromCommData_Error:" + std::to_string(i) + "---\r\n" + AddrDump(AesKeyAddr(i), kRecSize);
}

void GetEMG_Code32FromCommData() {
  if (CommDecodeOK == 0) return;
  int i = 0;
  try {
    const ByteView img = Image().view();
    for (i = 0; i < kKeys; ++i) {
      EMG_Code32& key = Data.EMG_Code32s[static_cast<std::size_t>(i)];
      const uint32_t a = AesKeyAddr(i);
      const uint8_t n = img.u8(a + kCountOff);
      // The field holds 64 digits; more would only be cut off again.
      std::string digits = GetHexStrFromCommData(a + kKeyOff, static_cast<int16_t>(n < kKeyChars ? n : kKeyChars));
      if (n > 0 && n < kKeyChars) {
        // The key editor stores a key right-aligned in 64 digits, zeros in front, and the
        // count of digits typed: such a key comes back whole, or its typed digits would be
        // lost behind the zeros.
        std::string all = GetHexStrFromCommData(a + kKeyOff, kKeyChars);
        const std::size_t lead = all.size() - n;
        if (all.find_first_not_of('0') >= lead && all.find_first_not_of('0') != std::string::npos) digits = std::move(all);
      }
      key.key_id = img.u8(a + kIdOff);
      key.aes_key_num = n;
      key.EMG_Key.Set(std::string_view(digits));
    }
  } catch (const std::exception&) {
    FailDecode(GetEMG_Code32FromCommDataErrorText(i));
  }
}

}  // namespace ModComm
