#pragma once
// The codecs of the lists and the small settings groups of the radio image: each moves its
// records of the live data (Data) into the memory image and back, at the areas MemoryMap
// names. An encoder hands back a failure with its own text ("SetCommDataBy<kind>Error", a
// refusal's place and reason on a line after it); a decoder does nothing once `sofar` has
// failed and hands back its own failure text, which names the entry it was reading and dumps
// the bytes there. Most lists are walked by the one entry walk of entry_lists.h.
#include <array>
#include <cstdint>
#include <string>

#include "image/codec_result.h"
#include "image/memory_map.h"
#include "model/capacities.h"
#include "model/records/channel.h"
#include "model/records/fwd.h"
#include "model/records/lists.h"

namespace Mod_AutoTest {
// The factory export's switch for the auto-repeater offsets, beside ProductionPartFlags.
// It is 0 and nothing turns it on, so the export never marks these blocks.
extern int16_t ProductionAutoRepFlag;
}  // namespace Mod_AutoTest

namespace ModComm {

// ---- channels -------------------------------------------------------------------------
// The 4000 memory channels and the two VFO channels (Data.CHs). Channel number n (1..4002;
// 4001 VFO A, 4002 VFO B) has a 64-byte entry at ChannelAddress(n) and two more bytes 0x2000
// above it; the in-use bitmap lies at kChannelBitmap.
inline constexpr uint32_t kChannelBitmap = MemoryMap::kChannelInUseBits.address;
constexpr uint32_t ChannelAddress(uint32_t n) { return MemoryMap::kChannels.Entry(n - 1); }

// Encodes every channel slot in use, by slot (slot s is channel number s + 1), with the
// bitmap; marks what it writes. A value that cannot be stored: "SetCommDataByChannelError".
CodecResult SetCommDataByChannel();
// Writes one channel's entry at the address and its two bytes at address + 0x2000. The
// record is not changed. Throws on a value that cannot be stored.
void SetDataByChannel(const ChannelData& channel, uint32_t address);
// Decodes every slot from the image into Data.CHs.
CodecResult GetFreFromCommData(CodecResult sofar = {});
// Decodes the entry at the address into the record and returns true; returns false, the
// record unchanged, when a frequency is not decimal. Throws (record unchanged) on a stored
// value that must be refused.
bool GetChannelFromData(ChannelData& channel, uint32_t address);
std::string ChannelDecodeErrorText(int slot);

// ---- radio IDs ------------------------------------------------------------------------
// The 250 radio IDs (Data.Persons): in-use bitmap, and slot i at PersonAddress(i): the ID as
// eight BCD digits, the CC byte, the name (26 bytes), 0.
constexpr uint32_t PersonAddress(uint32_t slot) { return MemoryMap::kPersons.Entry(slot); }

// Encodes every radio ID in use by slot; the names are tidied (cleaned) in the live data.
// A value that cannot be stored: "SetCommDataByPersonError".
CodecResult SetCommDataByPerson();
// An ID digit that is not decimal is a decoding error.
CodecResult GetPersonFromCommData(CodecResult sofar = {});
std::string PersonDecodeErrorText(int slot);

// ---- zones ----------------------------------------------------------------------------
// The 250 zones (Data.Zones): in-use and hidden bitmaps; the name (16 bytes and a 0 byte)
// at kZoneNames; the member list, 256 16-bit words (0xFFFF after the last member) at
// kZoneMembers; the current channel of side A and side B as a position within the member
// list at kZoneChannelsA and kZoneChannelsB.
inline constexpr uint32_t kZoneBitmap = MemoryMap::kZoneInUseBits.address;

// Encodes every zone in use by slot. A zone without members is taken out of use in the live
// data too, and the names are tidied. Any failure (more than 250 members, a negative member)
// fails the result with "SetCommDataByZoneError".
CodecResult SetCommDataByZone();
CodecResult GetZoneFromCommData(CodecResult sofar = {});
// The decoder's error text for the slot and the member position last read.
std::string ZoneDecodeErrorText(int slot, int member);

// ---- the address book -----------------------------------------------------------------
// The 128 address book entries (Data.CBs): the entry number of slot j (j in use, else 0xFF)
// and its in-use flag (0 in use, 0xFF not), one byte each; entry n of 24 bytes: the number
// as packed digits (7 bytes), the digit count, the name (16 bytes).
//
// Compacts the address book in the live data (used entries first, in their order; IDs are
// not renumbered), tidies the numbers and names, and encodes every entry in use. An entry
// without digits is written without them. A number that is not made of decimal digits
// fails the result with "SetCommDataByCBError_CallID"; any other value that cannot be
// stored fails it with "SetCommDataByCBError".
CodecResult SetCommDataByCB();
CodecResult GetCBFromCommData(CodecResult sofar = {});
// The decoder's error text for the slot and its entry address.
std::string CBDecodeErrorText(int slot, uint32_t entry);

// ---- scan lists -----------------------------------------------------------------------
// The 250 scan lists (Data.Scans): in-use bitmap; the list at position a has a 512-byte slot
// at ScanListAddress(a), of which its record takes the first 160 bytes.
constexpr uint32_t ScanListAddress(uint32_t a) { return MemoryMap::kScanLists.Entry(a); }

// Encodes every scan list in use; Data.Scans is not changed. A value that cannot be stored
// (a negative member): "SetCommDataByScanError".
CodecResult SetCommDataByScan();
CodecResult GetScanFromCommData(CodecResult sofar = {});
// The decoder's error text for position a, with the slot address of the last list in use
// reached (0 when none).
std::string ScanDecodeErrorText(int position, uint32_t lastSlot);

// ---- receive group lists --------------------------------------------------------------
// The 250 receive group lists (Data.GCalls): in-use bits and 512-byte records (64 member
// contacts as 0-based contact-list positions, then the name).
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

// ---- prefabricated text messages ------------------------------------------------------
// The radio keeps them as a chain of 16-byte headers (kMessageHeads), an in-use table
// (kMessageInUse), the index of the first message (kMessageFirst) and 100 text slots of
// 256 bytes (kMessageTexts).
inline constexpr uint32_t kPreSMSHeadAddr = MemoryMap::kMessageHeads.address;
inline constexpr uint32_t kPreSMSUseAddr = MemoryMap::kMessageInUse.address;
inline constexpr uint32_t kPreSMSFirstAddr = MemoryMap::kMessageFirst.address;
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
std::string GetPreSMSFromCommDataErrorText(int i);

// ---- basic encryption codes -----------------------------------------------------------
// The 32 codes (Data.EMG_Codes): code i has its number at EmgCodeNumberAddress(i) and its
// value at bytes 16 and 17 of its 40-byte entry, both 16 bits high byte first. All 32 codes
// are always written and read.
constexpr uint32_t EmgCodeNumberAddress(uint32_t i) { return MemoryMap::kEmgCodeNumbers.Entry(i); }
uint32_t EmgCodeValueAddress(uint32_t i);

// A value above 65535 keeps its low 16 bits. A negative number or value fails the result
// with "SetCommDataByEMG_CodeError".
CodecResult SetCommDataByEMG_Code();
CodecResult GetEMG_CodeFromCommData(CodecResult sofar = {});
std::string EmgCodeDecodeErrorText(int index);

// ---- AES encryption keys --------------------------------------------------------------
// The 255 keys (Data.EMG_Code32s): one 64-byte record per key (key number, the key's digits
// packed two to a byte, the digit count at offset 34). The codec reports its failures with
// the texts of the basic encryption codes.
uint32_t AesKeyAddr(int i);

// Every key is written, in use or not; the key text is trimmed of blanks (and cut at a
// zero character) first. A key with a character that is not a hexadecimal digit fails.
CodecResult SetCommDataByEMG_Code32();
// A digit count of 0 gives the empty key; digits come back in uppercase. A key whose 64
// digits are zeros up to its last `count` (and not all zeros) is read as all 64 digits: the
// form in which the key editor stores a key right-aligned.
CodecResult GetEMG_Code32FromCommData(CodecResult sofar = {});
std::string GetEMG_Code32FromCommDataErrorText(int i);

// ---- GPS zone fences ------------------------------------------------------------------
// The 32 fences (Data.ZoneBars): one 32-byte record each. Every fence is written. A BarPos
// part outside 0..255 or a negative BarDistance makes the encoding fail
// ("SetCommDataByZoneBarsError").
CodecResult SetCommDataByZoneBars();
// A stored distance with bit 7 of its top byte set does not fit BarDistance: the decoding
// fails there and that fence and the later ones keep their values.
CodecResult GetZoneBarsFromCommData(CodecResult sofar = {});
std::string GetZoneBarsFromCommDataErrorText(int i);

// ---- auto-repeater offsets ------------------------------------------------------------
// The 250 offsets (Data.AutoRepFreqs): one 32-bit little-endian count of 10 Hz each.
uint32_t AutoRepAddr(int i);

// Each offset in MHz times 100,000, rounded half to even. A negative offset, or one whose
// count does not fit 31 bits, makes the encoding fail.
CodecResult SetCommDataByAutoRepFreqs();
// Bit 7 of the top byte is ignored; an offset above 260 MHz or below 0.001 MHz reads as 0.
CodecResult GetAutoRepFreqsFromCommData(CodecResult sofar = {});
std::string GetAutoRepFreqsFromCommDataErrorText(int i);

// ---- FM broadcast and air-band AM channels --------------------------------------------
// 100 channels and a VFO each (Data.FMs, Data.AMs), with in-use and scan bits. A channel is
// in use in the radio when its Valid is above 0 and scanned when, besides, its Scan is above
// 0. FM stores three BCD bytes per frequency; AM 32-byte records with the name.
CodecResult SetCommDataByFM();
// The VFO always decodes as in use with Scan 0; a frequency that is not decimal takes the
// record out of use. Records not in use keep their other fields.
CodecResult GetFMFromCommData(CodecResult sofar = {});
std::string GetFMFromCommDataErrorText(int i);

CodecResult SetCommDataByAM();
// As the FM decoder; the name is read for every record taken as in use, also when its
// frequency then takes it out of use.
CodecResult GetAMFromCommData(CodecResult sofar = {});
// `address` is the address being read within record i.
std::string GetAMFromCommDataErrorText(int i, uint32_t address);

// ---- the one-touch group --------------------------------------------------------------
// The four analog quick calls, the 32 status messages (with their in-use bits) and the 24
// one-touch keys of DataHead.
//
// A key's message or status reference is written only when it names a message or status
// message in use (0xFF otherwise); the live group is not changed.
CodecResult SetCommDataByOneKey();
// Decodes into a copy of the group and assigns it at the end. A status message in use
// whose text is empty reads as not in use.
CodecResult GetOneKeyFromCommData(CodecResult sofar = {});
// Failure text while entry n (quick call, status message or key) was read.
std::string GetOneKeyFromCommDataErrorText(int n);

// ---- alarm settings -------------------------------------------------------------------
// DataHead.AlertData: the alarm fields at kAlarm and the alarm's digital contact at
// kAlarmContact.
CodecResult SetCommDataByAlarm();
// Builds a new record from the image alone: the texts that the radio does not hold
// (SMS_Str, D_Stun_Str, D_Kill_Str, D_Awake_Str) and the contact's other fields come back
// empty. On a failure AlertData stays as it was.
CodecResult GetAlarmFromCommData(CodecResult sofar = {});
std::string GetAlarmFromCommDataErrorText();

// ---- 2-tone ---------------------------------------------------------------------------
// The settings (Tone2SetData with its 24 encode entries, each with an in-use bit) and the
// 16 decode entries (Tone2_Decodes, in-use bits as well).
//
// Encodes both (neither is changed) and marks their blocks; "SetCommDataBy2ToneError".
CodecResult SetCommDataBy2Tone();
// Tone2SetData is rebuilt from the image alone: the decode tones and acknowledge, which the
// radio does not hold, become 0, and an encode entry not in use is empty apart from its
// ID. A decode entry not in use keeps its fields apart from ID and Valid.
CodecResult Get2ToneFromCommData(CodecResult sofar = {});
// The text of the decoder's failure message for entry `index`, from the image as it stands.
std::string Get2ToneFromCommDataErrorText(int index);

// A tone in Hz as stored: 0.1 Hz units, rounded half to even; throws outside 0..65535.
uint16_t Tone2ToStored(double hz);
double Tone2FromStored(uint16_t units);

}  // namespace ModComm
