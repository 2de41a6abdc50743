/*
 * Gives the shared band-channel codec what is particular to FM: one frequency row, and one
 * description of the channel, VFO and bit areas. Encoding and decoding both use kFields and kList,
 * so a change to either takes effect in both directions.
 */
#include <array>

#include "image/band_channels.h"
#include "image/image_fields.h"
#include "image/list_codecs.h"
#include "image/memory_map.h"
#include "model/codeplug_access.h"

namespace ModComm {

namespace {

using namespace ImageFields;

// Six digits of 10 kHz: 0 .. 9999.99 MHz.
constexpr Band kBroadcast{100.0, 999999, &FmFreqWord, &FmFreqOfWord, "FM frequency out of range"};

// The scale of 100 in kBroadcast turns 98.5 MHz into 9850 steps, far below the limit of 999999.
const auto kFields = std::to_array<BasicField<Fmdata>>({
    CodedAt<&Fmdata::RxFre>(0, Form::Le24, &PutBandFreq<Fmdata, kBroadcast>, &TakeBandFreq<Fmdata, kBroadcast>),
});

// The VFO's frequency is marked as a channel's, when it is in use.
constexpr BandChannels::Place kList{"FM channel",
                                    MemoryMap::kFmChannels,
                                    MemoryMap::kFmVfo,
                                    MemoryMap::kFmInUseBits,
                                    MemoryMap::kFmScanBits,
                                    &Mod_AutoTest::ProductionPartFlags[13],
                                    false,
                                    "SetCommDataByFMError",
                                    &GetFMFromCommDataErrorText};

}  // namespace

CodecResult SetCommDataByFM() { return BandChannels::Encode(kList, Codeplug::FMs(Data), kFields); }

// Dumps four bytes from the record's address, one more than the three that hold its frequency.
std::string GetFMFromCommDataErrorText(int i) {
  return "GetFMFromCommData_Error:" + std::to_string(i) + "---\r\n" + AddrDump(kList.Address(i), 4);
}

CodecResult GetFMFromCommData(CodecResult sofar) { return BandChannels::Decode(kList, Codeplug::FMs(Data), kFields, std::move(sofar)); }

}  // namespace ModComm
