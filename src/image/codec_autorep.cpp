#include "image/codec_autorep.h"

#include <cmath>
#include <stdexcept>

#include "image/comm.h"
#include "model/codeplug.h"
#include "platform/numfmt.h"
#include "platform/ui.h"

namespace Mod_AutoTest {
int16_t ProductionAutoRepFlag = 0;
}  // namespace Mod_AutoTest

namespace ModComm {

namespace {
constexpr int kOffsets = 250;
constexpr double kUnitsPerMHz = 100000.0;   // 10 Hz units
constexpr double kHighest = 260.0;
constexpr double kLowest = 0.001;
}  // namespace

uint32_t AutoRepAddr(int i) { return kAutoRepAddr + 4 * static_cast<uint32_t>(i); }

void SetCommDataByAutoRepFreqs() {
  try {
    ByteWriter& img = Image();
    for (int i = 0; i < kOffsets; ++i) {
      const double f = Data.AutoRepFreqs[static_cast<std::size_t>(i)];
      if (!std::isfinite(f) || f < 0) throw std::range_error("auto-repeater offset out of range");
      const double v = NumFmt::RoundHalfEven(f * kUnitsPerMHz);
      if (v > 2147483647.0) throw std::range_error("auto-repeater offset out of range");
      img.u32le(AutoRepAddr(i), static_cast<uint32_t>(v));
    }
    if (PartEnabled(Mod_AutoTest::ProductionAutoRepFlag)) Mod_AutoTest::SetWriteBlocks(kAutoRepAddr, 4 * kOffsets);
  } catch (const std::exception&) {
    CommEncodeOK = 0;
    UI::MsgBox("SetCommDataByAutoRepFreqsError");
  }
}

std::string GetAutoRepFreqsFromCommDataErrorText(int i) {
  const uint32_t a = AutoRepAddr(i);
  return "GetAutoRepFreqsFromCommData_Error:" + std::to_string(i) + "---\r\n" + HexAddr(a) + "\r\n" + HexDump(a, 4);
}

void GetAutoRepFreqsFromCommData() {
  if (CommDecodeOK == 0) return;
  int i = 0;
  try {
    const ByteView img = Image().view();
    for (i = 0; i < kOffsets; ++i) {
      const uint32_t v = img.u32le(AutoRepAddr(i)) & 0x7FFFFFFFu;
      // The division gives the double nearest to the stored count of 10 Hz.
      const double f = static_cast<double>(v) / kUnitsPerMHz;
      Data.AutoRepFreqs[static_cast<std::size_t>(i)] = (f > kHighest || f < kLowest) ? 0.0 : f;
    }
  } catch (const std::exception&) {
    CommDecodeOK = 0;
    UI::MsgBox(GetAutoRepFreqsFromCommDataErrorText(i));
  }
}

}  // namespace ModComm
