#pragma once
// The whole codeplug into the image and back, record kind by record kind, in the radio's
// fixed order, and the adoption of the band the radio reported.

#include <cstdint>
#include <string>

#include "image/codec_result.h"

namespace ModComm {

// Encode-all: every encoder runs even after one has failed; the result carries the failure
// of each, in order.
CodecResult SetCommDataByAll();
// Decode-all: each decoder does nothing once one has failed; the result carries that failure.
CodecResult GetAllFromCommData(CodecResult sofar = {});
// Adopts the band of the radio just identified (RadioBandStr / RadioBandCode); the result
// carries "GetModel_Error" when the band cannot be taken.
CodecResult GetModel();

// The band code and band text of the last identity reply.
extern int16_t RadioBandCode;
extern std::string RadioBandStr;

// Decode-all for a read: on any decoder failure the live data, model, version and band are
// put back as they were before, and the result carries the failure.
CodecResult DecodeAllOrRestore();

}  // namespace ModComm
