/*
 * Plans which 16-byte blocks of the radio's memory a transfer handles, and in which order. The
 * block map holds one pass number per block, and passes run 3, 2, 1. InitBlockMap sets up pass 3,
 * NextBlock finds the blocks of the current pass, and NextPass steps down and marks what follows.
 * For a codeplug read, each marking step relies on data the earlier passes have already put into
 * the image, so the passes can't be reordered. The progress functions measure a pass by the number
 * of blocks marked for it.
 */
#include "link/block_plan.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "image/codec_all.h"
#include "image/comm.h"
#include "image/memory_map.h"
#include "link/transfer_view.h"
#include "platform/bytes.h"
#include "platform/numfmt.h"

namespace ModCommSpeed {

// Counts down 3, 2, 1 during a transfer; at 0 or below NextBlock finds nothing.
int16_t CommPass = 0;
// -16 stands for no block, one block before address 0, and is also what NextBlock returns when it
// finds none.
int32_t CommBlockAddr = -16;
int32_t ProgressTotal = 0;
int32_t ProgressDone = 0;
// Last percentage handled, kept so that StepProgress touches the bar only when the whole number
// changes.
int16_t ProgressLastPercent = 0;

namespace {

using ModComm::CommBlockMap;
using ModComm::kBlockCount;
using ModComm::kCommDataSize;
namespace M = MemoryMap;

// What a read takes in pass 2: the fixed areas, whole.
constexpr const M::Area* kFixedAreas[] = {
    &M::kMessageHeads,     &M::kMessageInUse,     &M::kMessageFirst,       &M::kFmVfo,
    &M::kFmInUseBits,      &M::kFmScanBits,       &M::kAmVfo,              &M::kAmInUseBits,
    &M::kAmScanBits,       &M::k5ToneIdBits,      &M::k5ToneInfoCodes,     &M::k5ToneTones,
    &M::k5ToneSettings,    &M::k5ToneStartEnd,    &M::kDtmfSettings,       &M::kDtmfSpecialCodes,
    &M::k2ToneEncodeBits,  &M::k2ToneSettings,    &M::k2ToneDecodeBits,    &M::kZoneInUseBits,
    &M::kZoneHiddenBits,   &M::kPersonInUseBits,  &M::kScanInUseBits,      &M::kAlarm,
    &M::kAlarmContact,     &M::kEmgCodeNumbers,   &M::kEmgCodes,           &M::kChannelInUseBits,
    &M::kAutoRepeaterOffsets, &M::kAesKeys,       &M::kOptions,            &M::kStartTexts,
    &M::kGpsExampleText,   &M::kTalkAlias,        &M::kZoneFences,         &M::kAprsSettings,
    &M::kAprsBeaconText,   &M::kDigiAprsList,     &M::kRoamChannelBits,    &M::kRoamZoneBits,
    &M::kZoneChannelsA,    &M::kZoneChannelsB,    &M::kDtmfEncodeCodes,    &M::kQuickCalls,
    &M::kStatusTexts,      &M::kOneKeys,          &M::kStatusInUseBits,    &M::kGroupListInUseBits,
    &M::kAddressBookNumbers, &M::kAddressBookInUse,
};

// The radio's memory as read so far; every address the plan reads lies in the map.
ByteView Img() { return ModComm::Image().view(); }
uint8_t Byte(uint32_t address) { return Img().u8(address); }
// Bits count from the lowest bit of each byte: k = 10 is bit 2 of byte 1.
bool Bit(const M::Area& bits, uint32_t k) { return (Byte(bits.address + k / 8) >> (k % 8)) & 1; }

void MarkArea(const M::Area& a, uint8_t pass) { MarkBlocks(a.address, a.size, pass); }
void MarkEntry(const M::Area& a, uint32_t k, uint8_t pass) { MarkBlocks(a.Entry(k), a.entrySize, pass); }

// The two selections are independent: a read may take the database, the other data, both or
// neither.
bool OtherData() { return ModComm::CommObjSel[1] > 0; }
bool Database() { return ModComm::CommObjSel[0] > 0; }

// Every entry of the area whose bit is set in the bitmap (the first `count` entries).
void MarkBitmapRecords(const M::Area& bits, const M::Area& records, uint32_t count) {
  // A set bit means in use here, the opposite of the contact bitmap. The bitmap must already be in
  // the image, so this belongs after pass 2.
  for (uint32_t k = 0; k < count; ++k)
    if (Bit(bits, k)) MarkEntry(records, k, 1);
}
void MarkBitmapRecords(const M::Area& bits, const M::Area& records) { MarkBitmapRecords(bits, records, records.count); }

}  // namespace

// Of each 16384 blocks only the first 6250 are kept in place; a higher one moves up by 16384 -
// 6250 = 10134. Block 6249 stays 6249, while 6250 becomes 16384.
uint32_t RemapBlock(uint32_t block) { return block % 16384 >= 6250 ? block + 10134 : block; }

// Marks every block the byte range touches, even partly: address 24 with length 16 ends at byte 39
// and marks blocks 1 and 2. A later mark replaces the pass number already there.
void MarkBlocks(uint32_t address, uint32_t length, uint8_t pass) {
  if (length == 0 || address >= kCommDataSize) return;
  uint64_t first = address / 16;
  // The sum is made in 64 bits so that a long range near the top of the address space can't wrap
  // to a low block.
  uint64_t last = (static_cast<uint64_t>(address) + length - 1) / 16;
  if (last >= kBlockCount) last = kBlockCount - 1;
  std::memset(CommBlockMap().data() + first, pass, last - first + 1);
}

int32_t CountMarked(uint8_t pass) {
  const auto map = CommBlockMap();
  const uint8_t* p = map.data();
  const std::size_t n = map.size();
  // Large stretches of the map are untouched pages: skip them eight bytes at a time.
  std::size_t i = 0;
  int64_t count = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    // Eight zero bytes hold no match unless pass 0 itself is being counted.
    if (w == 0 && pass != 0) continue;
    for (std::size_t j = 0; j < 8; ++j) count += p[i + j] == pass;
  }
  for (; i < n; ++i) count += p[i] == pass;
  return static_cast<int32_t>(count);
}

