#include "image/codec_autorep.h"

#include <cmath>

#include "file/data_image.h"
#include "image/codec_common.h"
#include "image/comm.h"
#include "model/codeplug.h"
#include "platform/numfmt.h"

namespace Mod_AutoTest {
int16_t ProductionAutoRepFlag = 0;
}  // namespace Mod_AutoTest

namespace ModComm {

namespace {
using namespace Codec;

constexpr int kOffsets = 250;
constexpr double kUnitsPerMHz = 100000.0;   // 10 Hz units
constexpr double kHighest = 260.0;
constexpr double kLowest = 0.001;

// An offset is written within the range of its description, which the file shares: the radio
// keeps more (the decoder takes up to 260 MHz), but a value no file can hold is never sent.
void CheckRange(const double& f) {
  if (Mod_FileVersionFun::FirstOutsideRange(Mod_FileVersion::AutoRepFreqFields(), &f))
    throw CodecError("auto-repeater offset out of range");
}
}  // namespace

uint32_t AutoRepAddr(int i) { return kAutoRepAddr + 4 * static_cast<uint32_t>(i); }

void SetCommDataByAutoRepFreqs() {
  try {
    ByteWriter& img = Image();
    for (int i = 0; i < kOffsets; ++i) {
      const double f = Data.AutoRepFreqs[static_cast<std::size_t>(i)];
      EncodePlace at("Auto-repeater offset", i + 1, nullptr, nullptr, "AutoRepFreq");
      CheckRange(f);
      const double v = NumFmt::RoundHalfEven(f * kUnitsPerMHz);
      img.u32le(AutoRepAddr(i), static_cast<uint32_t>(v));
    }
    Mark(PartEnabled(Mod_AutoTest::ProductionAutoRepFlag), kAutoRepAddr, 4 * kOffsets);
  } catch (const std::exception& e) {
    FailEncode("SetCommDataByAutoRepFreqsError", e);
  }
}

std::string GetAutoRepFreqsFromCommDataErrorText(int i) {
  return "GetAutoRepFreqsFromCommData_Error:" + std::to_string(i) + "---\r\n" + AddrDump(AutoRepAddr(i), 4);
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
    FailDecode(GetAutoRepFreqsFromCommDataErrorText(i));
  }
}

}  // namespace ModComm
