#include "image/codec_gcall.h"

#include "image/codec_common.h"
#include "image/comm.h"
#include "image/comm_text.h"
#include "model/codeplug.h"
#include "model/conversions.h"
#include "model/file_version_default.h"

namespace ModComm {

namespace {

using namespace Codec;

constexpr int kPartGCall = 16;
constexpr int kLists = 250;
constexpr int kMembers = 64;
constexpr int32_t kContactCount = 10000;
// Record layout, offsets from its address.
constexpr uint32_t kMemberSize = 4;   // member k at 4k, FF FF FF FF for none
constexpr uint32_t kNameOff = 256;
constexpr int kNameWidth = 16;
constexpr uint32_t kEndOff = 272;     // 0x00
constexpr uint32_t kWrittenSize = 273;

uint32_t MemberAddr(int i, int k) { return GCallRecAddr(i) + kMemberSize * static_cast<uint32_t>(k); }

}  // namespace

uint32_t GCallRecAddr(int i) { return MemoryMap::kGroupLists.Entry(static_cast<uint32_t>(i)); }

void SetCommDataByGCall() {
  try {
    ByteWriter& img = Image();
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
      const uint32_t rec = GCallRecAddr(i);
      for (int k = 0; k < kMembers; ++k) {
        const uint32_t v = k < g.G_Count ? static_cast<uint32_t>(g.G_Call[static_cast<std::size_t>(k)]) : 0xFFFFFFFFu;
        img.u32le(MemberAddr(i, k), v);
      }
      at.SetField("G_Name");
      ModShowFreFun::SetCommDataByStr(rec + kNameOff, Clean(g.G_Name), kNameWidth);
      img.u8(rec + kEndOff, 0);
      Mark(marks, rec, kWrittenSize);
    }
    Mark(marks, kGCallUseBits, 32);
  } catch (const std::exception& e) {
    FailEncode("SetCommDataByGCallError", e);
  }
}

std::string GetGCallFromCommDataErrorText(int i, int k) {
  return "GetGCallFromCommData_Error:" + std::to_string(i) + "," + std::to_string(k) + "---\r\n" +
         AddrDump(MemberAddr(i, k), 4) + "\r\n" + AddrDump(GCallRecAddr(i) + kNameOff, 20);
}

void GetGCallFromCommData() {
  if (CommDecodeOK == 0) return;
  int i = 0, k = 0;
  try {
    const ByteView img = Image().view();
    for (i = 0; i < kLists; ++i) {
      k = 0;
      GCall_List g = Data.GCalls[static_cast<std::size_t>(i)];
      g.Valid = BitOf(kGCallUseBits, i) ? 1 : 0;
      if (g.Valid == 1) {
        g.G_Count = 0;
        for (k = 0; k < kMembers; ++k) {
          const uint32_t m = MemberAddr(i, k);
          if (img.u8(m + 3) & 0x80) break;
          const uint32_t v = img.u32le(m);
          if (v >= static_cast<uint32_t>(kContactCount)) break;
          g.G_Call[static_cast<std::size_t>(g.G_Count)] = static_cast<int32_t>(v);
          ++g.G_Count;
        }
        g.G_Name.Set(ModShowFreFun::GetStrFromCommData(GCallRecAddr(i) + kNameOff, kNameWidth));
      }
      Data.GCalls[static_cast<std::size_t>(i)] = g;
    }
  } catch (const std::exception&) {
    FailDecode(GetGCallFromCommDataErrorText(i, k));
  }
}

}  // namespace ModComm
