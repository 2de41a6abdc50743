#pragma once
// GPS zone fences (ZoneBars, 32) between the live array and the radio image: one 32-byte
// record per fence from kZoneFences.
#include <cstdint>
#include <string>

#include "image/codec_result.h"

namespace ModComm {

// Every fence is written. A BarPos part outside 0..255 or a negative BarDistance makes the
// encoding fail ("SetCommDataByZoneBarsError").
CodecResult SetCommDataByZoneBars();
// A stored distance with bit 7 of its top byte set does not fit BarDistance: the decoding
// fails there and that fence and the later ones keep their values.
CodecResult GetZoneBarsFromCommData(CodecResult sofar = {});

std::string GetZoneBarsFromCommDataErrorText(int i);

}  // namespace ModComm