// Clearing comes first, since marks left from an earlier transfer would be picked up again.
void InitBlockMap(ModFun_Pro::Transfer kind) {
  ModComm::ClearBlockMap();
  MarkPass3Blocks(kind);
  CommPass = 3;
  CommBlockAddr = -16;
}

// The search includes the block that holds the address, so a caller moving on must pass an address
// beyond the block just handled. The result is rounded down to a block start: 40 gives 32 if block
// 2 is marked.
int32_t NextBlock(int32_t address) {
  if (address < 0) address = 0;
  const auto map = CommBlockMap();
  const std::size_t from = static_cast<uint32_t>(address) / 16;
  // Pass 0 must stop here, because unmarked blocks hold 0 and would all match.
  if (from >= map.size() || CommPass <= 0) return -16;
  const void* hit = std::memchr(map.data() + from, static_cast<uint8_t>(CommPass), map.size() - from);
  if (!hit) return -16;
  return static_cast<int32_t>((static_cast<const uint8_t*>(hit) - map.data()) * 16);
}

// Call when the current pass has no blocks left. It returns false once pass 1 is over; a pass with
// nothing marked still counts as a pass and returns true.
bool NextPass(ModFun_Pro::Transfer kind, ModComm::CodecResult* encoded) {
  const int16_t old = CommPass;
  CommPass = static_cast<int16_t>(old - 1);
  if (old <= 1) return false;
  // A write encodes the image between passes 2 and 1, before the progress total is counted from
  // the map.
  if (kind == ModFun_Pro::kWriteCodeplug && old == 2) {
    ModComm::CodecResult r = ModComm::SetCommDataByAll();
    if (encoded) *encoded += std::move(r);
  } else if (old == 3) {
    MarkPass2Blocks(kind);
  } else if (kind == ModFun_Pro::kReadCodeplug && old == 2) {
    MarkUsedRecordBlocks();
  }
  // Must follow the decrement and the marking: the test reads the new CommPass and the total
  // counts the new marks.
  if (IsProgressPass(kind)) ResetProgress();
  return true;
}

void MarkPass3Blocks(ModFun_Pro::Transfer kind) {
  MarkArea(M::kRadioPassword, 3);
  if (kind != ModFun_Pro::kReadCodeplug) return;
  // Needed this early because MarkPass2Blocks picks the contact slots by these bits.
  if (OtherData()) MarkArea(M::kContactInUseBits, 3);
  // Holds the end address from which MarkUsedRecordBlocks limits the database pages.
  if (Database()) MarkArea(M::kDatabaseHeader, 3);
}

void MarkPass2Blocks(ModFun_Pro::Transfer kind) {
  if (kind == ModFun_Pro::kReadRadioInfo) {
    // Marked for pass 1 although pass 2 is just starting, so pass 2 adds nothing for this kind.
    MarkArea(M::kRadioInfo, 1);
    return;
  }
  if (kind != ModFun_Pro::kReadCodeplug || !OtherData()) return;
  // The VFO entries are taken without looking at the in-use bitmap, which itself only arrives in
  // this pass.
  for (uint32_t v = M::kFirstVfoEntry; v < M::kChannels.count; ++v) {
    MarkEntry(M::kChannels, v, 2);
    MarkEntry(M::kChannelTails, v, 2);
  }
  // In this bitmap a clear bit means in use.
  for (uint32_t k = 0; k < M::kContactSlots.count; ++k)
    if (!Bit(M::kContactInUseBits, k)) MarkEntry(M::kContactSlots, k, 2);
  for (const M::Area* a : kFixedAreas) MarkArea(*a, 2);
}

