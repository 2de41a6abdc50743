#include "image/comm.h"

#include "platform/pages.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace ModComm {
namespace {

// Anonymous mappings read as zero until written.
// The image and the maps are large and written in long runs (a read fills the database area
// from end to end): large pages make those writes take a fraction of the page faults. Pages
// a step never writes are never touched.
uint8_t* MapZeroed(std::size_t size) {
  void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  ::madvise(p, size, MADV_HUGEPAGE);   // a request only: without large pages nothing changes
#endif
  return static_cast<uint8_t*>(p);
}

// Cleared in place: pages handed back would be faulted in again by the next step's writes.
void ZeroPages(uint8_t* p, std::size_t size) { Pages::ZeroInPlace(p, size); }

// The image, in large pages throughout. The database records take 100,000 bytes of each
// 262,144-byte bank, so a large page there is cleared for some 40 % of it being written; yet
// small pages cost a fault (or, taken in one go, a page-table step) each 4 KB, which on a
// virtual machine made the first encode's 24 MB of records cost more than clearing the large
// pages under them.
uint8_t* MapImage() { return MapZeroed(kCommDataSize); }

struct Storage {
  uint8_t* image = MapImage();
  uint8_t* blocks = MapZeroed(kBlockCount);
  uint8_t* production = MapZeroed(kBlockCount);
  ByteWriter writer{image, kCommDataSize};
};

Storage& S() {
  static Storage s;
  return s;
}

}  // namespace

int16_t CommObjSel[2] = {0, 1};

std::span<uint8_t> CommData() { return {S().image, kCommDataSize}; }
ByteWriter& Image() { return S().writer; }
std::span<uint8_t> CommBlockMap() { return {S().blocks, kBlockCount}; }

void ClearCommData() {
  ZeroPages(S().image, kCommDataSize);
  if (Mod_AutoTest::IsAutoTestOpen) Mod_AutoTest::ClearProductionData();
}

void ClearBlockMap() { ZeroPages(S().blocks, kBlockCount); }

std::string HexAddr(uint32_t address) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%X", address);
  return buf;
}

std::string HexDump(uint32_t address, uint32_t length) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(static_cast<std::size_t>(length) * 3);
  for (uint64_t i = 0; i < length; ++i) {
    uint64_t a = static_cast<uint64_t>(address) + i;
    if (a >= kCommDataSize) break;
    if (i > 0) out += (a % 16 == 0) ? "\r\n" : " ";
    uint8_t b = S().image[a];
    out.push_back(hex[b >> 4]);
    out.push_back(hex[b & 15]);
  }
  return out;
}

bool PartEnabled(int16_t partSwitch) {
  if (Mod_AutoTest::IsNormalUse) return true;
  return partSwitch > 0 && Mod_AutoTest::IsAutoTestOpen;
}

}  // namespace ModComm

namespace Mod_AutoTest {

int16_t IsNormalUse = -1;
int16_t IsAutoTestOpen = 0;
int16_t ProductionPartFlags[18] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
int16_t ProductionChannelCount = 0;

std::span<uint8_t> ProductionBlockFlags() { return {ModComm::S().production, ModComm::kBlockCount}; }

namespace {
void Mark(uint64_t block) {
  if (block >= ModComm::kBlockCount) return;  // never outside the map
  if (IsNormalUse) ModComm::S().blocks[block] = 1;
  else ModComm::S().production[block] = 1;
}
}  // namespace

void SetWriteBlocks(uint32_t address, uint32_t length) {
  if (length == 0) return;
  uint64_t first = address / 16;
  uint64_t last = (static_cast<uint64_t>(address) + length - 1) / 16;
  if (last >= ModComm::kBlockCount) last = ModComm::kBlockCount - 1;
  if (IsNormalUse && first <= last) {
    std::memset(ModComm::S().blocks + first, 1, last - first + 1);
    return;
  }
  for (uint64_t b = first; b <= last; ++b) Mark(b);
}

void SetWriteBlocksMapped(uint32_t address, uint32_t length) {
  if (length == 0) return;
  uint64_t first = address / 16;
  uint64_t last = (static_cast<uint64_t>(address) + length - 1) / 16;
  for (uint64_t b = first; b <= last; ++b) Mark(b % 16384 >= 6250 ? b + 10134 : b);
}

void ClearProductionData() {
  ModComm::ZeroPages(ModComm::S().production, ModComm::kBlockCount);
  ProductionChannelCount = 0;
}

}  // namespace Mod_AutoTest
