#include "image/codec_am.h"

#include <cmath>

#include "image/codec_common.h"
#include "image/comm.h"
#include "image/comm_text.h"
#include "model/codeplug.h"
#include "model/conversions.h"
#include "platform/numfmt.h"

namespace ModComm {

namespace {

using namespace Codec;

constexpr int kChannels = 100;
constexpr uint32_t kRecSize = 32;
// Record layout, offsets from its address.
constexpr uint32_t kFreOff = 0;    // eight BCD digits of 10 Hz
constexpr uint32_t kNameOff = 4;   // image text
constexpr int kNameWidth = 16;
constexpr uint32_t kEndOff = 20;   // 0x00

}  // namespace

uint32_t AMRecAddr(int i) { return i >= kChannels ? kAMVfoAddr : MemoryMap::kAmChannels.Entry(static_cast<uint32_t>(i)); }

void SetCommDataByAM() {
  try {
    ByteWriter& img = Image();
    for (int i = 0; i <= kChannels; ++i) {
      const AMData& r = Data.AMs[static_cast<std::size_t>(i)];
      if (i < kChannels && r.Valid > 0) {
        OrBit(kAMUseBits, i);
        OrBit(kAMScanBits, i, r.Scan > 0);
      }
      if (r.Valid <= 0) continue;
      EncodePlace at("AM channel", i + 1, r, "RxFre");
      // Eight digits of 10 Hz: 0 .. 999.99999 MHz.
      if (!std::isfinite(r.RxFre) || r.RxFre < 0 || NumFmt::RoundHalfEven(r.RxFre * 100000.0) > 99999999)
        throw CodecError("AM frequency out of range");
      const uint32_t a = AMRecAddr(i);
      ModShowFreFun::SetBcdBytes(img.sub(a + kFreOff, 4), ModShowFreFun::AmFreToBcdStr(r.RxFre));
      at.SetField("Name");
      ModShowFreFun::SetCommDataByStr(a + kNameOff, Clean(r.Name), kNameWidth);
      img.u8(a + kEndOff, 0);
      Mod_AutoTest::SetWriteBlocks(a, kRecSize);
    }
    Mod_AutoTest::SetWriteBlocks(kAMVfoAddr, 32);
    Mod_AutoTest::SetWriteBlocks(kAMUseBits, 32);
    Mod_AutoTest::SetWriteBlocks(kAMScanBits, 32);
  } catch (const std::exception& e) {
    FailEncode("SetCommDataByAMError", e);
  }
}

std::string GetAMFromCommDataErrorText(int i, uint32_t address) {
  return "GetAMFromCommData_Error:" + std::to_string(i) + "---\r\n" + AddrDump(address, 4);
}

void GetAMFromCommData() {
  if (CommDecodeOK == 0) return;
  int i = 0;
  uint32_t at = AMRecAddr(0);
  try {
    for (i = 0; i <= kChannels; ++i) {
      AMData r = Data.AMs[static_cast<std::size_t>(i)];
      const uint32_t a = AMRecAddr(i);
      if (i < kChannels) {
        r.Valid = BitOf(kAMUseBits, i) ? 1 : 0;
        if (r.Valid == 1) r.Scan = BitOf(kAMScanBits, i) ? 1 : 0;
      } else {
        r.Valid = 1;
        r.Scan = 0;
      }
      if (r.Valid == 1) {
        at = a + kFreOff;
        if (auto f = ModShowFreFun::GetFreFromCommData(at)) r.RxFre = *f;
        else r.Valid = 0;
        at = a + kNameOff;
        r.Name.Set(ModShowFreFun::GetStrFromCommData(at, kNameWidth));
      }
      Data.AMs[static_cast<std::size_t>(i)] = r;
    }
  } catch (const std::exception&) {
    FailDecode(GetAMFromCommDataErrorText(i, at));
  }
}

}  // namespace ModComm
