#pragma once
// FM broadcast channels (FMs: 100 channels and the FM VFO) between the live array and the
// radio image: three BCD bytes per frequency from kFmChannels, the VFO at kFmVfo, in-use
// bits at kFmInUseBits and scan bits at kFmScanBits.
#include <cstdint>
#include <string>

#include "image/codec_result.h"

namespace ModComm {

// A channel is in use in the radio when its Valid is above 0 and scanned when, besides,
// its Scan is above 0.
CodecResult SetCommDataByFM();
// The VFO always decodes as in use with Scan 0; a frequency that is not decimal takes the
// record out of use. Records not in use keep their other fields.
CodecResult GetFMFromCommData(CodecResult sofar = {});

std::string GetFMFromCommDataErrorText(int i);

}  // namespace ModComm
