#include "link/block_plan.h"

#include <algorithm>
#include <cstring>

#include "image/codec_all.h"
#include "image/comm.h"
#include "link/transfer_view.h"
#include "platform/numfmt.h"

namespace ModCommSpeed {

int16_t CommPass = 0;
int32_t CommBlockAddr = -16;
int32_t ProgressTotal = 0;
int32_t ProgressDone = 0;
int16_t ProgressLastPercent = 0;

namespace {

using ModComm::CommBlockMap;
using ModComm::kBlockCount;
using ModComm::kCommDataSize;

// Areas of the radio memory the plan reads from.
constexpr uint32_t kContactIndex = 0x2600000;     // 4-byte entry per contact
constexpr uint32_t kContactBitmap = 0x2640000;    // clear bit = contact in use
constexpr uint32_t kContactBitmapBytes = 1250;
constexpr uint32_t kContactRecords = 0x2680000;   // 100-byte records, 1000 per bank
constexpr uint32_t kContactCount = 10000;
constexpr uint32_t kDatabaseHeader = 0x4840000;   // bytes 4..7: the database's end address
constexpr uint32_t kDatabasePages = 0x5500000;
constexpr uint32_t kDatabasePageStep = 0x40000;
constexpr uint32_t kDatabasePageUsed = 100000;
constexpr uint32_t kCBNumbers = 0x2900000;        // entry number per address book slot
constexpr uint32_t kCBFlags = 0x2900100;          // 0 = slot in use
constexpr uint32_t kCBEntries = 0x2940000;        // 24-byte entries
constexpr uint32_t kCBSlots = 128;
constexpr uint32_t kSmsHeads = 0x1640000;         // 16-byte header per message
constexpr uint32_t kSmsFlags = 0x1640800;         // 0 = message in use
constexpr uint32_t kSmsTexts = 0x2140000;         // 256-byte text slots, 8 per bank
constexpr uint32_t kSmsCount = 100;

struct Area {
  uint32_t address;
  uint32_t length;
};

// The fixed areas a read takes in pass 2, in the order they are marked.
constexpr Area kFixedAreas[] = {
    {0x1640000, 1600}, {0x1640800, 100},  {0x1640880, 1},    {0x2480200, 4},    {0x2480210, 16},
    {0x2480220, 16},   {0x2BC1000, 32},   {0x2BC1020, 32},   {0x2BC1040, 32},   {0x24C0C80, 16},
    {0x24C0D00, 512},  {0x24C1000, 128},  {0x24C1080, 16},   {0x24C1090, 64},   {0x24C1280, 16},
    {0x24C1290, 16},   {0x24C2600, 16},   {0x24C1300, 32},   {0x24C1360, 32},   {0x24C1320, 32},
    {0x24C1340, 32},   {0x24C1400, 32},   {0x24C1440, 48},   {0x24C1700, 64},   {0x24C1800, 1280},
    {0x24C1500, 512},  {0x24C2000, 1000}, {0x24C4000, 16384}, {0x2500000, 240}, {0x2500600, 48},
    {0x2501280, 48},   {0x2501400, 256},  {0x2504000, 1024}, {0x2501000, 256},  {0x2501200, 64},
    {0x2501800, 256},  {0x1042000, 32},   {0x1042080, 8},    {0x2500100, 512},  {0x2500300, 512},
    {0x2500500, 256},  {0x25C0000, 2432}, {0x25C0B00, 4},    {0x25C0B10, 32},
};

// The VFO channel slots (4001 and 4002), each in two 64-byte halves.
constexpr Area kVfoAreas[] = {{0xFC0800, 64}, {0xFC2800, 64}, {0xFC0840, 64}, {0xFC2840, 64}};

const uint8_t* Img() { return ModComm::CommData().data(); }
uint8_t Byte(uint32_t address) { return address < kCommDataSize ? Img()[address] : 0; }
uint32_t U32le(uint32_t address) {
  return static_cast<uint32_t>(Byte(address)) | (static_cast<uint32_t>(Byte(address + 1)) << 8) |
         (static_cast<uint32_t>(Byte(address + 2)) << 16) | (static_cast<uint32_t>(Byte(address + 3)) << 24);
}
bool Bit(uint32_t base, uint32_t k) { return (Byte(base + k / 8) >> (k % 8)) & 1; }

bool OtherData() { return ModComm::CommObjSel[1] > 0; }
bool Database() { return ModComm::CommObjSel[0] > 0; }

// For k below count with bit k set in the bitmap at base: `length` bytes at address(k).
template <typename AddressOf>
void MarkBitmapRecords(uint32_t bitmap, uint32_t count, uint32_t length, AddressOf address) {
  for (uint32_t k = 0; k < count; ++k)
    if (Bit(bitmap, k)) MarkBlocks(address(k), length, 1);
}

}  // namespace

uint32_t RemapBlock(uint32_t block) { return block % 16384 >= 6250 ? block + 10134 : block; }

void MarkBlocks(uint32_t address, uint32_t length, uint8_t pass) {
  if (length == 0 || address >= kCommDataSize) return;
  uint64_t first = address / 16;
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
    if (w == 0 && pass != 0) continue;
    for (std::size_t j = 0; j < 8; ++j) count += p[i + j] == pass;
  }
  for (; i < n; ++i) count += p[i] == pass;
  return static_cast<int32_t>(count);
}

