#pragma once
// The radio information block: dealer and factory information that the radio keeps at
// kRadioInfo .. 0x2FA00FF. A radio information transfer reads the block into the memory image;
// this module decodes it into ModEMG::EMGData (model/emg.h) for the read-only viewer. Nothing
// of the block is ever written back or enters the codeplug.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "image/memory_map.h"
#include "model/records/fwd.h"
#include "model/records/radio_info.h"

namespace ModEMG {

inline constexpr uint32_t kInfoBlockAddress = MemoryMap::kRadioInfo.address;
inline constexpr uint32_t kInfoBlockSize = 0x100;

// The byte's two hexadecimal digits, upper case ("0A").
std::string ByteToHex2(uint8_t b);

// Decodes a 256-byte information block (its first byte is radio address kRadioInfo) into
// `info`. Every field is read inside the block; a shorter span leaves the missing bytes
// absent (as if they were 0x00). Never fails: a number digit that is not decimal reads as 0.
// RadioInfoBand is not part of the block and is left as it is.
void ParseInfoBlock(std::span<const uint8_t> block, RadioInformation& info);

// The information number: the four hexadecimal digits of the bytes at 0x2FA0025 and
// 0x2FA0024 (in that order, a byte 0xFF counting as 00) read as a decimal number. A digit
// above 9 counts as 0, so one bad nibble costs only that digit, never the whole display.
int32_t InfoNumberOf(uint8_t low, uint8_t high);

// Fills EMGData from the radio information block in the memory image.
void ParseEmbeddedMessage();

// The viewer FrmEMG, shown modally after a successful radio information read. The desktop
// program installs it; without one the end of the read shows nothing further.
using ViewerHook = std::function<void()>;
void SetViewerHook(ViewerHook hook);

// The successful end of a radio information read: decodes the block and shows the viewer.
// Decoding cannot fail, so the information is always shown.
void ShowRadioInformation();

}  // namespace ModEMG
