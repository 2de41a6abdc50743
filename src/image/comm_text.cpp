/*
 * Ties the text, frequency and list-reference conversions to the image: these functions cut out
 * the bytes at a radio address and hand them to a conversion routine that does the formatting.
 * Fixed-width items ask for their full length, while variable-length texts accept a shorter piece
 * at the image's end. The hexadecimal pair converts digits itself and stores no length, so the
 * reader's caller must supply the digit count.
 */
#include "image/comm_text.h"

#include <algorithm>

#include "image/codec_common.h"
#include "image/comm.h"
#include "model/conversions.h"

namespace ModShowFreFun {

std::string GetStrFromCommData(uint32_t address, int width) {
  return GetStrFromBytes(ModComm::Image().view().sub(address, static_cast<std::size_t>(width)), width);
}

void SetCommDataByStr(uint32_t address, std::string_view text, int width) {
  SetBytesByStr(ModComm::Image().sub(address, static_cast<std::size_t>(width)), text, width);
}

void SetCommDataByStr(uint32_t address, std::u16string_view text, int width) {
  SetBytesByStr(ModComm::Image().sub(address, static_cast<std::size_t>(width)), text, width);
}

int GetVarStrFromCommData(std::string& text, uint32_t address, int maxWidth) {
  // Comparing first keeps the unsigned subtraction from wrapping for an address beyond the image.
  // At 0x0A1BFFF0 with maxWidth 32, 16 bytes remain and n becomes 16.
  std::size_t avail = ModComm::kCommDataSize > address ? ModComm::kCommDataSize - address : 0;
  std::size_t n = std::min<std::size_t>(avail, static_cast<std::size_t>(maxWidth));
  if (n == 0) throw ByteRangeError("text outside the image");
  return GetVarStrFromBytes(text, ModComm::Image().view().sub(address, n), maxWidth);
}

int SetCommDataByVarStr(uint32_t address, std::string_view text, int maxWidth) {
  std::size_t avail = ModComm::kCommDataSize > address ? ModComm::kCommDataSize - address : 0;
  std::size_t n = std::min<std::size_t>(avail, static_cast<std::size_t>(maxWidth));
  // Unlike the read, an empty text or a zero width is no error here.
  if (n == 0 && !text.empty() && maxWidth > 0) throw ByteRangeError("text outside the image");
  return SetBytesByVarStr(ModComm::Image().sub(address, n), text, maxWidth);
}

void SetCommDataByFre(uint32_t address, double fre) { SetBcdByFre(ModComm::Image().sub(address, 4), fre); }
void SetCommDataByFmFre(uint32_t address, double fre) { SetBcdByFmFre(ModComm::Image().sub(address, 3), fre); }

std::optional<double> GetFreFromCommData(uint32_t address) {
  return BcdBytesToFre(ModComm::Image().view().sub(address, 4));
}
std::optional<double> GetFmFreFromCommData(uint32_t address) {
  return FmBcdBytesToFre(ModComm::Image().view().sub(address, 3));
}

}  // namespace ModShowFreFun

namespace ModPubFun {
void SetCommDataByIndex32(uint32_t address, int32_t index, int32_t count) {
  SetBytesByIndex32(ModComm::Image().sub(address, 4), index, count);
}
}  // namespace ModPubFun

namespace ModComm {

void SetCommDataByHexStr(uint32_t address, std::string_view text) {
  // The text is UTF-8: a byte of a multi-byte character is no digit either.
  const auto value = [](char c) { return Codec::HexDigit(static_cast<unsigned char>(c)); };
  ByteWriter& img = Image();
  const std::size_t len = text.size();
  uint32_t p = 0;
  // Pair k is characters 2k-2 and 2k-1, so "1A2" stores 1A, then 02 below. Bytes go out as they
  // are converted: a bad digit in a later pair throws with the earlier pairs already written.
  for (std::size_t k = 1; k <= 32; ++k) {
    if (len < 2 * k) break;
    img.u8(address + p, static_cast<uint32_t>(value(text[2 * k - 2]) * 16 + value(text[2 * k - 1])));
    ++p;
  }
  if (len % 2 == 1) img.u8(address + p, static_cast<uint32_t>(value(text[len - 1])));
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
    // Bytes 1A 02 with n = 3 give "1A2", but 1A 2B give "1A2B", one character more than n; the
    // reserve allows for it.
    s += b < 16 ? ModPubFun::ByteHex2(b).substr(1) : ModPubFun::ByteHex2(b);
  }
  return s;
}

}  // namespace ModComm
