#include "image/codec_fm.h"

#include <array>

#include "image/band_channels.h"
#include "image/image_fields.h"
#include "image/memory_map.h"
#include "model/codeplug.h"

namespace ModComm {

namespace {

using namespace ImageFields;

constexpr int kPartFM = 13;
using BandChannels::kChannels;
constexpr uint32_t kFMVfoAddr = MemoryMap::kFmVfo.address;
constexpr uint32_t kFMUseBits = MemoryMap::kFmInUseBits.address;
constexpr uint32_t kFMScanBits = MemoryMap::kFmScanBits.address;

// Frequency address of FM record i (0..99 channels, 100 the VFO).
uint32_t FMFreAddr(int i) { return i >= kChannels ? kFMVfoAddr : MemoryMap::kFmChannels.Entry(static_cast<uint32_t>(i)); }

// Six digits of 10 kHz: 0 .. 9999.99 MHz.
constexpr Band kBroadcast{100.0, 999999, &FmFreqWord, &FmFreqOfWord, "FM frequency out of range"};

const auto kFields = std::to_array<BasicField<Fmdata>>({
    CodedAt<&Fmdata::RxFre>(0, Form::Le24, &PutBandFreq<Fmdata, kBroadcast>, &TakeBandFreq<Fmdata, kBroadcast>),
});

constexpr BandChannels::Place kList{"FM channel", kFMUseBits, kFMScanBits, &FMFreAddr};

}  // namespace

CodecResult SetCommDataByFM() {
  return EncodeTrapped("SetCommDataByFMError", [&] {
    const bool marks = PartMarks(kPartFM);
    BandChannels::Encode(kList, Data.FMs, kFields, [marks](int i) { Mark(marks, FMFreAddr(i), 4); });
    Mark(marks, kFMUseBits, 16);
    Mark(marks, kFMScanBits, 16);
  });
}

std::string GetFMFromCommDataErrorText(int i) {
  return "GetFMFromCommData_Error:" + std::to_string(i) + "---\r\n" + AddrDump(FMFreAddr(i), 4);
}

CodecResult GetFMFromCommData(CodecResult sofar) {
  int i = 0;
  return DecodeTrapped(
      std::move(sofar),
      [&] {
        BandChannels::Decode(kList, Data.FMs, kFields, i);
      },
      [&] { return GetFMFromCommDataErrorText(i); });
}

}  // namespace ModComm
