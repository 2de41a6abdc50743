#pragma once
// Prefabricated text messages between PreSMSs and the radio image. The radio keeps them as
// a chain of 16-byte headers (kMessageHeads), an in-use table (kMessageInUse), the index of the
// first message (kMessageFirst) and 100 text slots of 256 bytes from kMessageTexts.
#include <array>
#include <cstdint>
#include <string>

#include "image/codec_result.h"
#include "image/memory_map.h"
#include "model/records.h"

namespace ModComm {

inline constexpr uint32_t kPreSMSHeadAddr = MemoryMap::kMessageHeads.address;
inline constexpr uint32_t kPreSMSUseAddr = MemoryMap::kMessageInUse.address;
inline constexpr uint32_t kPreSMSFirstAddr = MemoryMap::kMessageFirst.address;
inline constexpr uint32_t kPreSMSTextAddr = MemoryMap::kMessageTexts.address;
inline constexpr int kPreSMSCount = 100;

// The radio's messages as read, before they are linked into PreSMSs in chain order.
extern std::array<SMSData, kPreSMSCount> TempPreSMSs;

// Address of text slot t: eight slots of 256 bytes per bank of 0x40000.
uint32_t PreSMSTextSlotAddr(int slot);

// The smallest position above `index` (up to 99) whose PreSMSs entry is in use; 255 when none.
uint8_t NextUsedPreSMS(int32_t index);

// Copies TempPreSMSs entry `index` (Attr, Code, Context; Valid := 1) into PreSMSs entry
// `slot`, then advances slot by one and index to the entry's NextIndex. False, changing
// nothing, when index is not a position of an entry in use (or slot is not a position);
// otherwise whether the new index is below 100.
bool CopyLinkedPreSMS(int32_t& slot, int32_t& index);

CodecResult SetCommDataByPreSMS();
// Reads the messages and relinks them into PreSMSs from position 0 on in chain order. A
// chain that comes back to a message already taken ends there.
CodecResult GetPreSMSFromCommData(CodecResult sofar = {});

// The decoder's failure text for message i.
std::string GetPreSMSFromCommDataErrorText(int i);

}  // namespace ModComm
