#pragma once
// The basic encryption code codec: the 32 codes (Data.EMG_Codes) between the live data and
// the radio memory image. Code i has its number at kEmgCodeNumbers + 2 * i and its value at bytes
// 16 and 17 of the 40-byte entry kEmgCodes + 40 * i, both 16 bits high byte first. All 32
// codes are always written and read.
#include <cstdint>
#include <string>

#include "image/codec_result.h"
#include "image/memory_map.h"

namespace ModComm {

inline constexpr uint32_t kEmgCodeNumbers = MemoryMap::kEmgCodeNumbers.address;
inline constexpr uint32_t kEmgCodeEntries = MemoryMap::kEmgCodes.address;

constexpr uint32_t EmgCodeNumberAddress(uint32_t i) { return kEmgCodeNumbers + 2 * i; }
constexpr uint32_t EmgCodeValueAddress(uint32_t i) { return kEmgCodeEntries + 40 * i + 16; }

// Encodes the 32 codes (a value above 65535 keeps its low 16 bits). A negative number or
// value fails the result with "SetCommDataByEMG_CodeError".
CodecResult SetCommDataByEMG_Code();
// Decodes the 32 codes (nothing once `sofar` has failed).
CodecResult GetEMG_CodeFromCommData(CodecResult sofar = {});

// The decoder's error text for code i.
std::string EmgCodeDecodeErrorText(int index);

}  // namespace ModComm
