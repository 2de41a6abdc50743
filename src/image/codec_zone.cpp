#include "image/list_codecs.h"

#include <array>

#include "image/codec_layout.h"
#include "image/image_fields.h"
#include "lists/unique_names.h"
#include "model/codeplug_access.h"
#include "model/stored_form.h"

namespace ModComm {

namespace {

using namespace RecordCodec;
using namespace ImageFields;

using MemoryMap::kZoneChannelsA;
using MemoryMap::kZoneChannelsB;
using MemoryMap::kZoneMembers;
using MemoryMap::kZoneNames;
constexpr uint32_t kZoneHiddenBitmap = MemoryMap::kZoneHiddenBits.address;

constexpr int kZonePart = 2;
constexpr uint32_t kZoneSlots = kZones;
constexpr int kMemberCapacity = 250;   // Zone::CH_Index

// A stored member position becomes the channel at that member position when it is one
// (within the zone's members and the member array); a value beyond the last channel is 0.
int16_t CurrentChannel(const Zone& z, uint32_t word) {
  int32_t p = static_cast<int32_t>(word);
  const int32_t members = z.CH_Count < kMemberCapacity ? z.CH_Count : kMemberCapacity;
  if (p < members) p = z.CH_Index[static_cast<std::size_t>(p)];
  return static_cast<int16_t>(p > kLastChannelPosition ? 0 : p);
}

// The current channel of a zone is stored as the member position that holds it (the last
// one when it is a member twice); 0 for a zone not in use or a channel that is no member.
template <int16_t Zone::*M>
int64_t PutPosition(const Zone& z) {
  int64_t p = 0;
  if (z.Valid > 0)
    for (int j = 0; j < z.CH_Count; ++j)
      if (z.CH_Index[static_cast<std::size_t>(j)] == z.*M) p = j;
  return p;
}
template <int16_t Zone::*M>
void TakePosition(Zone& z, uint32_t word) {
  z.*M = CurrentChannel(z, word);
}

const auto kNameFields = std::to_array<BasicField<Zone>>({
    Text<&Zone::ZoneName>(0, 16, 17),
    Filler<Zone>(16, 1),
});
// Members are channel positions, 0xFFFF for none, in 256 words of which a zone holds 250.
const auto kMemberFields = std::to_array<BasicField<Zone>>({
    List<&Zone::CH_Count, &Zone::CH_Index>(0, 2, kMemberCapacity, kLastChannelPosition),
    Filler<Zone>(2 * kMemberCapacity, 12, 0xFF),
});
// Where member j of the zone in `slot` lies.
uint32_t ZoneMemberAddress(uint32_t slot, int j) { return kZoneMembers.Entry(slot) + ElementAt(kMemberFields[0], j); }
// The current channels of sides A and B lie in two areas of their own, one word per zone;
// they are read after the members.
const auto kPositionA = std::to_array<BasicField<Zone>>(
    {CodedAt<&Zone::CurWorkCH>(0, Form::Le16, &PutPosition<&Zone::CurWorkCH>, &TakePosition<&Zone::CurWorkCH>)});
const auto kPositionB = std::to_array<BasicField<Zone>>({CodedAt<&Zone::CurWorkCH_Sub>(
    0, Form::Le16, &PutPosition<&Zone::CurWorkCH_Sub>, &TakePosition<&Zone::CurWorkCH_Sub>)});

}  // namespace

CodecResult SetCommDataByZone() {
  try {
    const bool mark = PartMarks(kZonePart);
    // The range of a member's description, which the file shares.
    const StoredForm::ValueRange range = StoredForm::RangeOf(StoredForm::FieldOf<&Zone::CH_Index>());
    for (uint32_t i = 0; i < kZoneSlots; ++i) {
      Zone& z = Codeplug::Zones(Data)[i];
      if (z.CH_Count == 0) z.Valid = 0;
      OrBit(kZoneBitmap, i, z.Valid > 0);
      OrBit(kZoneHiddenBitmap, i, z.ZoneHide > 0);
      EncodePlace at("Zone", static_cast<long>(i + 1), z, "CH_Count");
      if (z.Valid > 0) {
        if (z.CH_Count > kMemberCapacity) throw CodecError("zone has more members than it can hold");
        at.SetField("CH_Index");
        for (int j = 0; j < z.CH_Count; ++j)
          if (!range.Holds(z.CH_Index[static_cast<std::size_t>(j)])) throw CodecError("zone member out of range");
        CleanInPlace(z.ZoneName);
        ImageFields::Encode(kNameFields, z, kZoneNames.Entry(i));
        ImageFields::Encode(kMemberFields, z, kZoneMembers.Entry(i));
        MarkEntry(mark, kZoneNames, i);
        MarkEntry(mark, kZoneMembers, i);
      }
      ImageFields::Encode(kPositionA, z, kZoneChannelsA.Entry(i));
      ImageFields::Encode(kPositionB, z, kZoneChannelsB.Entry(i));
    }
    Mark(mark, MemoryMap::kZoneInUseBits);
    Mark(mark, MemoryMap::kZoneHiddenBits);
    Mark(mark, kZoneChannelsA);
    Mark(mark, kZoneChannelsB);
  } catch (const std::exception& e) {
    // A half-encoded zone table must never be sent as a success.
    return EncodeFailed("SetCommDataByZoneError", e);
  }
  return {};
}

std::string ZoneDecodeErrorText(int slot, int member) {
  const uint32_t i = static_cast<uint32_t>(slot);
  return "GetZoneFromCommData_Error:" + std::to_string(slot) + "," + std::to_string(member) + "---" +
         AddrDump(ZoneMemberAddress(i, member), kMemberFields[0].a) + "\r\n" +
         AddrDump(kZoneChannelsA.Entry(i), kZoneChannelsA.entrySize) + "\r\n" +
         AddrDump(kZoneChannelsB.Entry(i), kZoneChannelsB.entrySize);
}

CodecResult GetZoneFromCommData(CodecResult sofar) {
  int slot = 0, member = 0;
  return DecodeTrapped(
      std::move(sofar),
      [&] {
        for (; slot < static_cast<int>(kZoneSlots); ++slot) {
          const uint32_t i = static_cast<uint32_t>(slot);
          member = 0;
          Zone z = Codeplug::Zones(Data)[i];
          z.Valid = BitOf(kZoneBitmap, i) ? 1 : 0;
          z.ZoneHide = BitOf(kZoneHiddenBitmap, i) ? 1 : 0;
          if (z.Valid) {
            ImageFields::Decode(kNameFields, z, kZoneNames.Entry(i));
            ImageFields::Decode(kMemberFields, z, kZoneMembers.Entry(i));
            if (z.CH_Count > 0) {
              if (Clean(z.ZoneName).empty()) z.ZoneName.Set(Mod_Batch::DefaultZoneName(slot));
            } else {
              z.Valid = 0;
            }
          }
          ImageFields::Decode(kPositionA, z, kZoneChannelsA.Entry(i));
          ImageFields::Decode(kPositionB, z, kZoneChannelsB.Entry(i));
          Codeplug::Zones(Data)[i] = z;
        }
      },
      [&] { return ZoneDecodeErrorText(slot, member); });
}

}  // namespace ModComm
