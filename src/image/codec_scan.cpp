#include <array>

#include "image/entry_lists.h"
#include "image/list_codecs.h"
#include "lists/unique_names.h"
#include "model/codeplug_access.h"

namespace ModComm {

namespace {

using namespace ImageFields;
using SL = ScanList;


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

void CheckMembers(SL& s) {
  for (int i = 0; i < s.CH_Count && i < static_cast<int>(s.CH_Index.size()); ++i)
    if (s.CH_Index[static_cast<std::size_t>(i)] < 0) throw CodecError("negative scan list member");
}

// A list read without a name takes its default name; one without members is not in use.
void Named(SL& s, int position) {
  if (!s.Valid) return;
  if (Clean(s.Name).empty()) s.Name.Set(Mod_Batch::DefaultScanListName(position));
  if (s.CH_Count == 0) s.Valid = 0;
}

// Every failure comes from a list in use being read, so the last one reached is that one.
std::string ErrorText(int position) {
  return ScanDecodeErrorText(position, ScanListAddress(static_cast<uint32_t>(position)));
}

const EntryLists::List<SL> kList{
    .name = "Scan list",
    .area = MemoryMap::kScanLists,
    .useBits = MemoryMap::kScanInUseBits,
    .marks = &Mod_AutoTest::ProductionPartFlags[3],
    .field = "CH_Index",
    .check = &CheckMembers,
    .read = &Named,
};

}  // namespace

// Data.Scans is not changed: the walk hands the check each list, which it only reads.
CodecResult SetCommDataByScan() { return EntryLists::Encode(kList, kFields, Codeplug::Scans(Data), "SetCommDataByScanError"); }

std::string ScanDecodeErrorText(int position, uint32_t lastSlot) {
  return "GetScanFromCommData_Error:" + std::to_string(position) + "---\r\n" +
         AddrDump(lastSlot, MemoryMap::kScanLists.entrySize);
}

CodecResult GetScanFromCommData(CodecResult sofar) {
  return EntryLists::Decode(kList, kFields, Codeplug::Scans(Data), std::move(sofar), &ErrorText);
}

}  // namespace ModComm
