#pragma once
// The optional (radio function) settings between the settings records and the radio
// memory image: the option block at kOptions, the talker alias block at kTalkAlias and the
// fixed texts at kStartTexts and kGpsExampleText. The same two operations carry the APRS settings
// (image/codec_aprs.h) and the roaming channels and zones (image/codec_roaming.h), in
// that order after their own areas.
#include <cstdint>

#include "image/codec_result.h"

namespace ModComm {

// Encodes the option settings, the APRS section and the roaming section into CommData and
// marks their blocks. A value that does not fit its image form stops the encode there, and
// the result carries "SetCommDataByOptionError".
CodecResult SetCommDataByOption();

// Decodes all of them back into the settings records. Does nothing once `sofar` has failed.
// On a run-time error the result carries "GetOptionFromCommData_Error:---" CR LF "2500000"
// CR LF HexDump(kOptions, 240).
CodecResult GetOptionFromCommData(CodecResult sofar = {});

// The part switch of the optional settings in ProductionPartFlags.
inline constexpr int kOptionPart = 4;

}  // namespace ModComm
