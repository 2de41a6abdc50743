#pragma once
// The radio ID codec: the 250 radio IDs (Data.Persons) between the live data and the radio
// memory image. In-use bitmap at kPersonInUseBits (32 bytes); slot i has a 32-byte entry at
// kPersons + 32 * i: the ID as eight BCD digits, the CC byte, the name (26 bytes), 0.
#include <cstdint>
#include <string>

#include "image/codec_result.h"
#include "image/memory_map.h"

namespace ModComm {

inline constexpr uint32_t kPersonBitmap = MemoryMap::kPersonInUseBits.address;
inline constexpr uint32_t kPersonEntries = MemoryMap::kPersons.address;
inline constexpr uint32_t kPersonEntrySize = MemoryMap::kPersons.entrySize;

constexpr uint32_t PersonAddress(uint32_t slot) { return kPersonEntries + kPersonEntrySize * slot; }

// Encodes every radio ID in use by slot; the names are tidied (cleaned) in the live data.
// On a value that cannot be stored: the result carries "SetCommDataByPersonError".
CodecResult SetCommDataByPerson();
// Decodes the radio IDs (nothing once `sofar` has failed). An ID digit that is not
// decimal is a decoding error.
CodecResult GetPersonFromCommData(CodecResult sofar = {});

// The decoder's error text for the slot.
std::string PersonDecodeErrorText(int slot);

}  // namespace ModComm
