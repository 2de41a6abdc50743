/*
 * Describes the air-band record as one field table and its areas as one BandChannels::Place, and
 * leaves the walk over the channels and the VFO to BandChannels in both directions. The frequency
 * passes through the limits of kAirBand on its way in and out.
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

// Eight digits of 10 Hz: 0 .. 999.99999 MHz.
constexpr Band kAirBand{100000.0, 99999999, &FreqWord, &FreqOfWord, "AM frequency out of range"};

// Offsets are relative to the record: frequency in bytes 0..3, name in 4..19, one filler byte at
// 20. At 100,000 units per MHz, 118.1 MHz counts as 11,810,000.
const auto kFields = std::to_array<BasicField<AMData>>({
    CodedAt<&AMData::RxFre>(0, Form::Le32, &PutBandFreq<AMData, kAirBand>, &TakeBandFreq<AMData, kAirBand>),
    ImageText<&AMData::Name>(4, 16),
    Filler<AMData>(20, 1),
});

// Declared ahead because kList holds its address while its body needs kList.
std::string ErrorText(int i);

// The air band marks its blocks whatever the factory export's parts, the VFO always.
constexpr BandChannels::Place kList{"AM channel",
                                    MemoryMap::kAmChannels,
                                    MemoryMap::kAmVfo,
                                    MemoryMap::kAmInUseBits,
                                    MemoryMap::kAmScanBits,
                                    nullptr,
                                    true,
                                    "SetCommDataByAMError",
                                    &ErrorText};

std::string ErrorText(int i) { return GetAMFromCommDataErrorText(i, kList.Address(i)); }

}  // namespace

CodecResult SetCommDataByAM() { return BandChannels::Encode(kList, Codeplug::AMs(Data), kFields); }

std::string GetAMFromCommDataErrorText(int i, uint32_t address) {
  return "GetAMFromCommData_Error:" + std::to_string(i) + "---\r\n" + AddrDump(address, 4);
}

CodecResult GetAMFromCommData(CodecResult sofar) { return BandChannels::Decode(kList, Codeplug::AMs(Data), kFields, std::move(sofar)); }

}  // namespace ModComm
