#pragma once
// Texts, BCD frequencies and list references at radio addresses of the image. These are the
// span routines of the conversions module bound to CommData; an address range outside the
// image throws ByteRangeError, which the codecs trap as their run-time error.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ModShowFreFun {

std::string GetStrFromCommData(uint32_t address, int width);
void SetCommDataByStr(uint32_t address, std::string_view text, int width);
void SetCommDataByStr(uint32_t address, std::u16string_view text, int width);
int GetVarStrFromCommData(std::string& text, uint32_t address, int maxWidth);
int SetCommDataByVarStr(uint32_t address, std::string_view text, int maxWidth);

// Frequencies: 4 BCD bytes in units of 10 Hz (channels, roaming, APRS, AM), 3 in 10 kHz (FM).
void SetCommDataByFre(uint32_t address, double fre);
void SetCommDataByFmFre(uint32_t address, double fre);
// nullopt when a nibble is not a decimal digit.
std::optional<double> GetFreFromCommData(uint32_t address);
std::optional<double> GetFmFreFromCommData(uint32_t address);

}  // namespace ModShowFreFun

namespace ModPubFun {
// A 1-based reference as 32-bit little-endian (0-based, none as FF FF FF FF).
void SetCommDataByIndex32(uint32_t address, int32_t index, int32_t count);
}  // namespace ModPubFun

namespace ModComm {
// Writes the text's hexadecimal digits from the address up: each pair as one byte, first
// pair first (at most 32 pairs); an odd last digit as one more byte holding its value.
// A character that is not a hexadecimal digit throws Codec::CodecError (codec_common.h).
void SetCommDataByHexStr(uint32_t address, std::string_view text);
// n digits back: n div 2 bytes as two uppercase digits each, then, for an odd n, the next
// byte in hexadecimal without a leading zero. The empty text for n of 0 or less.
std::string GetHexStrFromCommData(uint32_t address, int16_t n);
}  // namespace ModComm
