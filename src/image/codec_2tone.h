#pragma once
// 2-tone settings (Tone2SetData with its 24 encode entries) and the 16 decode entries
// (Tone2_Decodes) in the radio memory image: encode entries at k2ToneEncodes with their bitmap
// at k2ToneEncodeBits, settings at 0x024C1299..0x024C129F, decode entries at k2ToneDecodes with
// their bitmap at k2ToneDecodeBits.
#include <cstdint>
#include <string>

#include "image/codec_result.h"

namespace ModComm {

// Encodes Tone2SetData and Tone2_Decodes (neither is changed) and marks their blocks.
// On failure the result carries "SetCommDataBy2ToneError".
CodecResult SetCommDataBy2Tone();
// Decodes them; nothing once `sofar` has failed. Tone2SetData is rebuilt from the image
// alone: the decode tones and acknowledge, which the radio does not hold, become 0, and an
// encode entry not in use is empty apart from its ID. A decode entry not in use keeps its
// fields apart from ID and Valid.
CodecResult Get2ToneFromCommData(CodecResult sofar = {});
// The text of the decoder's failure message for entry `index`, from the image as it stands.
std::string Get2ToneFromCommDataErrorText(int index);

// A tone in Hz as stored: 0.1 Hz units, rounded half to even; throws outside 0..65535.
uint16_t Tone2ToStored(double hz);
double Tone2FromStored(uint16_t units);

}  // namespace ModComm
