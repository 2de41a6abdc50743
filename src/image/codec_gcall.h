#pragma once
// Receive group lists (GCalls, 250) between the live array and the radio image: in-use
// bits at kGroupListInUseBits and 512-byte records from kGroupLists (64 member contacts as 0-based
// contact-list positions, then the name).
#include <cstdint>
#include <string>

#include "image/codec_result.h"
#include "image/memory_map.h"

namespace ModComm {

inline constexpr uint32_t kGCallUseBits = MemoryMap::kGroupListInUseBits.address;

uint32_t GCallRecAddr(int i);

// Recounts every list first (Mod_FileVesionDefault::CheckGCallMemberCount, which changes
// the live lists: a list left without members goes out of use). A member that is not a
// position of the contact list (10,000 or more) makes the encoding fail.
CodecResult SetCommDataByGCall();
// Members end at the first one with bit 7 of its top byte set or of 10,000 or more; the
// slots after the last member keep their values.
CodecResult GetGCallFromCommData(CodecResult sofar = {});

// Failure text for list i, member k.
std::string GetGCallFromCommDataErrorText(int i, int k);

}  // namespace ModComm
