#include "image/codec_roaming.h"

#include "image/codec_common.h"
#include "image/codec_option.h"
#include "image/comm.h"
#include "image/comm_text.h"
#include "model/codeplug.h"
#include "model/conversions.h"

namespace ModComm {

namespace {

using namespace Codec;

constexpr uint32_t kChannelRecord = 32;
constexpr uint32_t kZoneRecord = 128;
constexpr int kZoneMembers = 64;
constexpr uint8_t kLastMemberByte = 249;   // a member byte above it ends the list

// Roaming channel record.
constexpr uint32_t kRxFreq = 0, kTxFreq = 4, kCC = 8, kSlot = 9, kChName = 10, kChEnd = 26;
// Roaming zone record.
constexpr uint32_t kMembers = 0, kZoneName = 64, kZoneEnd = 80;
constexpr int kNameWidth = 16;

void WriteFreq(uint32_t addr, double mhz) {
  if (!(mhz >= 0)) throw CodecError("negative roaming frequency");
  ModShowFreFun::SetCommDataByFre(addr, mhz);
}

}  // namespace

void SetCommDataByRoaming() {
  ByteWriter& img = Image();
  const bool mark = PartMarks(kOptionPart);

  img.fill(kRoamChannelBitmap, 32, 0x00);
  for (int n = 0; n < static_cast<int>(kWanderChannels); ++n) {
    const Wander_Channel& ch = Data.WanderCHs[n];
    if (ch.Valid <= 0) continue;
    EncodePlace at("Roaming channel", n + 1, ch, "RX_Freq");
    OrBit(kRoamChannelBitmap, n);
    const uint32_t rec = kRoamChannels + kChannelRecord * n;
    WriteFreq(rec + kRxFreq, ch.RX_Freq);
    at.SetField("TX_Freq");
    WriteFreq(rec + kTxFreq, ch.TX_Freq);
    at.SetField("CC");
    img.u8(rec + kCC, ch.CC);
    at.SetField("Slot");
    img.u8(rec + kSlot, ch.Slot);
    at.SetField("WCName");
    ModShowFreFun::SetCommDataByStr(rec + kChName, Clean(ch.WCName), kNameWidth);
    img.u8(rec + kChEnd, 0x00);
    Mark(mark, rec, kChannelRecord);
  }

  img.fill(kRoamZoneBitmap, 8, 0x00);
  for (int z = 0; z < static_cast<int>(kRomaZones); ++z) {
    const RomaZone& zone = Data.RomaZones[z];
    if (zone.Valid <= 0) continue;
    EncodePlace at("Roaming zone", z + 1, zone, "RomaCH_Index");
    OrBit(kRoamZoneBitmap, z);
    const uint32_t rec = kRoamZones + kZoneRecord * z;
    for (int k = 0; k < kZoneMembers; ++k) {
      img.u8(rec + kMembers + k, k < zone.RomaCH_Count ? ToByte(zone.RomaCH_Index[k]) : 0xFF);
    }
    at.SetField("Name");
    ModShowFreFun::SetCommDataByStr(rec + kZoneName, Clean(zone.Name), kNameWidth);
    img.u8(rec + kZoneEnd, 0x00);
    Mark(mark, rec, kZoneRecord);
  }
}

void GetRoamingFromCommData() {
  const ByteView img = Image().view();

  for (int n = 0; n < static_cast<int>(kWanderChannels); ++n) {
    Wander_Channel& ch = Data.WanderCHs[n];
    if (!BitOf(kRoamChannelBitmap, n)) {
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
    if (!BitOf(kRoamZoneBitmap, z)) {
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
