#pragma once
// Air-band AM channels (AMs: 100 channels and the air-band VFO) between the live array and
// the radio image: 32-byte records from kAmChannels, the VFO at kAmVfo, in-use bits at
// kAmInUseBits and scan bits at kAmScanBits.
#include <cstdint>
#include <string>

#include "image/codec_result.h"

namespace ModComm {

CodecResult SetCommDataByAM();
// As the FM decoder; the name is read for every record taken as in use, also when its
// frequency then takes it out of use.
CodecResult GetAMFromCommData(CodecResult sofar = {});

// `address` is the address being read within record i.
std::string GetAMFromCommDataErrorText(int i, uint32_t address);

}  // namespace ModComm
