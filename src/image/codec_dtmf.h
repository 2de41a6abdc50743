#pragma once
// DTMF settings (DTMFSetData) in the radio memory image: the settings and the start, end,
// kill and stun codes in kDtmfSettings and kDtmfSpecialCodes, the 16 encode codes at kDtmfEncodeCodes.
#include <cstdint>
#include <string>

#include "image/codec_result.h"
#include "model/records/fwd.h"
#include "model/records/signalling.h"

namespace ModComm {

// A DTMF code as 16 bytes at the address: the value of each of its `Length` digits, then
// 0xFF. The code's text is cleaned (trailing blanks, everything from a zero character) in
// the record as well. Throws for a digit that is not hexadecimal or a Length longer than the
// text; the callers trap it.
void SetCommDataByDTMFCode(uint32_t address, DTMFCode& code);
// Reads digits (bytes 0..15) from the address up to the first other byte, 16 at most.
void GetDTMFCodeFromCommData(uint32_t address, DTMFCode& code);

// Encodes DTMFSetData (the live record is not changed) and marks its two areas.
// On failure the result carries "SetCommDataByDTMFError".
CodecResult SetCommDataByDTMF();
// Decodes DTMFSetData; nothing once `sofar` has failed. DTMFSpeed is not in the image
// and keeps its value.
CodecResult GetDTMFFromCommData(CodecResult sofar = {});
// The text of the decoder's failure message, from the image as it stands.
std::string GetDTMFFromCommDataErrorText();

// Group code "none".
inline constexpr int16_t kDTMFGroupCodeNone = 255;

}  // namespace ModComm
