#include "image/codec_fm.h"

#include <array>

#include "image/image_fields.h"
#include "image/memory_map.h"
#include "model/codeplug.h"

namespace ModComm {

namespace {

using namespace ImageFields;

constexpr int kPartFM = 13;
constexpr int kChannels = 100;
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

}  // namespace

void SetCommDataByFM() {
  try {
    const bool marks = PartMarks(kPartFM);
    for (int i = 0; i <= kChannels; ++i) {
      const Fmdata& r = Data.FMs[static_cast<std::size_t>(i)];
      if (i < kChannels && r.Valid > 0) {
        OrBit(kFMUseBits, i);
        OrBit(kFMScanBits, i, r.Scan > 0);
      }
      if (r.Valid <= 0) continue;
      EncodePlace at("FM channel", i + 1, r);
      ImageFields::Encode(kFields, r, FMFreAddr(i));
      Mark(marks, FMFreAddr(i), 4);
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
      if (r.Valid == 1) ImageFields::Decode(kFields, r, FMFreAddr(i));
      Data.FMs[static_cast<std::size_t>(i)] = r;
    }
  } catch (const std::exception&) {
    FailDecode(GetFMFromCommDataErrorText(i));
  }
}

}  // namespace ModComm
