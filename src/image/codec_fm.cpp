#include "image/codec_fm.h"

#include <cmath>
#include <stdexcept>

#include "image/comm.h"
#include "image/comm_text.h"
#include "model/codeplug.h"
#include "model/conversions.h"
#include "platform/numfmt.h"
#include "platform/ui.h"

namespace ModComm {

namespace {

constexpr int kPartFM = 13;
constexpr int kChannels = 100;

bool Bit(const ByteView& img, uint32_t base, int i) {
  return (img.u8(base + static_cast<uint32_t>(i / 8)) >> (i % 8)) & 1;
}

void SetBit(ByteWriter& img, uint32_t base, int i) {
  const uint32_t a = base + static_cast<uint32_t>(i / 8);
  img.u8(a, img.view().u8(a) | (1u << (i % 8)));
}

}  // namespace

uint32_t FMFreAddr(int i) { return i >= kChannels ? kFMVfoAddr : kFMFreAddr + 4 * static_cast<uint32_t>(i); }

void SetCommDataByFM() {
  try {
    ByteWriter& img = Image();
    const bool marks = PartEnabled(Mod_AutoTest::ProductionPartFlags[kPartFM]);
    for (int i = 0; i <= kChannels; ++i) {
      const Fmdata& r = Data.FMs[static_cast<std::size_t>(i)];
      if (i < kChannels && r.Valid > 0) {
        SetBit(img, kFMUseBits, i);
        if (r.Scan > 0) SetBit(img, kFMScanBits, i);
      }
      if (r.Valid <= 0) continue;
      // Six digits of 10 kHz: 0 .. 9999.99 MHz.
      if (!std::isfinite(r.RxFre) || r.RxFre < 0 || NumFmt::RoundHalfEven(r.RxFre * 100.0) > 999999)
        throw std::range_error("FM frequency out of range");
      const uint32_t a = FMFreAddr(i);
      ModShowFreFun::SetBcdBytes(img.sub(a, 3), ModShowFreFun::FmFreToBcdStr(r.RxFre));
      if (marks) Mod_AutoTest::SetWriteBlocks(a, 4);
    }
    if (marks) {
      Mod_AutoTest::SetWriteBlocks(kFMUseBits, 16);
      Mod_AutoTest::SetWriteBlocks(kFMScanBits, 16);
    }
  } catch (const std::exception&) {
    CommEncodeOK = 0;
    UI::MsgBox("SetCommDataByFMError");
  }
}

std::string GetFMFromCommDataErrorText(int i) {
  const uint32_t a = FMFreAddr(i);
  return "GetFMFromCommData_Error:" + std::to_string(i) + "---\r\n" + HexAddr(a) + "\r\n" + HexDump(a, 4);
}

void GetFMFromCommData() {
  if (CommDecodeOK == 0) return;
  int i = 0;
  try {
    const ByteView img = Image().view();
    for (i = 0; i <= kChannels; ++i) {
      Fmdata r = Data.FMs[static_cast<std::size_t>(i)];
      if (i < kChannels) {
        r.Valid = Bit(img, kFMUseBits, i) ? 1 : 0;
        if (r.Valid == 1) r.Scan = Bit(img, kFMScanBits, i) ? 1 : 0;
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
    CommDecodeOK = 0;
    UI::MsgBox(GetFMFromCommDataErrorText(i));
  }
}

}  // namespace ModComm
