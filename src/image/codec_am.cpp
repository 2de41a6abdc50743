#include "image/codec_am.h"

#include <array>

#include "image/image_fields.h"
#include "image/memory_map.h"
#include "model/codeplug.h"

namespace ModComm {

namespace {

using namespace ImageFields;

constexpr int kChannels = 100;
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

}  // namespace

void SetCommDataByAM() {
  try {
    for (int i = 0; i <= kChannels; ++i) {
      const AMData& r = Data.AMs[static_cast<std::size_t>(i)];
      if (i < kChannels && r.Valid > 0) {
        OrBit(kAMUseBits, i);
        OrBit(kAMScanBits, i, r.Scan > 0);
      }
      if (r.Valid <= 0) continue;
      EncodePlace at("AM channel", i + 1, r);
      ImageFields::Encode(kFields, r, AMRecAddr(i));
      Mod_AutoTest::SetWriteBlocks(AMRecAddr(i), kRecSize);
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
  try {
    for (i = 0; i <= kChannels; ++i) {
      AMData r = Data.AMs[static_cast<std::size_t>(i)];
      if (i < kChannels) {
        r.Valid = BitOf(kAMUseBits, i) ? 1 : 0;
        if (r.Valid == 1) r.Scan = BitOf(kAMScanBits, i) ? 1 : 0;
      } else {
        r.Valid = 1;
        r.Scan = 0;
      }
      if (r.Valid == 1) ImageFields::Decode(kFields, r, AMRecAddr(i));
      Data.AMs[static_cast<std::size_t>(i)] = r;
    }
  } catch (const std::exception&) {
    FailDecode(GetAMFromCommDataErrorText(i, AMRecAddr(i)));
  }
}

}  // namespace ModComm
