#pragma once
// The scan list codec: the 250 scan lists (Data.Scans) between the live data and the radio
// memory image. In-use bitmap at kScanInUseBits (32 bytes); the list at position a has a 512-byte
// slot at ScanListAddress(a), of which its record takes the first 160 bytes.
#include <cstdint>
#include <string>

#include "image/codec_result.h"
#include "image/memory_map.h"

namespace ModComm {

inline constexpr uint32_t kScanBitmap = MemoryMap::kScanInUseBits.address;
inline constexpr uint32_t kScanRecordSize = MemoryMap::kScanLists.entrySize;

constexpr uint32_t ScanListAddress(uint32_t a) { return MemoryMap::kScanLists.Entry(a); }

// Encodes every scan list in use; Data.Scans is not changed. On a value that cannot be
// stored (a negative member): the result carries "SetCommDataByScanError".
CodecResult SetCommDataByScan();
// Decodes the scan lists (nothing once `sofar` has failed).
CodecResult GetScanFromCommData(CodecResult sofar = {});

// The decoder's error text for position a, with the slot address of the last list in use
// reached (0 when none).
std::string ScanDecodeErrorText(int position, uint32_t lastSlot);

}  // namespace ModComm
