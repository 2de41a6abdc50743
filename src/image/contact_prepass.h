#pragma once
// The contact pre-pass: before the contacts go to the radio (and before the database export
// writes its order table) the contact list, the digital contact database and the address
// book are compacted in the live data, and every contact gets its lookup key.
//
// The compaction is for good: the user sees the lists compacted afterwards, gaps closed,
// moved records renumbered, and the references of channels, receive group lists and
// one-touch keys to moved contacts follow them.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "image/codec_result.h"

namespace ModComm {

inline constexpr std::size_t kOrderCodeEntries = 510000;   // 10,000 list + 500,000 database keys

// The keys: entries 0 .. OrderCodeCount - 1 belong to the contact list (Order_Code_Index
// gives each one's 0-based slot in Data.Contacts), entries OrderCodeCount .. ContactTotal - 1
// to the digital contact database, in database order. The contact encoder sorts them.
extern std::array<double, kOrderCodeEntries>& Order_Code;
extern std::array<int32_t, kOrderCodeEntries>& Order_Code_Index;
extern int32_t OrderCodeCount;
extern int32_t ContactTotal;

// The lookup key of a contact: its ID written as eight decimal digits and read as a
// hexadecimal number (its BCD value), times 2, plus the call type's parity (a negative call
// type gives a negative parity, as the arithmetic of the old program does). The ID must be
// 0 .. 99,999,999; throws std::out_of_range otherwise.
double ContactKey(int32_t code, int32_t callType);

// Whether a contact ID lies within the range of the file's contact description (0 to
// 99,999,999: eight decimal digits), the one range the file and the radio share.
bool CodeFits(int64_t code);

// The BCD value of an ID of at most eight digits (1234567 -> 0x01234567).
uint32_t CodeToBcd(uint32_t code);

// The pre-pass. When it failed, the result tells why, the live data are unchanged and no
// key is left (OrderCodeCount = ContactTotal = 0); whoever called it must not go on encoding. A contact in use whose ID is negative or
// has more than eight digits makes it fail before anything changes.
CodecResult PrepareContactData();

// After the contact in list slot `oldIndex` moved to slot `newIndex` (both 0-based): channels
// in use (VFOs included) calling it, members of receive group lists in use and one-touch
// keys calling it (CallAttr 2, CallList = old + 1) follow it.
void RenumberContactRefs(int32_t newIndex, int32_t oldIndex);
// The same for many moves at once, each reference changed at most once: newOfOld[p] is the
// slot the contact from slot p moved to, or -1 when it did not move.
void RenumberContactRefs(std::span<const int32_t> newOfOld);

}  // namespace ModComm
