#include "image/codec_roaming.h"

#include <stdexcept>

#include "image/codec_option.h"
#include "image/comm.h"
#include "image/comm_text.h"
#include "model/codeplug.h"
#include "model/conversions.h"

namespace ModComm {

namespace {

constexpr uint32_t kChannelRecord = 32;
constexpr uint32_t kZoneRecord = 128;
constexpr int kZoneMembers = 64;
constexpr uint8_t kLastMemberByte = 249;   // a member byte above it ends the list

// Roaming channel record.
constexpr uint32_t kRxFreq = 0, kTxFreq = 4, kCC = 8, kSlot = 9, kChName = 10, kChEnd = 26;
// Roaming zone record.
constexpr uint32_t kMembers = 0, kZoneName = 64, kZoneEnd = 80;
constexpr int kNameWidth = 16;

bool Marking() { return PartEnabled(Mod_AutoTest::ProductionPartFlags[kOptionPart]); }

void WriteFreq(uint32_t addr, double mhz) {
  if (!(mhz >= 0)) throw std::runtime_error("negative roaming frequency");
  ModShowFreFun::SetCommDataByFre(addr, mhz);
}

bool BitSet(const ByteView& img, uint32_t bitmap, int n) { return (img.u8(bitmap + n / 8) >> (n % 8)) & 1; }

void SetBit(ByteWriter& img, uint32_t bitmap, int n) {
  const uint32_t at = bitmap + n / 8;
  img.u8(at, img.view().u8(at) | (1u << (n % 8)));
}

}  // namespace

void SetCommDataByRoaming() {
  ByteWriter& img = Image();
  const bool mark = Marking();

  img.fill(kRoamChannelBitmap, 32, 0x00);
  for (int n = 0; n < static_cast<int>(kWanderChannels); ++n) {
    const Wander_Channel& ch = Data.WanderCHs[n];
    if (ch.Valid <= 0) continue;
    SetBit(img, kRoamChannelBitmap, n);
    const uint32_t rec = kRoamChannels + kChannelRecord * n;
    WriteFreq(rec + kRxFreq, ch.RX_Freq);
    WriteFreq(rec + kTxFreq, ch.TX_Freq);
    img.u8(rec + kCC, ch.CC);
    img.u8(rec + kSlot, ch.Slot);
    ModShowFreFun::SetCommDataByStr(rec + kChName, ModShowFreFun::RTrimNulView(ch.WCName.raw()), kNameWidth);
    img.u8(rec + kChEnd, 0x00);
    if (mark) Mod_AutoTest::SetWriteBlocks(rec, kChannelRecord);
  }

  img.fill(kRoamZoneBitmap, 8, 0x00);
  for (int z = 0; z < static_cast<int>(kRomaZones); ++z) {
    const RomaZone& zone = Data.RomaZones[z];
    if (zone.Valid <= 0) continue;
    SetBit(img, kRoamZoneBitmap, z);
    const uint32_t rec = kRoamZones + kZoneRecord * z;
    for (int k = 0; k < kZoneMembers; ++k) {
      uint8_t b = 0xFF;
      if (k < zone.RomaCH_Count) {
        const int member = zone.RomaCH_Index[k];
        if (member < 0 || member > 255) throw std::runtime_error("roaming zone member out of range");
        b = static_cast<uint8_t>(member);
      }
      img.u8(rec + kMembers + k, b);
    }
    ModShowFreFun::SetCommDataByStr(rec + kZoneName, ModShowFreFun::RTrimNulView(zone.Name.raw()), kNameWidth);
    img.u8(rec + kZoneEnd, 0x00);
    if (mark) Mod_AutoTest::SetWriteBlocks(rec, kZoneRecord);
  }
}

void GetRoamingFromCommData() {
  const ByteView img = Image().view();

  for (int n = 0; n < static_cast<int>(kWanderChannels); ++n) {
    Wander_Channel& ch = Data.WanderCHs[n];
    if (!BitSet(img, kRoamChannelBitmap, n)) {
      ch.Valid = 0;
      continue;
    }
    ch.Valid = 1;
    const uint32_t rec = kRoamChannels + kChannelRecord * n;
    // A frequency that is not decimal leaves the field as it was.
    if (auto f = ModShowFreFun::GetFreFromCommData(rec + kRxFreq)) ch.RX_Freq = *f;
    if (auto f = ModShowFreFun::GetFreFromCommData(rec + kTxFreq)) ch.TX_Freq = *f;
    ch.CC = img.u8(rec + kCC);
    ch.Slot = img.u8(rec + kSlot);
    ch.WCName.Set(ModShowFreFun::GetStrFromCommData(rec + kChName, kNameWidth));
  }

  for (int z = 0; z < static_cast<int>(kRomaZones); ++z) {
    RomaZone& zone = Data.RomaZones[z];
    zone.ID = static_cast<int16_t>(z + 1);
    if (!BitSet(img, kRoamZoneBitmap, z)) {
      zone.Valid = 0;
      continue;
    }
    zone.Valid = 1;
    const uint32_t rec = kRoamZones + kZoneRecord * z;
    int count = 0;
    for (int k = 0; k < kZoneMembers; ++k) {
      const uint8_t b = img.u8(rec + kMembers + k);
      if (b > kLastMemberByte) break;
      zone.RomaCH_Index[k] = b;
      ++count;
    }
    // Member slots from the count on keep their previous values.
    zone.RomaCH_Count = static_cast<int16_t>(count);
    zone.Name.Set(ModShowFreFun::GetStrFromCommData(rec + kZoneName, kNameWidth));
  }
}

}  // namespace ModComm
