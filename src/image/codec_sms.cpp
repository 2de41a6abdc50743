#include "image/list_codecs.h"

#include <array>
#include <bitset>

#include "image/image_fields.h"
#include "model/codeplug_access.h"

namespace ModComm {

std::array<SMSData, kPreSMSCount> TempPreSMSs{};

namespace {

using namespace ImageFields;
using M = SMSData;

constexpr int kPartPreSMS = 12;
constexpr uint8_t kTextWidth = 200;
using MemoryMap::kMessageHeads;
using MemoryMap::kMessageInUse;

uint32_t HeadAddr(int b) { return kMessageHeads.Entry(static_cast<uint32_t>(b)); }
uint32_t InUseAddr(int b) { return kMessageInUse.Entry(static_cast<uint32_t>(b)); }

// The position of a message of PreSMSs: its header chains it by position.
int Position(const M& m) { return static_cast<int>(&m - Codeplug::PreSMSs(Data).data()); }
int64_t PutNext(const M& m) { return NextUsedPreSMS(Position(m)); }
int64_t PutSelf(const M& m) { return Position(m); }
int64_t PutCode(const M& m) { return DigitsWord(m.Code); }
void TakeCode(M& m, uint32_t stored) { m.Code = DigitsOfWord(stored); }

// The header: the next message in use (0xFF none), its own position (= its text slot), the
// attribute and the code's eight BCD digits. The values that can be refused come first, so
// that nothing of a refused message is written.
const auto kHeadFields = std::to_array<BasicField<M>>({
    Byte<&M::Attr>(7),
    CodedAt<&M::Code>(12, Form::Le32, &PutCode, &TakeCode),
    Filler<M>(0, 2),
    Coded<M>(2, Form::Byte, &PutNext, &Take<&M::NextIndex>),
    Coded<M>(3, Form::Byte, &PutSelf, &Take<&M::NoteAdd>),
    Filler<M>(4, 3),
    Filler<M>(8, 4),
});
const auto kTextFields = std::to_array<BasicField<M>>({
    ImageText<&M::Context>(0, kTextWidth),
    Filler<M>(kTextWidth, 1),
});

}  // namespace

uint32_t PreSMSTextSlotAddr(int slot) {
  return MemoryMap::kMessageTexts.Entry(static_cast<uint32_t>(slot));
}

uint8_t NextUsedPreSMS(int32_t index) {
  for (int32_t b = index < -1 ? 0 : index + 1; b < kPreSMSCount; ++b)
    if (Codeplug::PreSMSs(Data)[static_cast<std::size_t>(b)].Valid > 0) return static_cast<uint8_t>(b);
  return 255;
}

bool CopyLinkedPreSMS(int32_t& slot, int32_t& index) {
  if (index < 0 || index >= kPreSMSCount || slot < 0 || slot >= kPreSMSCount) return false;
  const SMSData& src = TempPreSMSs[static_cast<std::size_t>(index)];
  if (src.Valid <= 0) return false;
  SMSData& dst = Codeplug::PreSMSs(Data)[static_cast<std::size_t>(slot)];
  dst.Valid = 1;
  dst.Attr = src.Attr;
  dst.Code = src.Code;
  dst.Context = src.Context;
  ++slot;
  index = src.NextIndex;
  return index < kPreSMSCount;
}

CodecResult SetCommDataByPreSMS() {
  return EncodeTrapped("SetCommDataByPreSMSError", [&] {
    ByteWriter& img = Image();
    const bool marks = PartMarks(kPartPreSMS);
    img.u8(kPreSMSFirstAddr, NextUsedPreSMS(-1));
    for (int b = 0; b < kPreSMSCount; ++b) {
      const SMSData& m = Codeplug::PreSMSs(Data)[static_cast<std::size_t>(b)];
      if (m.Valid <= 0) {
        img.u8(InUseAddr(b), 0xFF);
        continue;
      }
      EncodePlace at("Message", b + 1, m);
      const uint32_t h = HeadAddr(b);
      ImageFields::Encode(kHeadFields, m, h);
      const uint32_t t = PreSMSTextSlotAddr(b);
      ImageFields::Encode(kTextFields, m, t);
      img.u8(InUseAddr(b), 0x00);
      MarkEntry(marks, kMessageHeads, static_cast<uint32_t>(b));
      Mark(marks, t, kTextWidth + 1);
    }
    // The in-use flags travel in whole blocks of 128 bytes.
    Mark(marks, kMessageInUse.address, 128);
    Mark(marks, MemoryMap::kMessageFirst);
  });
}

std::string GetPreSMSFromCommDataErrorText(int i) {
  return "GetPreSMSFromCommData_Error:" + std::to_string(i) + "---\r\n" + AddrDump(HeadAddr(i), kMessageHeads.entrySize);
}

CodecResult GetPreSMSFromCommData(CodecResult sofar) {
  return DecodeEntriesTrapped(std::move(sofar), &GetPreSMSFromCommDataErrorText, [&](int& i) {
    const ByteView img = Image().view();
    const uint8_t head = img.u8(kPreSMSFirstAddr);
    for (i = 0; i < kPreSMSCount; ++i) {
      SMSData& t = TempPreSMSs[static_cast<std::size_t>(i)];
      t.Valid = img.u8(InUseAddr(i)) == 0x00 ? 1 : 0;
      if (t.Valid != 1) continue;
      ImageFields::Decode(kHeadFields, t, HeadAddr(i));
      ImageFields::Decode(kTextFields, t, PreSMSTextSlotAddr(t.NoteAdd));
    }
    for (SMSData& m : Codeplug::PreSMSs(Data)) m.Valid = 0;
    // Follow the chain; each message is taken once, so a chain that loops ends where it
    // comes back instead of filling the list with copies.
    std::bitset<kPreSMSCount> taken;
    int32_t dst = 0;
    int32_t cur = head;
    while (cur >= 0 && cur < kPreSMSCount && !taken[static_cast<std::size_t>(cur)]) {
      taken.set(static_cast<std::size_t>(cur));
      if (!CopyLinkedPreSMS(dst, cur)) break;
    }
  });
}

}  // namespace ModComm
