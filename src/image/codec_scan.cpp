#include "image/codec_scan.h"

#include <array>

#include "image/codec_layout.h"
#include "image/image_fields.h"
#include "lists/unique_names.h"
#include "model/codeplug.h"

namespace ModComm {

namespace {

using namespace RecordCodec;
using namespace ImageFields;
using SL = ScanList;

constexpr int kScanPart = 3;
constexpr uint32_t kScanSlots = kScanLists;
constexpr int16_t kLastChannelPosition = 3999;

// Priority channels: 0 none, 1 a choice that names no channel, n >= 2 the channel at
// position n - 2. Stored as value - 1, 0xFFFF for none; every stored value up to 4000 (the
// last channel) reads back.
constexpr uint32_t kHighestStoredPriority = 4000;

template <int16_t SL::*M>
int64_t GetPriority(const SL& s) {
  return s.*M > 0 ? s.*M - 1 : 0xFFFF;
}
template <int16_t SL::*M>
void SetPriority(SL& s, uint32_t v) {
  s.*M = static_cast<int16_t>(v <= kHighestStoredPriority ? v + 1 : 0);
}

const auto kFields = std::to_array<BasicField<SL>>({
    Byte<&SL::Scn_Mode>(0),
    Byte<&SL::Scn_PriorityCh>(1),
    Coded<SL>(2, Form::Le16, &GetPriority<&SL::Scn_PriorityCH1>, &SetPriority<&SL::Scn_PriorityCH1>),
    Coded<SL>(4, Form::Le16, &GetPriority<&SL::Scn_PriorityCH2>, &SetPriority<&SL::Scn_PriorityCH2>),
    Byte<&SL::Scn_LookBackTimeA>(6),
    Byte<&SL::Scn_LookBackTimeB>(8),
    Byte<&SL::Scn_DropoutDelay>(10),
    Byte<&SL::Scn_DwellTime>(12),
    Byte<&SL::Scn_RevertCh>(14),
    Text<&SL::Name>(15, 16, 17),
    Filler<SL>(31, 1),
    // Members are channel positions, 0xFFFF for none.
    List<&SL::CH_Count, &SL::CH_Index>(32, 2, 50, kLastChannelPosition),
    Byte<&SL::Scn_Ext1>(132),
    Byte<&SL::Scn_Ext2>(133),
    Byte<&SL::Scn_Ext3>(134),
});

}  // namespace

CodecResult SetCommDataByScan() {
  return EncodeTrapped("SetCommDataByScanError", [&] {
    const bool mark = PartMarks(kScanPart);
    for (uint32_t a = 0; a < kScanSlots; ++a) {
      const ScanList& s = Data.Scans[a];
      OrBit(kScanBitmap, a, s.Valid > 0);
      if (s.Valid <= 0) continue;
      EncodePlace at("Scan list", static_cast<long>(a + 1), s, "CH_Index");
      for (int i = 0; i < s.CH_Count && i < static_cast<int>(s.CH_Index.size()); ++i)
        if (s.CH_Index[static_cast<std::size_t>(i)] < 0) throw CodecError("negative scan list member");
      const uint32_t S = ScanListAddress(a);
      ImageFields::Encode(kFields, s, S);
      Mark(mark, S, kScanRecordSize);
    }
    Mark(mark, kScanBitmap, 32);
  });
}

std::string ScanDecodeErrorText(int position, uint32_t lastSlot) {
  return "GetScanFromCommData_Error:" + std::to_string(position) + "---\r\n" + AddrDump(lastSlot, kScanRecordSize);
}

CodecResult GetScanFromCommData(CodecResult sofar) {
  if (!sofar.ok()) return sofar;
  int position = 0;
  uint32_t lastSlot = 0;
  try {
    for (; position < static_cast<int>(kScanSlots); ++position) {
      const uint32_t a = static_cast<uint32_t>(position);
      ScanList s = Data.Scans[a];
      s.Valid = BitOf(kScanBitmap, a) ? 1 : 0;
      if (s.Valid) {
        const uint32_t S = ScanListAddress(a);
        lastSlot = S;
        ImageFields::Decode(kFields, s, S);
        if (Clean(s.Name).empty()) s.Name.Set(Mod_Batch::DefaultScanListName(position));
        if (s.CH_Count == 0) s.Valid = 0;
      }
      Data.Scans[a] = s;
    }
  } catch (const std::exception&) {
    return DecodeFailed(ScanDecodeErrorText(position, lastSlot));
  }
  return {};
}

}  // namespace ModComm
