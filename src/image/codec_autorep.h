#pragma once
// Auto-repeater offsets (AutoRepFreqs, 250) between the live array and the radio image:
// one 32-bit little-endian count of 10 Hz per offset from kAutoRepeaterOffsets.
#include <cstdint>
#include <string>

#include "image/codec_result.h"
#include "image/memory_map.h"

namespace Mod_AutoTest {
// The factory export's switch for the auto-repeater offsets, beside ProductionPartFlags.
// It is 0 and nothing turns it on, so the export never marks these blocks.
extern int16_t ProductionAutoRepFlag;
}  // namespace Mod_AutoTest

namespace ModComm {

inline constexpr uint32_t kAutoRepAddr = MemoryMap::kAutoRepeaterOffsets.address;

uint32_t AutoRepAddr(int i);

// Each offset in MHz times 100,000, rounded half to even. A negative offset, or one whose
// count does not fit 31 bits, makes the encoding fail.
CodecResult SetCommDataByAutoRepFreqs();
// Bit 7 of the top byte is ignored; an offset above 260 MHz or below 0.001 MHz reads as 0.
CodecResult GetAutoRepFreqsFromCommData(CodecResult sofar = {});

std::string GetAutoRepFreqsFromCommDataErrorText(int i);

}  // namespace ModComm
