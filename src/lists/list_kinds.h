#pragma once
// List kinds and the read-only list lookups.
//
// Every list of the codeplug is named by one small number, its list kind: the same number
// selects the main window's grid, the editor that a double click opens, the list clipboard
// slot and the case of every list operation. The lookups of Mod_Show_CBL test whether a
// name or a number is still free in its list and find entries by name, number or caption;
// none of them changes a record. Names are compared after cleaning (right trim, cut at the
// first zero character), exactly and case-sensitively.
#include <cstdint>
#include <string>
#include <string_view>

#include "model/records/fwd.h"

using ListKind = int16_t;

namespace ListKinds {

inline constexpr ListKind Channels = 0;        // 4000 channels, VFO A, VFO B
inline constexpr ListKind RadioIds = 1;
inline constexpr ListKind Zones = 2;
inline constexpr ListKind ScanLists = 3;
inline constexpr ListKind AddressBook = 4;
inline constexpr ListKind Contacts = 5;        // the 10,000-entry contact list
inline constexpr ListKind RoamZones = 6;
inline constexpr ListKind EmgCodes = 7;        // basic encryption codes
inline constexpr ListKind ZoneFences = 8;
inline constexpr ListKind AmChannels = 9;      // 100 channels, the AM VFO
inline constexpr ListKind Messages10 = 10;
inline constexpr ListKind Messages11 = 11;
inline constexpr ListKind PreMessages = 12;    // the message list sent to the radio
inline constexpr ListKind FmChannels = 13;     // 100 channels, the FM VFO
inline constexpr ListKind NoList = 14;
inline constexpr ListKind GroupLists = 15;     // receive group lists
inline constexpr ListKind AesKeys = 16;
inline constexpr ListKind ContactDb = 17;      // the 500,000-entry digital contact database
inline constexpr ListKind AutoRepOffsets = 18;
inline constexpr ListKind RoamChannels = 19;

inline constexpr int Count = 20;

// Entries of the digital contact database per page of its grid, and the number of pages.
inline constexpr int32_t ContactDbPageSize = 20000;
inline constexpr int ContactDbPages = 25;

// Number of entries of a kind's array (0 for kind 14 and for numbers outside 0..19).
int32_t EntryCount(int kind);

// True when the entry of that kind is in use. Kinds without an in-use field (7, 8, 16, 18)
// and indices outside the array give false.
bool IsEntryInUse(int kind, int32_t index);

}  // namespace ListKinds

namespace Mod_Show_CBL {

// ---- uniqueness tests (true when the value is free) -----------------------------------

// False when another entry of the kind (not `index`), in use, has the same cleaned name.
// Kinds tested: 0 (VFOs included), 1, 2, 3, 4, 5, 6, 15, 17 and 19; any other kind: true.
bool IsNameUnique(int32_t index, int kind, std::string_view name);
bool IsNameUnique(int32_t index, int kind, std::u16string_view name);

// Kind 1: radio ID Code; kind 4: address-book number text; kinds 5 and 17: Code with the
// same Call_Type. A text that is not a number gives false except for kind 4.
bool IsNumberUnique(int32_t index, int kind, std::string_view numberText, int16_t callType);

// The channel test of the duplicate-name mode: false when another channel in use has at
// once the same cleaned name, transmit frequency text, CC, Slot and Call_ID.
bool IsChannelUnique(int32_t index, std::string_view name, const ChannelData& ch);

// ---- lookups -------------------------------------------------------------------------

int16_t FindScanListByName(std::string_view name, int16_t def);
int16_t FindZoneByName(std::string_view name, int16_t def);
int16_t FindRadioIdByName(std::string_view name, int16_t def);
// The 1-based number of the first receive group list in use with the name.
int16_t FindRxGroupListByName(std::string_view name, int16_t def);
// base + the index of the LAST roaming zone in use with the name; 0 for an empty name or none.
int16_t FindRoamZoneByName(std::string_view name, int16_t base);
// The first contact in use with the name (and the call type when >= 0, and the Code when
// id > 0); else the first contact in use when useFirst is set and one exists; else def.
int32_t FindContactByName(std::string_view name, int32_t def, bool useFirst, int32_t id, int16_t callType);
int32_t FindGroupContactById(int32_t id);
int32_t FindContactByCaption(std::string_view caption);

std::string GetZoneName(int32_t index);
std::string GetScanListName(int32_t index);
std::string GetRxGroupListName(int32_t number);
std::string GetRadioIdName(int32_t index);
std::string GetRoamChannelName(int32_t index);
std::string GetRoamZoneName(uint8_t number, std::string_view noneText);
std::string GetContactName(int32_t index);
int32_t GetContactId(int32_t index);
int16_t GetContactCallType(int32_t index);
std::string GetContactCallTypeText(int32_t index);
std::string GetCallTypeText(int callType);
int16_t CallTypeFromText(std::string_view text);

// Splits "number blank rest": id of the number before the first blank, rest after it;
// without a blank a numeric text gives its id and an empty rest, other texts id -1.
void ParseContactCaption(std::string_view text, int32_t& id, std::string& rest);
void ParseContactIdType(std::string_view text, int32_t& id, int16_t& callType);

// A number text with at least `width` digits (leading zeros); plain decimal for width <= 0;
// the empty text when the text is not a number.
std::string FormatDigitText(std::string_view text, int16_t width);
std::string LongToStr(int32_t n);

// Reads a text as a 32-bit number (a fraction rounded half to even). False, and the value
// left alone, when the text is not a number or does not fit.
bool TextToLong(std::string_view text, int32_t& value);

}  // namespace Mod_Show_CBL
