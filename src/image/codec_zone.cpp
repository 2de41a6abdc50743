#include "image/codec_zone.h"

#include "file/data_image.h"
#include "image/codec_layout.h"
#include "lists/unique_names.h"
#include "model/codeplug.h"

namespace ModComm {

namespace {

using namespace RecordCodec;

constexpr int kZonePart = 2;
constexpr uint32_t kZoneSlots = kZones;
constexpr int kMemberWords = 256;
constexpr int kMemberCapacity = 250;   // Zone::CH_Index
constexpr int kLastChannelPosition = 3999;

}  // namespace

void SetCommDataByZone() {
  try {
    ByteWriter& img = Image();
    const bool mark = PartMarks(kZonePart);
    for (uint32_t i = 0; i < kZoneSlots; ++i) {
      Zone& z = Data.Zones[i];
      if (z.CH_Count == 0) z.Valid = 0;
      OrBit(kZoneBitmap, i, z.Valid > 0);
      OrBit(kZoneHiddenBitmap, i, z.ZoneHide > 0);
      // A zone not in use gets the positions 0.
      int a = 0, b = 0;
      if (z.Valid > 0) {
        EncodePlace at("Zone", static_cast<long>(i + 1), z, "CH_Count");
        if (z.CH_Count > kMemberCapacity) throw CodecError("zone has more members than it can hold");
        at.SetField("ZoneName");
        CleanInPlace(z.ZoneName);
        WriteText(ZoneNameAddress(i), Clean(z.ZoneName), 16);
        img.u8(ZoneNameAddress(i) + 16, 0);
        for (int j = 0; j < kMemberWords; ++j) {
          uint32_t word = 0xFFFF;
          if (j < z.CH_Count) {
            const int16_t v = z.CH_Index[static_cast<std::size_t>(j)];
            // The range of a member's description, which the file shares.
            if (!Mod_FileVersionFun::RangeOf(Mod_FileVersion::ZoneMemberField()).Holds(v)) {
              at.SetField("CH_Index");
              throw CodecError("zone member out of range");
            }
            word = static_cast<uint32_t>(v);
            if (v == z.CurWorkCH) a = j;
            if (v == z.CurWorkCH_Sub) b = j;
          }
          img.u16le(ZoneMemberAddress(i, static_cast<uint32_t>(j)), word);
        }
        Mark(mark, ZoneNameAddress(i), 32);
        Mark(mark, ZoneMemberAddress(i, 0), 512);
      }
      img.u16le(kZonePositionsA + 2 * i, static_cast<uint32_t>(a));
      img.u16le(kZonePositionsB + 2 * i, static_cast<uint32_t>(b));
    }
    Mark(mark, kZoneBitmap, 32);
    Mark(mark, kZoneHiddenBitmap, 32);
    Mark(mark, kZonePositionsA, 512);
    Mark(mark, kZonePositionsB, 512);
  } catch (const std::exception& e) {
    // A half-encoded zone table must never be sent as a success.
    FailEncode("SetCommDataByZoneError", e);
  }
}

std::string ZoneDecodeErrorText(int slot, int member) {
  const uint32_t i = static_cast<uint32_t>(slot);
  return "GetZoneFromCommData_Error:" + std::to_string(slot) + "," + std::to_string(member) + "---" +
         AddrDump(ZoneMemberAddress(i, static_cast<uint32_t>(member)), 2) + "\r\n" +
         AddrDump(kZonePositionsA + 2 * i, 2) + "\r\n" + AddrDump(kZonePositionsB + 2 * i, 2);
}

namespace {

// A stored member position becomes the channel at that member position when it is one
// (within the zone's members and the member array); a value beyond the last channel is 0.
int16_t CurrentChannel(const Zone& z, uint32_t word) {
  int32_t p = static_cast<int32_t>(word);
  const int32_t members = z.CH_Count < kMemberCapacity ? z.CH_Count : kMemberCapacity;
  if (p < members) p = z.CH_Index[static_cast<std::size_t>(p)];
  return static_cast<int16_t>(p > kLastChannelPosition ? 0 : p);
}

}  // namespace

void GetZoneFromCommData() {
  if (!CommDecodeOK) return;
  int slot = 0, member = 0;
  try {
    const ByteView v = Image().view();
    for (; slot < static_cast<int>(kZoneSlots); ++slot) {
      const uint32_t i = static_cast<uint32_t>(slot);
      member = 0;
      Zone z = Data.Zones[i];
      z.Valid = BitOf(kZoneBitmap, i) ? 1 : 0;
      z.ZoneHide = BitOf(kZoneHiddenBitmap, i) ? 1 : 0;
      if (z.Valid) {
        ReadText(z.ZoneName, ZoneNameAddress(i), 17, TextForm::WithEnd);
        z.CH_Count = 0;
        for (member = 0; member < kMemberCapacity; ++member) {
          const uint32_t word = v.u16le(ZoneMemberAddress(i, static_cast<uint32_t>(member)));
          if (word > kLastChannelPosition) break;
          z.CH_Index[static_cast<std::size_t>(z.CH_Count++)] = static_cast<int16_t>(word);
        }
        if (z.CH_Count > 0) {
          if (Clean(z.ZoneName).empty()) z.ZoneName.Set(Mod_Batch::DefaultZoneName(slot));
        } else {
          z.Valid = 0;
        }
      }
      z.CurWorkCH = CurrentChannel(z, v.u16le(kZonePositionsA + 2 * i));
      z.CurWorkCH_Sub = CurrentChannel(z, v.u16le(kZonePositionsB + 2 * i));
      Data.Zones[i] = z;
    }
  } catch (const std::exception&) {
    FailDecode(ZoneDecodeErrorText(slot, member));
  }
}

}  // namespace ModComm
