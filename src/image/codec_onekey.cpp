#include "image/codec_onekey.h"

#include "image/codec_common.h"
#include "image/comm.h"
#include "image/comm_text.h"
#include "model/codeplug.h"
#include "model/conversions.h"

namespace ModComm {

namespace {

using namespace Codec;

constexpr int kPartOneKey = 15;
constexpr int kQuickCalls = 4;
constexpr int kStatus = 32;
constexpr int kKeys = 24;
constexpr int kRefSize = 255;        // byte references: 1..255 stored as 0..254
constexpr int32_t kContactCount = 10000;
constexpr int kStatusWidth = 31;     // written text; +31 is always 0
constexpr int kStatusReadWidth = 32;
constexpr uint32_t kMarkedSize = MemoryMap::kOneKeys.End() - MemoryMap::kQuickCalls.address;   // quick calls .. last key

// One-touch key, offsets from its address.
constexpr uint32_t kKeyKind = 0;
constexpr uint32_t kKeyMenuType = 1;
constexpr uint32_t kKeyCallAttr = 2;
constexpr uint32_t kKeyCallKind = 3;
constexpr uint32_t kKeyCallList = 4;    // 4 bytes
constexpr uint32_t kKeyContent = 8;

// Highest stored (0-based) values that the decoder accepts.
constexpr int kHighestCallAttr = 1;
constexpr int kHighestCallKind = 5;
constexpr int32_t kHighestContact = 9999;
constexpr int kHighestPreSMS = 99;
constexpr int kHighestStatus = 31;
constexpr int kCallKindPreSMS = 4;
constexpr int kCallKindStatus = 6;

// Highest 0-based quick call number of each signalling kind (1 DTMF, 2 2-tone, 3 5-tone).
int QuickCallHighest(int kind) {
  switch (kind) {
    case 1: return 15;
    case 2: return 23;
    case 3: return 99;
    default: return -1;
  }
}

// The key's Content_ID as written: kept only when it names a message (CallKind 4) or a
// status message (CallKind 6) that is in use.
int CheckedContentId(const OneKeys& key, const DataHeadRecord& head) {
  int c = key.Content_ID - 1;
  if (c >= 0 && key.CallKind == kCallKindPreSMS) {
    if (c >= static_cast<int>(Data.PreSMSs.size()) || Data.PreSMSs[static_cast<std::size_t>(c)].Valid < 1) c = -1;
  } else if (c >= 0 && key.CallKind == kCallKindStatus) {
    if (c >= kStatus || head.StatusInfoList[static_cast<std::size_t>(c)].Valid < 1) c = -1;
  }
  return c + 1;
}

}  // namespace

uint32_t QuickCallAddr(int i) { return MemoryMap::kQuickCalls.Entry(static_cast<uint32_t>(i)); }
uint32_t StatusTextAddr(int j) { return MemoryMap::kStatusTexts.Entry(static_cast<uint32_t>(j)); }
uint32_t OneKeyAddr(int k) { return MemoryMap::kOneKeys.Entry(static_cast<uint32_t>(k)); }

void SetCommDataByOneKey() {
  try {
    ByteWriter& img = Image();
    const DataHeadRecord& head = Data.DataHead;
    for (int i = 0; i < kQuickCalls; ++i) {
      const QiuckCall& q = head.QuickCallList[static_cast<std::size_t>(i)];
      EncodePlace at("Quick call", i + 1, q, "Kind");
      PutByte(QuickCallAddr(i), q.Kind);
      img.u8(QuickCallAddr(i) + 1, ModPubFun::IndexToDataByte(q.Call_ID, kRefSize));
    }
    for (int j = 0; j < kStatus; ++j) {
      const StatusInformation& s = head.StatusInfoList[static_cast<std::size_t>(j)];
      EncodePlace at("Status message", j + 1, s, "Content");
      OrBit(kStatusUseBits, j, s.Valid > 0);
      const std::u16string_view text = s.Valid > 0 ? Clean(s.Content) : std::u16string_view();
      ModShowFreFun::SetCommDataByStr(StatusTextAddr(j), text, kStatusWidth);
      img.u8(StatusTextAddr(j) + kStatusWidth, 0);
    }
    for (int k = 0; k < kKeys; ++k) {
      const OneKeys& key = head.OneKeyList[static_cast<std::size_t>(k)];
      const uint32_t a = OneKeyAddr(k);
      EncodePlace at("One-touch key", k + 1, key, "Kind");
      PutByte(a + kKeyKind, key.Kind);
      at.SetField("MenuType");
      PutByte(a + kKeyMenuType, key.MenuType);
      at.SetField(nullptr);
      img.u8(a + kKeyCallAttr, ModPubFun::IndexToDataByte(key.CallAttr, kRefSize));
      img.u8(a + kKeyCallKind, ModPubFun::IndexToDataByte(key.CallKind, kRefSize));
      ModPubFun::SetCommDataByIndex32(a + kKeyCallList, key.CallList, kContactCount);
      img.u8(a + kKeyContent, ModPubFun::IndexToDataByte(CheckedContentId(key, head), kRefSize));
    }
    const bool marks = PartMarks(kPartOneKey);
    Mark(marks, kQuickCallAddr, kMarkedSize);
    Mark(marks, kStatusUseBits, 4);
  } catch (const std::exception& e) {
    FailEncode("SetCommDataByOneKeyError", e);
  }
}

std::string GetOneKeyFromCommDataErrorText(int n) {
  return "GetOneKeyFromCommData_Error:" + std::to_string(n) + "---\r\n" + AddrDump(QuickCallAddr(n), 2) + "\r\n" +
         AddrDump(StatusTextAddr(n), 32) + "\r\n" + AddrDump(OneKeyAddr(n), 48);
}

void GetOneKeyFromCommData() {
  if (CommDecodeOK == 0) return;
  int n = 0;
  try {
    const ByteView img = Image().view();
    DataHeadRecord& live = Data.DataHead;
    auto quick = live.QuickCallList;
    auto status = live.StatusInfoList;
    auto keys = live.OneKeyList;
    for (n = 0; n < kQuickCalls; ++n) {
      QiuckCall& q = quick[static_cast<std::size_t>(n)];
      q.Kind = img.u8(QuickCallAddr(n));
      const int highest = QuickCallHighest(q.Kind);
      q.Call_ID = static_cast<int16_t>(highest < 0 ? 0 : ModPubFun::DataByteToIndex(img.u8(QuickCallAddr(n) + 1), highest));
    }
    for (n = 0; n < kStatus; ++n) {
      StatusInformation& s = status[static_cast<std::size_t>(n)];
      s.Valid = BitOf(kStatusUseBits, n) ? 1 : 0;
      if (s.Valid == 0) {
        s.Content.Set(std::u16string_view());
        continue;
      }
      const std::string text = ModShowFreFun::GetStrFromCommData(StatusTextAddr(n), kStatusReadWidth);
      if (!ModShowFreFun::RTrimNulView(std::string_view(text)).empty()) s.Content.Set(std::string_view(text));
      else s.Valid = 0;
    }
    for (n = 0; n < kKeys; ++n) {
      OneKeys& key = keys[static_cast<std::size_t>(n)];
      const uint32_t a = OneKeyAddr(n);
      key.Kind = img.u8(a + kKeyKind);
      key.MenuType = img.u8(a + kKeyMenuType);
      key.CallAttr = static_cast<int16_t>(ModPubFun::DataByteToIndex(img.u8(a + kKeyCallAttr), kHighestCallAttr));
      key.CallKind = static_cast<int16_t>(ModPubFun::DataByteToIndex(img.u8(a + kKeyCallKind), kHighestCallKind));
      const int32_t list = (img.u8(a + kKeyCallList + 3) & 0x80) ? -1 : static_cast<int32_t>(img.u32le(a + kKeyCallList));
      key.CallList = ModPubFun::DataLongToIndex(list, kHighestContact);
      if (key.CallKind == kCallKindPreSMS)
        key.Content_ID = static_cast<int16_t>(ModPubFun::DataByteToIndex(img.u8(a + kKeyContent), kHighestPreSMS));
      else if (key.CallKind == kCallKindStatus)
        key.Content_ID = static_cast<int16_t>(ModPubFun::DataByteToIndex(img.u8(a + kKeyContent), kHighestStatus));
    }
    live.QuickCallList = quick;
    live.StatusInfoList = status;
    live.OneKeyList = keys;
  } catch (const std::exception&) {
    FailDecode(GetOneKeyFromCommDataErrorText(n));
  }
}

}  // namespace ModComm
