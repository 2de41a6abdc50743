#include "image/codec_fm.h"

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

constexpr int kPartFM = 13;
constexpr int kChannels = 100;

}  // namespace

uint32_t FMFreAddr(int i) { return i >= kChannels ? kFMVfoAddr : MemoryMap::kFmChannels.Entry(static_cast<uint32_t>(i)); }

void SetCommDataByFM() {
  try {
    ByteWriter& img = Image();
    const bool marks = PartMarks(kPartFM);
    for (int i = 0; i <= kChannels; ++i) {
      const Fmdata& r = Data.FMs[static_cast<std::size_t>(i)];
      if (i < kChannels && r.Valid > 0) {
        OrBit(kFMUseBits, i);
        OrBit(kFMScanBits, i, r.Scan > 0);
      }
      if (r.Valid <= 0) continue;
      EncodePlace at("FM channel", i + 1, r, "RxFre");
      // Six digits of 10 kHz: 0 .. 9999.99 MHz.
      if (!std::isfinite(r.RxFre) || r.RxFre < 0 || NumFmt::RoundHalfEven(r.RxFre * 100.0) > 999999)
        throw CodecError("FM frequency out of range");
      const uint32_t a = FMFreAddr(i);
      ModShowFreFun::SetBcdBytes(img.sub(a, 3), ModShowFreFun::FmFreToBcdStr(r.RxFre));
      Mark(marks, a, 4);
    }
    Mark(marks, kFMUseBits, 16);
    Mark(marks, kFMScanBits, 16);
  } catch (const std::exception& e) {
    FailEncode("SetCommDataByFMError", e);
  }
}

std::string GetFMFromCommDataErrorText(int i) {
  return "GetFMFromCommData_Error:" + std::to_string(i) + "---\r\n" + AddrDump(FMFreAddr(i), 4);
}

void GetFMFromCommData() {
  if (CommDecodeOK == 0) return;
  int i = 0;
  try {
    for (i = 0; i <= kChannels; ++i) {
      Fmdata r = Data.FMs[static_cast<std::size_t>(i)];
      if (i < kChannels) {
        r.Valid = BitOf(kFMUseBits, i) ? 1 : 0;
        if (r.Valid == 1) r.Scan = BitOf(kFMScanBits, i) ? 1 : 0;
      } else {
        r.Valid = 1;
        r.Scan = 0;
      }
      if (r.Valid == 1) {
        if (auto f = ModShowFreFun::GetFmFreFromCommData(FMFreAddr(i))) r.RxFre = *f;
        else r.Valid = 0;
      }
      Data.FMs[static_cast<std::size_t>(i)] = r;
    }
  } catch (const std::exception&) {
    FailDecode(GetFMFromCommDataErrorText(i));
  }
}

}  // namespace ModComm
