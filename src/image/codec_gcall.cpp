/*
 * Moves the receive group lists through the shared entry-list codec, which gets the field rows,
 * the image areas and two hooks. The first hook recounts the members and the second refuses a
 * member outside the contact list, relying on that count.
 */
#include <array>

#include "image/entry_lists.h"
#include "image/list_codecs.h"
#include "model/codeplug_access.h"
#include "model/file_version_default.h"

namespace ModComm {

namespace {

using namespace ImageFields;
using G = GCall_List;

// The 64 member slots of 4 bytes take 256 bytes, so the name starts right behind them and has to
// move if the slot count changes.
constexpr uint32_t kNameOff = 256;

// Members are 0-based contact-list positions, FF FF FF FF for none.
const auto kFields = std::to_array<BasicField<G>>({
    List<&G::G_Count, &G::G_Call>(0, 4, 64, static_cast<int16_t>(kContacts - 1)),
    ImageText<&G::G_Name>(kNameOff, 16),
    Filler<G>(kNameOff + 16, 1),
});

// Looks only at the first G_Count slots, so values left behind the last member cannot fail the
// list.
void CheckMembers(G& g) {
  for (int k = 0; k < g.G_Count; ++k)
    if (g.G_Call[static_cast<std::size_t>(k)] >= static_cast<int32_t>(kContacts))
      throw CodecError("group list member is not a contact position");
}

const EntryLists::List<G> kList{
    .name = "Receive group list",
    .area = MemoryMap::kGroupLists,
    .useBits = MemoryMap::kGroupListInUseBits,
    .marks = &Mod_AutoTest::ProductionPartFlags[16],
    .field = "G_Call",
    .prepare = &Mod_FileVesionDefault::CheckGCallMemberCount,
    .check = &CheckMembers,
};

// The member slots and the name, from the first byte of list i.
const BasicField<G>& kMembers = kFields[0];
// Picked by position in kFields: reordering the rows there would make the failure text dump the
// wrong bytes.
const BasicField<G>& kName = kFields[1];
uint32_t MemberAddr(int i, int k) { return GCallRecAddr(i) + ElementAt(kMembers, k); }

// A list fails as read from its first member on.
std::string ErrorText(int i) { return GetGCallFromCommDataErrorText(i, 0); }

}  // namespace

uint32_t GCallRecAddr(int i) { return MemoryMap::kGroupLists.Entry(static_cast<uint32_t>(i)); }

CodecResult SetCommDataByGCall() { return EntryLists::Encode(kList, kFields, Codeplug::GCalls(Data), "SetCommDataByGCallError"); }

std::string GetGCallFromCommDataErrorText(int i, int k) {
  return "GetGCallFromCommData_Error:" + std::to_string(i) + "," + std::to_string(k) + "---\r\n" +
         AddrDump(MemberAddr(i, k), kMembers.a) + "\r\n" + AddrDump(GCallRecAddr(i) + kName.addr, 20);
}

CodecResult GetGCallFromCommData(CodecResult sofar) {
  return EntryLists::Decode(kList, kFields, Codeplug::GCalls(Data), std::move(sofar), &ErrorText);
}

}  // namespace ModComm
