#pragma once
// The mirror of the radio's memory: one byte per radio address (CommData) and one transfer
// marker per 16-byte block (CommBlockMap), with the transfer selection.
#include <cstdint>
#include <span>
#include <string>

#include "platform/bytes.h"

namespace ModComm {

constexpr uint32_t kCommDataSize = 0x0A1C0000;        // radio addresses 0 .. 0x0A1BFFFF
constexpr uint32_t kBlockCount = kCommDataSize / 16;  // 10,600,448 blocks

// The image. Both spans cover the whole image and live for the whole run.
std::span<uint8_t> CommData();
// Bounds-checked access by radio address.
ByteWriter& Image();
// One byte per block: the pass in which the block is transferred (0 none).
std::span<uint8_t> CommBlockMap();

// Transfer selection: element 0 the digital contact database, element 1 all other data.
extern int16_t CommObjSel[2];

// Every byte of the image 0 (pages are given back rather than written); in factory export
// mode the production marks are cleared as well.
void ClearCommData();
// Every block marker 0.
void ClearBlockMap();

// The image bytes from the address on as two-digit hex values, a CR LF before each byte whose
// address is a multiple of 16 (but the first), else one blank.
std::string HexDump(uint32_t address, uint32_t length);
// Whether an encoder with this factory-export part switch marks its blocks.
bool PartEnabled(int16_t partSwitch);

// Hexadecimal address without prefix or leading zeros (as in the decoders' messages).
std::string HexAddr(uint32_t address);

}  // namespace ModComm

namespace Mod_AutoTest {

extern int16_t IsNormalUse;     // true (-1) in normal use
extern int16_t IsAutoTestOpen;  // true while the factory export form is open
extern int16_t ProductionPartFlags[18];
extern int16_t ProductionChannelCount;
// One mark per block for the factory export.
std::span<uint8_t> ProductionBlockFlags();

// Marks every 16-byte block the range [address, address + length) touches, as pass 1.
void SetWriteBlocks(uint32_t address, uint32_t length);
// The same with the contact-database bank remap: a block at bank offset 6,250 blocks or more
// is moved to the start of the next bank (block + 10,134).
void SetWriteBlocksMapped(uint32_t address, uint32_t length);
void ClearProductionData();

}  // namespace Mod_AutoTest
