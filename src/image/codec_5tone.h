#pragma once
// 5-tone settings (Tone5SetData) in the radio memory image, k5ToneIds to k5ToneStartEnd: the 100
// encode IDs with their in-use bitmap, the 16 info codes, the custom tone table, the
// settings block and the start and end codes.
#include <cstdint>
#include <string>

#include "image/codec_result.h"
#include "model/records/fwd.h"
#include "model/records/signalling.h"

namespace ModComm {

// Digits a code entry can hold (20 bytes, two digits each) and an info code (one per byte).
inline constexpr int kTone5CodeDigits = 40;
inline constexpr int kTone5InfoDigits = 13;

// Encodes Tone5SetData (the live record is not changed) and marks its blocks.
// On failure the result carries "SetCommDataBy5ToneError".
CodecResult SetCommDataBy5Tone();
// Decodes Tone5SetData; nothing once `sofar` has failed. On failure the settings stay
// as they were.
CodecResult Get5ToneFromCommData(CodecResult sofar = {});

// One code entry (encode ID with its name, or the start or end code without) at the address.
// A ToneLong outside 30..100 is set to 70 in the entry; a ToneCount above the 40 digits the
// entry holds, a digit that is not hexadecimal or a name character of two bytes throws.
void SetCommDataBy5ToneCode(Tone5Info& entry, uint32_t address, int withName);
// Reads one code entry; ID, CodeType and (without name) ToneShow keep their values. A
// stored count above 40 is cut to 40.
void Get5ToneCodeFromCommData(Tone5Info& entry, uint32_t address, int withName);
// One info code at the address; a ToneCount above 13 throws.
void SetCommDataBy5ToneInfo(const Tone5Infomation2& info, uint32_t address);
// Reads one info code; a stored count above 13 (other than 0xFF, which reads as 0) is cut to 13.
void Get5ToneInfoFromCommData(Tone5Infomation2& info, uint32_t address);

// The text of the decoder's failure message for entry n, from the image as it stands.
std::string Get5ToneFromCommDataErrorText(int n);

}  // namespace ModComm
