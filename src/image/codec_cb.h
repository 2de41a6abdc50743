#pragma once
// The address book codec: the 128 address book entries (Data.CBs) between the live data and
// the radio memory image.
//   kAddressBookNumbers + j  entry number of slot j (j in use, else 0xFF), 128 bytes;
//   kAddressBookInUse + j  in-use flag of slot j (0 in use, 0xFF not), 128 bytes;
//   kAddressBook + 24 * n  entry n: the number as packed digits (7 bytes), the digit count,
//   the name (16 bytes).
#include <cstdint>
#include <string>

#include "image/codec_result.h"
#include "image/memory_map.h"

namespace ModComm {

inline constexpr uint32_t kCBNumbers = MemoryMap::kAddressBookNumbers.address;
inline constexpr uint32_t kCBFlags = MemoryMap::kAddressBookInUse.address;
inline constexpr uint32_t kCBEntries = MemoryMap::kAddressBook.address;
inline constexpr uint32_t kCBEntrySize = MemoryMap::kAddressBook.entrySize;

constexpr uint32_t CBAddress(uint32_t n) { return kCBEntries + kCBEntrySize * n; }

// Compacts the address book in the live data (used entries first, in their order; IDs are
// not renumbered), tidies the numbers and names, and encodes every entry in use. An entry
// without digits is written without them. A number that is not made of decimal digits
// fails the result with "SetCommDataByCBError_CallID"; any other value that cannot
// be stored fails it with "SetCommDataByCBError".
CodecResult SetCommDataByCB();
// Decodes the address book (nothing once `sofar` has failed).
CodecResult GetCBFromCommData(CodecResult sofar = {});

// The decoder's error text for the slot and its entry address.
std::string CBDecodeErrorText(int slot, uint32_t entry);

}  // namespace ModComm