void InitBlockMap(int kind) {
  ModComm::ClearBlockMap();
  MarkPass3Blocks(kind);
  CommPass = 3;
  CommBlockAddr = -16;
}

int32_t NextBlock(int32_t address) {
  if (address < 0) address = 0;
  const auto map = CommBlockMap();
  const std::size_t from = static_cast<uint32_t>(address) / 16;
  if (from >= map.size() || CommPass <= 0) return -16;
  const void* hit = std::memchr(map.data() + from, static_cast<uint8_t>(CommPass), map.size() - from);
  if (!hit) return -16;
  return static_cast<int32_t>((static_cast<const uint8_t*>(hit) - map.data()) * 16);
}

bool NextPass(int kind) {
  const int16_t old = CommPass;
  CommPass = static_cast<int16_t>(old - 1);
  if (old <= 1) return false;
  if (kind == kKindWrite && old == 2) {
    ModComm::SetCommDataByAll();
  } else if (old == 3) {
    MarkPass2Blocks(kind);
  } else if (kind == kKindRead && old == 2) {
    MarkUsedRecordBlocks();
  }
  if (IsProgressPass(kind)) ResetProgress();
  return true;
}

void MarkPass3Blocks(int kind) {
  MarkBlocks(kPasswordBlock, 16, 3);
  if (kind != kKindRead) return;
  if (OtherData()) MarkBlocks(kContactBitmap, kContactBitmapBytes, 3);
  if (Database()) MarkBlocks(kDatabaseHeader, 8, 3);
}

void MarkPass2Blocks(int kind) {
  if (kind == kKindRadioInfo) {
    MarkBlocks(kRadioInfoArea, kRadioInfoAreaSize, 1);
    return;
  }
  if (kind != kKindRead || !OtherData()) return;
  for (const Area& a : kVfoAreas) MarkBlocks(a.address, a.length, 2);
  MarkBlocks(kCBNumbers, 128, 2);
  MarkBlocks(kCBFlags, 128, 2);
  for (uint32_t k = 0; k < kContactCount; ++k)
    if (!Bit(kContactBitmap, k)) MarkBlocks(kContactIndex + 4 * k, 4, 2);
  for (const Area& a : kFixedAreas) MarkBlocks(a.address, a.length, 2);
}

