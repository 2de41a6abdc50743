#include "image/codec_am.h"

#include <array>

#include "image/band_channels.h"
#include "image/image_fields.h"
#include "image/memory_map.h"
#include "model/codeplug.h"

namespace ModComm {

namespace {

using namespace ImageFields;

using BandChannels::kChannels;
constexpr uint32_t kRecSize = 32;
constexpr uint32_t kAMVfoAddr = MemoryMap::kAmVfo.address;
constexpr uint32_t kAMUseBits = MemoryMap::kAmInUseBits.address;
constexpr uint32_t kAMScanBits = MemoryMap::kAmScanBits.address;

// Record address of AM record i (0..99 channels, 100 the VFO).
uint32_t AMRecAddr(int i) { return i >= kChannels ? kAMVfoAddr : MemoryMap::kAmChannels.Entry(static_cast<uint32_t>(i)); }

// Eight digits of 10 Hz: 0 .. 999.99999 MHz.
constexpr Band kAirBand{100000.0, 99999999, &FreqWord, &FreqOfWord, "AM frequency out of range"};

const auto kFields = std::to_array<BasicField<AMData>>({
    CodedAt<&AMData::RxFre>(0, Form::Le32, &PutBandFreq<AMData, kAirBand>, &TakeBandFreq<AMData, kAirBand>),
    At<&AMData::Name>(4, Form::ImageText, 16),
    Filler<AMData>(20, 1),
});

constexpr BandChannels::Place kList{"AM channel", kAMUseBits, kAMScanBits, &AMRecAddr};

}  // namespace

CodecResult SetCommDataByAM() {
  return EncodeTrapped("SetCommDataByAMError", [&] {
    BandChannels::Encode(kList, Data.AMs, kFields, [](int i) { Mod_AutoTest::SetWriteBlocks(AMRecAddr(i), kRecSize); });
    Mod_AutoTest::SetWriteBlocks(kAMVfoAddr, 32);
    Mod_AutoTest::SetWriteBlocks(kAMUseBits, 32);
    Mod_AutoTest::SetWriteBlocks(kAMScanBits, 32);
  });
}

std::string GetAMFromCommDataErrorText(int i, uint32_t address) {
  return "GetAMFromCommData_Error:" + std::to_string(i) + "---\r\n" + AddrDump(address, 4);
}

CodecResult GetAMFromCommData(CodecResult sofar) {
  int i = 0;
  return DecodeTrapped(
      std::move(sofar),
      [&] {
        BandChannels::Decode(kList, Data.AMs, kFields, i);
      },
      [&] { return GetAMFromCommDataErrorText(i, AMRecAddr(i)); });
}

}  // namespace ModComm