// Needs pass 2 complete: the bitmaps, number lists and slots tested here are read from the image.
// Records named twice do no harm, as their blocks just get the same mark again.
void MarkUsedRecordBlocks() {
  if (Database()) {
    // The end address comes from the radio: a negative one (top bit set) reads nothing,
    // and no page beyond the image is marked.
    uint32_t end = Img().u32le(M::kDatabaseHeader.address + 4);
    if (end > 0x7FFFFFFFu) end = 0;
    for (uint32_t b = 0; b < M::kDatabase.count; ++b) {
      const uint32_t page = M::kDatabase.Entry(b);
      // Relies on the pages being in ascending address order.
      if (page > end) break;
      const uint32_t used = M::kDatabase.entrySize;
      // The byte at the end address is included: an end 40 bytes into a page gives length 41,
      // while a page well below the end is taken whole.
      MarkBlocks(page, page + used >= end ? end - page + 1 : used, 1);
    }
  }
  if (!OtherData()) return;

  // Address book: only entry numbers the book can hold.
  for (uint32_t i = 0; i < M::kAddressBookInUse.count; ++i) {
    // Zero means in use, for the address book as for the messages below.
    if (Byte(M::kAddressBookInUse.Entry(i)) != 0) continue;
    const uint32_t n = Byte(M::kAddressBookNumbers.Entry(i));
    if (n < M::kAddressBook.count) MarkEntry(M::kAddressBook, n, 1);
  }

  // Contacts: in bitmap order up to the first one not in use; slot entries that point
  // outside the 10,000 records are ignored.
  for (uint32_t k = 0; k < M::kContactSlots.count; ++k) {
    if (Bit(M::kContactInUseBits, k)) break;
    const uint32_t n = Img().u32le(M::kContactSlots.Entry(k));
    if (n >= M::kContacts.count) continue;
    MarkEntry(M::kContacts, n, 1);
  }

  // Prefabricated messages: only text slots of the 100 messages.
  for (uint32_t m = 0; m < M::kMessageInUse.count; ++m) {
    if (Byte(M::kMessageInUse.Entry(m)) != 0) continue;
    // Byte 3 of a message head is the number of its text slot, which need not equal m.
    const uint32_t c = Byte(M::kMessageHeads.Entry(m) + 3);
    if (c < M::kMessageTexts.count) MarkEntry(M::kMessageTexts, c, 1);
  }

  MarkBitmapRecords(M::kFmInUseBits, M::kFmChannels);
  MarkBitmapRecords(M::kAmInUseBits, M::kAmChannels);
  MarkBitmapRecords(M::k5ToneIdBits, M::k5ToneIds);
  MarkBitmapRecords(M::k2ToneEncodeBits, M::k2ToneEncodes);
  MarkBitmapRecords(M::k2ToneDecodeBits, M::k2ToneDecodes);
  MarkBitmapRecords(M::kZoneInUseBits, M::kZoneMembers);
  MarkBitmapRecords(M::kZoneInUseBits, M::kZoneNames);
  MarkBitmapRecords(M::kPersonInUseBits, M::kPersons);
  MarkBitmapRecords(M::kScanInUseBits, M::kScanLists);
  // Memory channels only: the VFO entries went with pass 2.
  MarkBitmapRecords(M::kChannelInUseBits, M::kChannels, M::kFirstVfoEntry);
  MarkBitmapRecords(M::kChannelInUseBits, M::kChannelTails, M::kFirstVfoEntry);
  MarkBitmapRecords(M::kGroupListInUseBits, M::kGroupLists);
  MarkBitmapRecords(M::kRoamChannelBits, M::kRoamChannels);
  MarkBitmapRecords(M::kRoamZoneBits, M::kRoamZones);
}

// Pass 3 never drives the bar; a codeplug read runs it twice, in passes 2 and 1, and a write once,
// in pass 1.
bool IsProgressPass(ModFun_Pro::Transfer kind) {
  const bool codeplug = kind == ModFun_Pro::kReadCodeplug || kind == ModFun_Pro::kWriteCodeplug;
  return (CommPass == 1 && codeplug) || (CommPass == 2 && kind == ModFun_Pro::kReadCodeplug);
}

void ResetProgress() {
  ProgressTotal = CountMarked(static_cast<uint8_t>(CommPass));
  ProgressDone = 0;
  // The bar starts again at 0, so the next percentage is drawn even when it equals the
  // last one of the previous pass.
  ProgressLastPercent = 0;
  auto& view = ModFun_Pro::View();
  if (view.ProgressVisible()) view.SetProgressValue(0);
}

// Meant to be called once per finished block. With a total of 400, the first block gives 0.25,
// rounds to 0 and draws nothing; the third gives 0.75 and draws 1.
void StepProgress() {
  ++ProgressDone;
  // An empty pass has total 0 and must not reach the division.
  if (ProgressTotal <= 0) return;
  double pct = NumFmt::RoundHalfEven(static_cast<double>(ProgressDone) / ProgressTotal * 100.0);
  // Capped because more steps than marked blocks would otherwise go past 100.
  const int16_t percent = static_cast<int16_t>(std::min(pct, 100.0));
  if (percent == ProgressLastPercent) return;
  ProgressLastPercent = percent;
  auto& view = ModFun_Pro::View();
  if (view.ProgressVisible()) view.SetProgressValue(percent);
}

}  // namespace ModCommSpeed