void MarkUsedRecordBlocks() {
  if (Database()) {
    // The end address comes from the radio: a negative one (top bit set) reads nothing,
    // and no page beyond the image is marked.
    uint32_t end = U32le(kDatabaseHeader + 4);
    if (Byte(kDatabaseHeader + 7) > 0x7F) end = 0;
    for (uint32_t page = kDatabasePages; page <= end && page < kCommDataSize; page += kDatabasePageStep) {
      const uint32_t length = page + kDatabasePageUsed >= end ? end - page + 1 : kDatabasePageUsed;
      MarkBlocks(page, length, 1);
    }
  }
  if (!OtherData()) return;

  // Address book: only entry numbers the book can hold.
  for (uint32_t i = 0; i < kCBSlots; ++i) {
    if (Byte(kCBFlags + i) != 0) continue;
    const uint32_t n = Byte(kCBNumbers + i);
    if (n < kCBSlots) MarkBlocks(kCBEntries + 24 * n, 24, 1);
  }

  // Contacts: in bitmap order up to the first one not in use; index entries that point
  // outside the 10,000 records are ignored.
  for (uint32_t k = 0; k < kContactCount; ++k) {
    if (Bit(kContactBitmap, k)) break;
    if (Byte(kContactIndex + 4 * k + 3) > 0x7F) continue;
    const uint32_t n = U32le(kContactIndex + 4 * k);
    if (n >= kContactCount) continue;
    MarkBlocks(kContactRecords + (n / 1000) * 0x40000 + (n % 1000) * 100, 100, 1);
  }

  // Prefabricated messages: only text slots of the 100 messages.
  for (uint32_t m = 0; m < kSmsCount; ++m) {
    if (Byte(kSmsFlags + m) != 0) continue;
    const uint32_t c = Byte(kSmsHeads + 16 * m + 3);
    if (c < kSmsCount) MarkBlocks(kSmsTexts + (c / 8) * 0x40000 + (c % 8) * 256, 256, 1);
  }

  MarkBitmapRecords(0x2480210, 100, 4, [](uint32_t k) { return 0x2480000 + 4 * k; });       // FM
  MarkBitmapRecords(0x2BC1020, 100, 32, [](uint32_t k) { return 0x2BC0000 + 32 * k; });     // AM
  MarkBitmapRecords(0x24C0C80, 100, 32, [](uint32_t k) { return 0x24C0000 + 32 * k; });     // 5-tone IDs
  MarkBitmapRecords(0x24C1280, 24, 16, [](uint32_t k) { return 0x24C1100 + 16 * k; });      // 2-tone encodes
  MarkBitmapRecords(0x24C2600, 16, 32, [](uint32_t k) { return 0x24C2400 + 32 * k; });      // 2-tone decodes
  for (uint32_t k = 0; k < 250; ++k) {                                                      // zones
    if (!Bit(0x24C1300, k)) continue;
    MarkBlocks(0x1000000 + 512 * k, 512, 1);
    MarkBlocks(0x2540000 + 32 * k, 32, 1);
  }
  MarkBitmapRecords(0x24C1320, 250, 32, [](uint32_t k) { return 0x2580000 + 32 * k; });     // radio IDs
  MarkBitmapRecords(0x24C1340, 250, 160,                                                    // scan lists
                    [](uint32_t k) { return 0x1080000 + (k / 16) * 0x40000 + (k % 16) * 512; });
  for (uint32_t k = 0; k < 4000; ++k) {                                                     // channels
    if (!Bit(0x24C1500, k)) continue;
    const uint32_t a = 0x800000 + (k / 128) * 0x40000 + (k % 128) * 64;
    MarkBlocks(a, 64, 1);
    MarkBlocks(a + 0x2000, 64, 1);
  }
  MarkBitmapRecords(0x25C0B10, 250, 273, [](uint32_t k) { return 0x2980000 + 512 * k; });   // receive groups
  MarkBitmapRecords(0x1042000, 250, 32, [](uint32_t k) { return 0x1040000 + 32 * k; });
  MarkBitmapRecords(0x1042080, 64, 128, [](uint32_t k) { return 0x1043000 + 128 * k; });
}

bool IsProgressPass(int kind) {
  return (CommPass == 1 && (kind == kKindRead || kind == kKindWrite)) || (CommPass == 2 && kind == kKindRead);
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

void StepProgress() {
  ++ProgressDone;
  if (ProgressTotal <= 0) return;
  double pct = NumFmt::RoundHalfEven(static_cast<double>(ProgressDone) / ProgressTotal * 100.0);
  const int16_t percent = static_cast<int16_t>(std::min(pct, 100.0));
  if (percent == ProgressLastPercent) return;
  ProgressLastPercent = percent;
  auto& view = ModFun_Pro::View();
  if (view.ProgressVisible()) view.SetProgressValue(percent);
}

}  // namespace ModCommSpeed
