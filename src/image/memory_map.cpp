/*
 * Gathers the memory areas into one constant table that callers walk through Areas(), and proves
 * its layout while compiling. Nothing is computed at run time: a wrong address or a misplaced
 * entry stops the build.
 */
#include "image/memory_map.h"

#include <array>

#include "image/comm.h"
#include "model/capacities.h"

namespace MemoryMap {

static_assert(kRadioInfo.Contains(kRadioPassword.address) && kRadioPassword.End() <= kRadioInfo.End());
// The last bank starts 306 * 0x40000 above 0x5500000, so the area ends at 0xA1986A0, higher than
// any other area's end.
static_assert(kDatabase.End() <= ModComm::kCommDataSize, "the database banks lie inside the memory image");

namespace {

// Sorted by address, not by the header's grouping: a new area must be inserted here at its
// address's place.
constexpr std::array kAll = {
    kChannels,        kChannelTails,     kZoneMembers,       kRoamChannels,      kRoamChannelBits,
    kRoamZoneBits,    kRoamZones,        kScanLists,         kMessageHeads,      kMessageInUse,
    kMessageFirst,    kMessageTexts,     kFmChannels,        kFmVfo,             kFmInUseBits,
    kFmScanBits,      k5ToneIds,         k5ToneIdBits,       k5ToneInfoCodes,    k5ToneTones,
    k5ToneSettings,   k5ToneStartEnd,    kDtmfSettings,      kDtmfSpecialCodes,  k2ToneEncodes,
    k2ToneEncodeBits, k2ToneSettings,    kZoneInUseBits,     kPersonInUseBits,   kScanInUseBits,
    kZoneHiddenBits,  kAlarm,            kAlarmContact,      kChannelInUseBits,  kEmgCodeNumbers,
    kEmgCodes,        kAutoRepeaterOffsets, k2ToneDecodes,   k2ToneDecodeBits,   kAesKeys,
    kOptions,         kZoneChannelsA,    kZoneChannelsB,     kDtmfEncodeCodes,   kStartTexts,
    kAprsSettings,    kAprsBeaconText,   kGpsExampleText,    kTalkAlias,         kDigiAprsList,
    kZoneFences,      kZoneNames,        kPersons,           kQuickCalls,        kStatusTexts,
    kOneKeys,         kStatusInUseBits,  kGroupListInUseBits, kContactSlots,     kContactInUseBits,
    kContacts,        kAddressBookNumbers, kAddressBookInUse, kAddressBook,      kGroupLists,
    kPicture0,        kPicture1,         kPicture2,          kAmChannels,        kAmVfo,
    kAmInUseBits,     kAmScanBits,       kRadioInfo,         kDatabaseKeys,      kContactKeys,
    kDatabaseHeader,  kDatabase,
};

// Compares start addresses only, strictly, so a repeated entry fails too. Overlap cannot be
// refused: the banked kChannels and kChannelTails interleave.
constexpr bool InAddressOrder() {
  for (std::size_t i = 1; i < kAll.size(); ++i)
    if (kAll[i].address <= kAll[i - 1].address) return false;
  return true;
}
static_assert(InAddressOrder());

}  // namespace

// The span views static storage, so it stays valid for the whole run.
std::span<const Area> Areas() { return kAll; }

}  // namespace MemoryMap
