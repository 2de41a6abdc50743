#pragma once
// The radio's memory: every area that the codecs encode and decode and that a transfer plans
// its blocks from, each written down once. A codec names an area
// (MemoryMap::kZoneNames.address, MemoryMap::kZoneNames.Entry(i)); the transfer plan marks
// the same areas, so the two cannot disagree about where something lives.
//
// An area is one block, a table of entries one after the other (`stride` apart when an entry
// does not fill its slot), or a banked table: `perBank` entries from the start of each bank of
// `bankSize` bytes. `size` is what the area takes in the radio's memory, which may be more
// than its entries use (the transfers move whole 16-byte blocks of it).
#include <cstdint>
#include <span>
#include <string_view>

#include "model/capacities.h"

namespace MemoryMap {

struct Area {
  std::string_view name;
  uint32_t address = 0;
  uint32_t size = 0;        // bytes the area takes
  uint32_t entrySize = 0;   // bytes of one entry (the whole area when it is one block)
  uint32_t count = 1;       // entries
  uint32_t stride = 0;      // from one entry to the next within a bank; 0: entrySize
  uint32_t perBank = 0;     // entries per bank; 0: not banked
  uint32_t bankSize = 0;    // from one bank to the next

  constexpr uint32_t Step() const { return stride ? stride : entrySize; }
  // Address of entry k (0-based); k is not checked against count.
  constexpr uint32_t Entry(uint32_t k) const {
    return perBank ? address + (k / perBank) * bankSize + (k % perBank) * Step() : address + k * Step();
  }
  constexpr uint32_t End() const { return address + size; }
  constexpr bool Contains(uint32_t a) const { return a >= address && a < End(); }
};

namespace detail {
constexpr Area Block(std::string_view name, uint32_t address, uint32_t size) {
  return Area{name, address, size, size, 1, 0, 0, 0};
}
// `size` 0: exactly the entries.
constexpr Area Table(std::string_view name, uint32_t address, uint32_t entrySize, uint32_t count,
                     uint32_t stride = 0, uint32_t size = 0) {
  Area a{name, address, 0, entrySize, count, stride, 0, 0};
  a.size = size ? size : (count - 1) * a.Step() + entrySize;
  return a;
}
constexpr Area Banked(std::string_view name, uint32_t address, uint32_t entrySize, uint32_t count,
                      uint32_t stride, uint32_t perBank, uint32_t bankSize) {
  Area a{name, address, 0, entrySize, count, stride, perBank, bankSize};
  a.size = a.Entry(count - 1) + entrySize - address;
  return a;
}
}  // namespace detail

// ---- memory channels and the two VFO channels (entries 4000 and 4001) ----
// Each channel has a 64-byte entry and, 0x2000 above it, a second one holding its last bytes.
inline constexpr Area kChannels = detail::Banked("channels", 0x800000, 64, 4002, 64, 128, 0x40000);
inline constexpr Area kChannelTails = detail::Banked("channel tails", 0x802000, 64, 4002, 64, 128, 0x40000);
inline constexpr uint32_t kFirstVfoEntry = 4000;

// ---- zones, roaming, scan lists ----
inline constexpr Area kZoneMembers = detail::Table("zone members", 0x1000000, 512, 250);
inline constexpr Area kRoamChannels = detail::Table("roaming channels", 0x1040000, 32, 250);
inline constexpr Area kRoamChannelBits = detail::Block("roaming channel in-use bits", 0x1042000, 32);
inline constexpr Area kRoamZoneBits = detail::Block("roaming zone in-use bits", 0x1042080, 8);
inline constexpr Area kRoamZones = detail::Table("roaming zones", 0x1043000, 128, 64);
inline constexpr Area kScanLists = detail::Banked("scan lists", 0x1080000, 160, 250, 512, 16, 0x40000);

// ---- prefabricated messages ----
inline constexpr Area kMessageHeads = detail::Table("message headers", 0x1640000, 16, 100);
inline constexpr Area kMessageInUse = detail::Table("message in-use flags", 0x1640800, 1, 100);
inline constexpr Area kMessageFirst = detail::Block("first message", 0x1640880, 1);
inline constexpr Area kMessageTexts = detail::Banked("message texts", 0x2140000, 256, 100, 256, 8, 0x40000);

// ---- FM broadcast channels ----
inline constexpr Area kFmChannels = detail::Table("FM channels", 0x2480000, 4, 100);
inline constexpr Area kFmVfo = detail::Block("FM VFO", 0x2480200, 4);
inline constexpr Area kFmInUseBits = detail::Block("FM in-use bits", 0x2480210, 16);
inline constexpr Area kFmScanBits = detail::Block("FM scan bits", 0x2480220, 16);

// ---- signalling ----
inline constexpr Area k5ToneIds = detail::Table("5-tone IDs", 0x24C0000, 32, 100);
inline constexpr Area k5ToneIdBits = detail::Block("5-tone ID in-use bits", 0x24C0C80, 16);
inline constexpr Area k5ToneInfoCodes = detail::Table("5-tone info codes", 0x24C0D00, 32, 16);
inline constexpr Area k5ToneTones = detail::Table("5-tone tone table", 0x24C1000, 2, 16);
inline constexpr Area k5ToneSettings = detail::Block("5-tone settings", 0x24C1020, 32);
inline constexpr Area k5ToneStartEnd = detail::Table("5-tone start and end codes", 0x24C1040, 32, 2);
inline constexpr Area kDtmfSettings = detail::Block("DTMF settings", 0x24C1080, 16);
inline constexpr Area kDtmfSpecialCodes = detail::Table("DTMF start, end, kill and stun codes", 0x24C1090, 16, 4);
inline constexpr Area k2ToneEncodes = detail::Table("2-tone encodes", 0x24C1100, 16, 24);
inline constexpr Area k2ToneEncodeBits = detail::Block("2-tone encode in-use bits", 0x24C1280, 16);
inline constexpr Area k2ToneSettings = detail::Block("2-tone settings", 0x24C1290, 16);
inline constexpr Area k2ToneDecodes = detail::Table("2-tone decodes", 0x24C2400, 32, 16);
inline constexpr Area k2ToneDecodeBits = detail::Block("2-tone decode in-use bits", 0x24C2600, 16);
inline constexpr Area kDtmfEncodeCodes = detail::Table("DTMF encode codes", 0x2500500, 16, 16);

// ---- in-use bitmaps of the lists, alarm, emergency codes ----
inline constexpr Area kZoneInUseBits = detail::Block("zone in-use bits", 0x24C1300, 32);
inline constexpr Area kPersonInUseBits = detail::Block("radio ID in-use bits", 0x24C1320, 32);
inline constexpr Area kScanInUseBits = detail::Block("scan list in-use bits", 0x24C1340, 32);
inline constexpr Area kZoneHiddenBits = detail::Block("zone hidden bits", 0x24C1360, 32);
inline constexpr Area kAlarm = detail::Block("alarm settings", 0x24C1400, 32);
inline constexpr Area kAlarmContact = detail::Block("alarm contact", 0x24C1440, 48);
inline constexpr Area kChannelInUseBits = detail::Block("channel in-use bits", 0x24C1500, 512);
inline constexpr Area kEmgCodeNumbers = detail::Table("emergency code numbers", 0x24C1700, 2, 32);
inline constexpr Area kEmgCodes = detail::Table("emergency codes", 0x24C1800, 40, 32);
inline constexpr Area kAutoRepeaterOffsets = detail::Table("auto repeater offsets", 0x24C2000, 4, 250);
inline constexpr Area kAesKeys = detail::Table("encryption keys", 0x24C4000, 64, 256);

// ---- optional settings ----
inline constexpr Area kOptions = detail::Block("optional settings", 0x2500000, 240);
inline constexpr Area kZoneChannelsA = detail::Table("zone current channels, side A", 0x2500100, 2, 250, 0, 512);
inline constexpr Area kZoneChannelsB = detail::Table("zone current channels, side B", 0x2500300, 2, 250, 0, 512);
inline constexpr Area kStartTexts = detail::Table("start-up texts and password", 0x2500600, 16, 3);
inline constexpr Area kAprsSettings = detail::Block("APRS settings", 0x2501000, 256);
inline constexpr Area kAprsBeaconText = detail::Block("APRS beacon text", 0x2501200, 64);
inline constexpr Area kGpsExampleText = detail::Block("GPS example text", 0x2501280, 48);
inline constexpr Area kTalkAlias = detail::Block("talker alias", 0x2501400, 256);
inline constexpr Area kDigiAprsList = detail::Table("digital APRS receive list", 0x2501800, 8, 32);
inline constexpr Area kZoneFences = detail::Table("zone fences", 0x2504000, 32, 32);

// ---- zone names, radio IDs, one-touch group ----
inline constexpr Area kZoneNames = detail::Table("zone names", 0x2540000, 32, 250);
inline constexpr Area kPersons = detail::Table("radio IDs", 0x2580000, 32, 250);
inline constexpr Area kQuickCalls = detail::Table("quick calls", 0x25C0000, 2, 4, 0, 0x100);
inline constexpr Area kStatusTexts = detail::Table("status messages", 0x25C0100, 32, 32);
inline constexpr Area kOneKeys = detail::Table("one-touch keys", 0x25C0500, 48, 24);
inline constexpr Area kStatusInUseBits = detail::Block("status message in-use bits", 0x25C0B00, 4);
inline constexpr Area kGroupListInUseBits = detail::Block("receive group in-use bits", 0x25C0B10, 32);

// ---- contacts and the address book ----
inline constexpr Area kContactSlots = detail::Table("contact slot table", 0x2600000, 4, 10000);
inline constexpr Area kContactInUseBits = detail::Block("contact in-use bits", 0x2640000, 1250);
inline constexpr Area kContacts = detail::Banked("contacts", 0x2680000, 100, 10000, 100, 1000, 0x40000);
inline constexpr Area kAddressBookNumbers = detail::Table("address book entry numbers", 0x2900000, 1, 128);
inline constexpr Area kAddressBookInUse = detail::Table("address book in-use flags", 0x2900100, 1, 128);
inline constexpr Area kAddressBook = detail::Table("address book", 0x2940000, 24, 128);
inline constexpr Area kGroupLists = detail::Table("receive group lists", 0x2980000, 273, 250, 512);

// ---- pictures, air band, radio information ----
inline constexpr Area kPicture0 = detail::Block("picture 1", 0x2AC0000, 40960);
inline constexpr Area kPicture1 = detail::Block("picture 2", 0x2B00000, 40960);
inline constexpr Area kPicture2 = detail::Block("picture 3", 0x2B80000, 40960);
inline constexpr Area kAmChannels = detail::Table("air-band channels", 0x2BC0000, 32, 100);
inline constexpr Area kAmVfo = detail::Block("air-band VFO", 0x2BC1000, 32);
inline constexpr Area kAmInUseBits = detail::Block("air-band in-use bits", 0x2BC1020, 32);
inline constexpr Area kAmScanBits = detail::Block("air-band scan bits", 0x2BC1040, 32);
inline constexpr Area kRadioInfo = detail::Block("radio information", 0x2FA0000, 0x100);
// The programming password: a part of the radio information block.
inline constexpr Area kRadioPassword = detail::Block("programming password", 0x2FA0020, 16);

// ---- the digital contact database ----
inline constexpr Area kDatabaseKeys = detail::Banked("database key index", 0x4000000, 8, 500000, 8, 16000, 0x40000);
inline constexpr Area kContactKeys = detail::Table("contact key index", 0x4800000, 8, 10000);
inline constexpr Area kDatabaseHeader = detail::Block("database header", 0x4840000, 8);
// Records packed back to back in the first 100,000 bytes of each bank, as far as the memory
// image reaches (a record may continue in the next bank).
inline constexpr Area kDatabase = detail::Banked("database records", 0x5500000, 100000, 307, 100000, 1, 0x40000);

// Every area above except the parts of others (kRadioPassword), in address order.
std::span<const Area> Areas();

}  // namespace MemoryMap
