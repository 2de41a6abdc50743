#include <array>

#include "image/entry_lists.h"
#include "image/list_codecs.h"
#include "model/codeplug_access.h"

namespace ModComm {

namespace {

using namespace ImageFields;
using Z = ZoneBarData;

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
      Nth(Byte<&Z::BarPos>(2 + K), K)...,
      CodedAt<&Z::BarDistance>(12, Form::Le32, &PutDistance, &TakeDistance),
  });
}
const auto kFields = Fields(std::make_index_sequence<8>());

// Every fence is written and the whole area is marked, whatever the factory export's parts.
const EntryLists::List<Z> kList{
    .name = "Zone fence",
    .area = MemoryMap::kZoneFences,
};

}  // namespace

CodecResult SetCommDataByZoneBars() {
  return EntryLists::Encode(kList, kFields, Codeplug::ZoneBars(Data), "SetCommDataByZoneBarsError");
}

std::string GetZoneBarsFromCommDataErrorText(int i) {
  return "GetZoneBarsFromCommData_Error:" + std::to_string(i) + "---\r\n" +
         AddrDump(MemoryMap::kZoneFences.Entry(static_cast<uint32_t>(i)), MemoryMap::kZoneFences.entrySize);
}

CodecResult GetZoneBarsFromCommData(CodecResult sofar) {
  return EntryLists::Decode(kList, kFields, Codeplug::ZoneBars(Data), std::move(sofar), &GetZoneBarsFromCommDataErrorText);
}

}  // namespace ModComm
