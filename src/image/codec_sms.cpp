#include "image/codec_sms.h"

#include <bitset>

#include "image/codec_common.h"
#include "image/comm.h"
#include "image/comm_text.h"
#include "model/codeplug.h"
#include "model/conversions.h"

namespace ModComm {

std::array<SMSData, kPreSMSCount> TempPreSMSs{};

namespace {

using namespace Codec;

constexpr int kPartPreSMS = 12;
constexpr uint32_t kHeadSize = 16;
constexpr int kTextWidth = 200;

// Message header, offsets from its address.
constexpr uint32_t kHeadNext = 2;   // next message in use, 0xFF none
constexpr uint32_t kHeadSelf = 3;   // own index = text slot
constexpr uint32_t kHeadAttr = 7;
constexpr uint32_t kHeadCode = 12;  // eight BCD digits

uint32_t HeadAddr(int b) { return kPreSMSHeadAddr + kHeadSize * static_cast<uint32_t>(b); }

}  // namespace

uint32_t PreSMSTextSlotAddr(int slot) {
  return MemoryMap::kMessageTexts.Entry(static_cast<uint32_t>(slot));
}

uint8_t NextUsedPreSMS(int32_t index) {
  for (int32_t b = index < -1 ? 0 : index + 1; b < kPreSMSCount; ++b)
    if (Data.PreSMSs[static_cast<std::size_t>(b)].Valid > 0) return static_cast<uint8_t>(b);
  return 255;
}

bool CopyLinkedPreSMS(int32_t& slot, int32_t& index) {
  if (index < 0 || index >= kPreSMSCount || slot < 0 || slot >= kPreSMSCount) return false;
  const SMSData& src = TempPreSMSs[static_cast<std::size_t>(index)];
  if (src.Valid <= 0) return false;
  SMSData& dst = Data.PreSMSs[static_cast<std::size_t>(slot)];
  dst.Valid = 1;
  dst.Attr = src.Attr;
  dst.Code = src.Code;
  dst.Context = src.Context;
  ++slot;
  index = src.NextIndex;
  return index < kPreSMSCount;
}

void SetCommDataByPreSMS() {
  try {
    ByteWriter& img = Image();
    const bool marks = PartMarks(kPartPreSMS);
    img.u8(kPreSMSFirstAddr, NextUsedPreSMS(-1));
    for (int b = 0; b < kPreSMSCount; ++b) {
      const SMSData& m = Data.PreSMSs[static_cast<std::size_t>(b)];
      if (m.Valid <= 0) {
        img.u8(kPreSMSUseAddr + static_cast<uint32_t>(b), 0xFF);
        continue;
      }
      EncodePlace at("Message", b + 1, m, "Attr");
      const uint8_t attr = ToByte(m.Attr);
      at.SetField("Code");
      const std::string code = EightDigits(m.Code);
      at.SetField("Context");
      img.u8(kPreSMSUseAddr + static_cast<uint32_t>(b), 0x00);
      const uint32_t h = HeadAddr(b);
      img.fill(h, kHeadSize, 0);
      img.u8(h + kHeadNext, NextUsedPreSMS(b));
      img.u8(h + kHeadSelf, static_cast<uint32_t>(b));
      img.u8(h + kHeadAttr, attr);
      ModShowFreFun::SetBcdBytes(img.sub(h + kHeadCode, 4), code);
      const uint32_t t = PreSMSTextSlotAddr(b);
      ModShowFreFun::SetCommDataByStr(t, Clean(m.Context), kTextWidth);
      img.u8(t + kTextWidth, 0);
      Mark(marks, h, kHeadSize);
      Mark(marks, t, kTextWidth + 1);
    }
    Mark(marks, kPreSMSUseAddr, 128);
    Mark(marks, kPreSMSFirstAddr, 1);
  } catch (const std::exception& e) {
    FailEncode("SetCommDataByPreSMSError", e);
  }
}

std::string GetPreSMSFromCommDataErrorText(int i) {
  return "GetPreSMSFromCommData_Error:" + std::to_string(i) + "---\r\n" + AddrDump(HeadAddr(i), kHeadSize);
}

void GetPreSMSFromCommData() {
  if (CommDecodeOK == 0) return;
  int i = 0;
  try {
    const ByteView img = Image().view();
    const uint8_t head = img.u8(kPreSMSFirstAddr);
    for (i = 0; i < kPreSMSCount; ++i) {
      SMSData& t = TempPreSMSs[static_cast<std::size_t>(i)];
      t.Valid = img.u8(kPreSMSUseAddr + static_cast<uint32_t>(i)) == 0x00 ? 1 : 0;
      if (t.Valid != 1) continue;
      const uint32_t h = HeadAddr(i);
      t.NextIndex = img.u8(h + kHeadNext);
      t.NoteAdd = img.u8(h + kHeadSelf);
      t.Attr = img.u8(h + kHeadAttr);
      t.Code = DecimalValue(ModShowFreFun::GetBcdText(img.sub(h + kHeadCode, 4)));
      t.Context.Set(ModShowFreFun::GetStrFromCommData(PreSMSTextSlotAddr(t.NoteAdd), kTextWidth));
    }
    for (SMSData& m : Data.PreSMSs) m.Valid = 0;
    // Follow the chain; each message is taken once, so a chain that loops ends where it
    // comes back instead of filling the list with copies.
    std::bitset<kPreSMSCount> taken;
    int32_t dst = 0;
    int32_t cur = head;
    while (cur >= 0 && cur < kPreSMSCount && !taken[static_cast<std::size_t>(cur)]) {
      taken.set(static_cast<std::size_t>(cur));
      if (!CopyLinkedPreSMS(dst, cur)) break;
    }
  } catch (const std::exception&) {
    FailDecode(GetPreSMSFromCommDataErrorText(i));
  }
}

}  // namespace ModComm
