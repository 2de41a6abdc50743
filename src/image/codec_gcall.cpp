#include "image/codec_gcall.h"

#include <array>

#include "image/image_fields.h"
#include "model/codeplug.h"
#include "model/file_version_default.h"

namespace ModComm {

namespace {

using namespace ImageFields;
using G = GCall_List;

constexpr int kPartGCall = 16;
constexpr int kLists = 250;
constexpr int32_t kContactCount = 10000;
constexpr uint32_t kWrittenSize = 273;

constexpr uint32_t kNameOff = 256;

// Members are 0-based contact-list positions, FF FF FF FF for none.
const auto kFields = std::to_array<BasicField<G>>({
    List<&G::G_Count, &G::G_Call>(0, 4, 64, kContactCount - 1),
    At<&G::G_Name>(kNameOff, Form::ImageText, 16),
    Filler<G>(kNameOff + 16, 1),
});

uint32_t MemberAddr(int i, int k) { return GCallRecAddr(i) + 4 * static_cast<uint32_t>(k); }

}  // namespace

uint32_t GCallRecAddr(int i) { return MemoryMap::kGroupLists.Entry(static_cast<uint32_t>(i)); }

CodecResult SetCommDataByGCall() {
  return EncodeTrapped("SetCommDataByGCallError", [&] {
    const bool marks = PartMarks(kPartGCall);
    for (int i = 0; i < kLists; ++i) {
      GCall_List& g = Data.GCalls[static_cast<std::size_t>(i)];
      Mod_FileVesionDefault::CheckGCallMemberCount(g);
      if (g.Valid <= 0) continue;
      EncodePlace at("Receive group list", i + 1, g, "G_Call");
      for (int k = 0; k < g.G_Count; ++k)
        if (g.G_Call[static_cast<std::size_t>(k)] >= kContactCount)
          throw CodecError("group list member is not a contact position");
      OrBit(kGCallUseBits, i);
      ImageFields::Encode(kFields, g, GCallRecAddr(i));
      Mark(marks, GCallRecAddr(i), kWrittenSize);
    }
    Mark(marks, kGCallUseBits, 32);
  });
}

std::string GetGCallFromCommDataErrorText(int i, int k) {
  return "GetGCallFromCommData_Error:" + std::to_string(i) + "," + std::to_string(k) + "---\r\n" +
         AddrDump(MemberAddr(i, k), 4) + "\r\n" + AddrDump(GCallRecAddr(i) + kNameOff, 20);
}

CodecResult GetGCallFromCommData(CodecResult sofar) {
  int i = 0;
  return DecodeTrapped(
      std::move(sofar),
      [&] {
        for (i = 0; i < kLists; ++i) {
          GCall_List g = Data.GCalls[static_cast<std::size_t>(i)];
          g.Valid = BitOf(kGCallUseBits, i) ? 1 : 0;
          if (g.Valid == 1) ImageFields::Decode(kFields, g, GCallRecAddr(i));
          Data.GCalls[static_cast<std::size_t>(i)] = g;
        }
      },
      [&] { return GetGCallFromCommDataErrorText(i, 0); });
}

}  // namespace ModComm
