#include "image/comm_text.h"

#include <algorithm>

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
  std::size_t avail = ModComm::kCommDataSize > address ? ModComm::kCommDataSize - address : 0;
  std::size_t n = std::min<std::size_t>(avail, static_cast<std::size_t>(maxWidth));
  if (n == 0) throw ByteRangeError("text outside the image");
  return GetVarStrFromBytes(text, ModComm::Image().view().sub(address, n), maxWidth);
}

int SetCommDataByVarStr(uint32_t address, std::string_view text, int maxWidth) {
  std::size_t avail = ModComm::kCommDataSize > address ? ModComm::kCommDataSize - address : 0;
  std::size_t n = std::min<std::size_t>(avail, static_cast<std::size_t>(maxWidth));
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
