#pragma once
// AES encryption keys (EMG_Code32s, 255) between the live array and the radio image: one
// 64-byte record per key from kAesKeys (key number, the key's digits packed two to a
// byte, the digit count at offset 34). The codec reports its failures with the texts of
// the basic encryption code codec.
#include <cstdint>
#include <string>
#include <string_view>

#include "image/memory_map.h"

namespace ModComm {

inline constexpr uint32_t kAesKeyAddr = MemoryMap::kAesKeys.address;
inline constexpr uint32_t kAesAreaSize = 0x4000;

uint32_t AesKeyAddr(int i);

// Writes the text's hexadecimal digits from the address up: each pair as one byte, first
// pair first (at most 32 pairs); an odd last digit as one more byte holding its value.
// A character that is not a hexadecimal digit throws Codec::CodecError (codec_common.h).
void SetCommDataByHexStr(uint32_t address, std::string_view text);
// n digits back: n div 2 bytes as two uppercase digits each, then, for an odd n, the next
// byte in hexadecimal without a leading zero. The empty text for n of 0 or less.
std::string GetHexStrFromCommData(uint32_t address, int16_t n);

// Every key is written, in use or not; the key text is trimmed of blanks (and cut at a
// zero character) first. A key with a character that is not a hexadecimal digit fails.
void SetCommDataByEMG_Code32();
// A digit count of 0 gives the empty key; digits come back in uppercase. A key whose 64
// digits are zeros up to its last `count` (and not all zeros) is read as all 64 digits: the
// form in which the key editor stores a key right-aligned.
void GetEMG_Code32FromCommData();

std::string GetEMG_Code32FromCommDataErrorText(int i);

}  // namespace ModComm
