#include "image/codec_zonebar.h"

#include <array>

#include "image/image_fields.h"
#include "image/memory_map.h"
#include "model/codeplug.h"

namespace ModComm {

namespace {

using namespace ImageFields;
using Z = ZoneBarData;

constexpr int kFences = 32;
constexpr uint32_t kRecSize = 32;
constexpr uint32_t kZoneBarAddr = MemoryMap::kZoneFences.address;
constexpr uint32_t kZoneBarAreaSize = MemoryMap::kZoneFences.size;

uint32_t ZoneBarAddr(int i) { return kZoneBarAddr + kRecSize * static_cast<uint32_t>(i); }

int64_t PutDistance(const Z& z) {
  if (z.BarDistance < 0) throw CodecError("zone fence distance out of range");
  return z.BarDistance;
}
// A stored distance with bit 7 of its top byte set does not fit the field.
void TakeDistance(Z& z, uint32_t stored) {
  if (stored > 0x7FFFFFFFu) throw CodecError("zone fence distance does not fit");
  z.BarDistance = static_cast<int32_t>(stored);
}

template <std::size_t... K>
constexpr auto Fields(std::index_sequence<K...>) {
  return std::to_array<BasicField<Z>>({
      Byte<&Z::BarMode>(0),
      Byte<&Z::BarZone>(1),
      Element<&Z::BarPos>(2 + K, Form::Byte, K)...,
      CodedAt<&Z::BarDistance>(12, Form::Le32, &PutDistance, &TakeDistance),
  });
}
const auto kFields = Fields(std::make_index_sequence<8>());

}  // namespace

CodecResult SetCommDataByZoneBars() {
  return EncodeTrapped("SetCommDataByZoneBarsError", [&] {
    for (int i = 0; i < kFences; ++i) {
      const Z& z = Data.ZoneBars[static_cast<std::size_t>(i)];
      EncodePlace at("Zone fence", i + 1, z);
      ImageFields::Encode(kFields, z, ZoneBarAddr(i));
    }
    Mod_AutoTest::SetWriteBlocks(kZoneBarAddr, kZoneBarAreaSize);
  });
}

std::string GetZoneBarsFromCommDataErrorText(int i) {
  return "GetZoneBarsFromCommData_Error:" + std::to_string(i) + "---\r\n" + AddrDump(ZoneBarAddr(i), kRecSize);
}

CodecResult GetZoneBarsFromCommData(CodecResult sofar) {
  int i = 0;
  return DecodeTrapped(
      std::move(sofar),
      [&] {
        for (i = 0; i < kFences; ++i) {
          Z z = Data.ZoneBars[static_cast<std::size_t>(i)];
          ImageFields::Decode(kFields, z, ZoneBarAddr(i));
          Data.ZoneBars[static_cast<std::size_t>(i)] = z;
        }
      },
      [&] { return GetZoneBarsFromCommDataErrorText(i); });
}

}  // namespace ModComm
