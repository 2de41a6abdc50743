#pragma once
// Which 16-byte blocks of the radio's memory a transfer moves, and in which order.
//
// One marker per block of the memory image (ModComm::CommBlockMap) holds the pass in which
// the block is transferred: 3, 2 or 1 (0 = not transferred). Passes run from 3 down to 1,
// each in ascending address order. A read discovers what is in use as it goes: pass 3 reads
// the radio information block and the in-use bitmaps, pass 2 the fixed areas and index
// tables, pass 1 exactly the records that passes 3 and 2 showed in use. A write reads the
// radio information block in pass 3 (for the password), then the live data are encoded into
// the image, every encoder marks what it wrote, and pass 1 sends exactly those blocks.
#include <cstdint>

#include "image/codec_result.h"
#include "image/memory_map.h"
#include "link/transfer_kind.h"

namespace ModCommSpeed {

// The radio information block that carries the programming password.
inline constexpr uint32_t kPasswordBlock = MemoryMap::kRadioPassword.address;
inline constexpr uint32_t kRadioInfoArea = MemoryMap::kRadioInfo.address;
inline constexpr uint32_t kRadioInfoAreaSize = MemoryMap::kRadioInfo.size;

// The current pass (3, 2, 1; 0 after the last one).
extern int16_t CommPass;
// Address of the current block; -16 before the first block of a pass.
extern int32_t CommBlockAddr;
// Blocks of the current counted pass and blocks handled; the last percentage shown.
extern int32_t ProgressTotal;
extern int32_t ProgressDone;
extern int16_t ProgressLastPercent;

// Clears every marker, marks the pass-3 blocks of the kind, CommPass := 3,
// CommBlockAddr := -16.
void InitBlockMap(ModFun_Pro::Transfer kind);
// The address of the first block at or after `address` (rounded down to its block) whose
// marker is the current pass; -16 when there is none. The scan starts where it is told, so
// walking a pass with NextBlock(CommBlockAddr + 16) crosses the map once.
int32_t NextBlock(int32_t address);
// Ends the current pass and marks the next one (a write's pass 1 by encoding the live data,
// a read's pass 2 and 1 from what has been read). False when no pass is left. What the
// encode of a write refused is added to `encoded`.
bool NextPass(ModFun_Pro::Transfer kind, ModComm::CodecResult* encoded = nullptr);
// Sets the markers of every block that [address, address + length) touches to `pass`;
// blocks beyond the image are left alone.
void MarkBlocks(uint32_t address, uint32_t length, uint8_t pass);

void MarkPass3Blocks(ModFun_Pro::Transfer kind);
void MarkPass2Blocks(ModFun_Pro::Transfer kind);
// A read entering pass 1: the records in use, found through the bitmaps, flag bytes and
// index tables read in passes 3 and 2. Every address, index and count taken from the radio
// is checked before it marks anything.
void MarkUsedRecordBlocks();

// The progress bar follows pass 1 of reads and writes and pass 2 of reads.
bool IsProgressPass(ModFun_Pro::Transfer kind);
// Counts the blocks of the current pass, done := 0, bar := 0.
void ResetProgress();
// One block done; the bar moves when the whole percentage (halves to even, at most 100)
// changes.
void StepProgress();

// Blocks whose marker is `pass`.
int32_t CountMarked(uint8_t pass);

// The remap of the digital contact database: a block at bank offset 6,250 blocks or more
// moves to the start of the next 256 KiB bank.
uint32_t RemapBlock(uint32_t block);

}  // namespace ModCommSpeed
