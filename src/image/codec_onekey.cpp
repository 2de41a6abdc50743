#include "image/list_codecs.h"

#include <array>

#include "image/image_fields.h"
#include "image/memory_map.h"
#include "model/codeplug_access.h"
#include "model/records/data_head.h"

namespace ModComm {

namespace {

using namespace ImageFields;
using Q = QiuckCall;
using S = StatusInformation;
using K = OneKeys;

constexpr int kPartOneKey = 15;
constexpr int kQuickCalls = 4;
constexpr int kStatus = 32;
constexpr int kKeys = 24;
constexpr int kRefSize = 255;        // byte references: 1..255 stored as 0..254
constexpr uint32_t kQuickCallAddr = MemoryMap::kQuickCalls.address;
constexpr uint32_t kStatusUseBits = MemoryMap::kStatusInUseBits.address;
constexpr uint32_t kMarkedSize = MemoryMap::kOneKeys.End() - MemoryMap::kQuickCalls.address;   // quick calls .. last key

// Highest stored (0-based) values that the decoder accepts.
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
    if (c >= static_cast<int>(Codeplug::PreSMSs(Data).size()) || Codeplug::PreSMSs(Data)[static_cast<std::size_t>(c)].Valid < 1) c = -1;
  } else if (c >= 0 && key.CallKind == kCallKindStatus) {
    if (c >= kStatus || head.StatusInfoList[static_cast<std::size_t>(c)].Valid < 1) c = -1;
  }
  return c + 1;
}

int64_t PutCallId(const Q& q) { return ModPubFun::IndexToDataByte(q.Call_ID, kRefSize); }
// The code numbers of the quick call's signalling kind (read before it).
void TakeCallId(Q& q, uint32_t stored) {
  const int highest = QuickCallHighest(q.Kind);
  q.Call_ID = static_cast<int16_t>(highest < 0 ? 0 : ModPubFun::DataByteToIndex(static_cast<uint8_t>(stored), highest));
}

// A contact reference, 0-based with bit 31 clear, FF FF FF FF for none.
int64_t PutCallList(const K& k) {
  return k.CallList <= 0 || k.CallList > static_cast<int32_t>(kContacts) ? int64_t{0xFFFFFFFF} : (k.CallList - 1) & 0x7FFFFFFF;
}
void TakeCallList(K& k, uint32_t stored) {
  const int32_t list = (stored & 0x80000000u) ? -1 : static_cast<int32_t>(stored);
  k.CallList = ModPubFun::DataLongToIndex(list, kHighestContact);
}

int64_t PutContent(const K& k) { return ModPubFun::IndexToDataByte(CheckedContentId(k, Codeplug::DataHead(Data)), kRefSize); }
// A message or status reference, by the key's call kind (read before it); the other kinds
// leave the field as it was.
void TakeContent(K& k, uint32_t stored) {
  const auto b = static_cast<uint8_t>(stored);
  if (k.CallKind == kCallKindPreSMS) k.Content_ID = static_cast<int16_t>(ModPubFun::DataByteToIndex(b, kHighestPreSMS));
  else if (k.CallKind == kCallKindStatus) k.Content_ID = static_cast<int16_t>(ModPubFun::DataByteToIndex(b, kHighestStatus));
}

const auto kQuickCallFields = std::to_array<BasicField<Q>>({
    Byte<&Q::Kind>(0),
    CodedAt<&Q::Call_ID>(1, Form::Byte, &PutCallId, &TakeCallId),
});

// The text is written in 31 bytes and a 0x00, and read from all 32.
const auto kStatusFields = std::to_array<BasicField<S>>({
    ImageText<&S::Content>(0, 31, 32),
    Filler<S>(31, 1),
});

const auto kKeyFields = std::to_array<BasicField<K>>({
    Byte<&K::Kind>(0),
    Byte<&K::MenuType>(1),
    Ref<&K::CallAttr>(2, kRefSize, 1),
    Ref<&K::CallKind>(3, kRefSize, 5),
    CodedAt<&K::CallList>(4, Form::Le32, &PutCallList, &TakeCallList),
    CodedAt<&K::Content_ID>(8, Form::Byte, &PutContent, &TakeContent),
});

uint32_t QuickCallAddr(int i) { return MemoryMap::kQuickCalls.Entry(static_cast<uint32_t>(i)); }
uint32_t StatusTextAddr(int j) { return MemoryMap::kStatusTexts.Entry(static_cast<uint32_t>(j)); }
uint32_t OneKeyAddr(int k) { return MemoryMap::kOneKeys.Entry(static_cast<uint32_t>(k)); }

// What a status message not in use stores: no text.
const S kNoStatus = [] {
  S s{};
  s.Content.Set(std::u16string_view());
  return s;
}();

}  // namespace

CodecResult SetCommDataByOneKey() {
  return EncodeTrapped("SetCommDataByOneKeyError", [&] {
    const DataHeadRecord& head = Codeplug::DataHead(Data);
    for (int i = 0; i < kQuickCalls; ++i) {
      const QiuckCall& q = head.QuickCallList[static_cast<std::size_t>(i)];
      EncodePlace at("Quick call", i + 1, q);
      ImageFields::Encode(kQuickCallFields, q, QuickCallAddr(i));
    }
    for (int j = 0; j < kStatus; ++j) {
      const StatusInformation& s = head.StatusInfoList[static_cast<std::size_t>(j)];
      EncodePlace at("Status message", j + 1, s, "Content");
      OrBit(kStatusUseBits, j, s.Valid > 0);
      ImageFields::Encode(kStatusFields, s.Valid > 0 ? s : kNoStatus, StatusTextAddr(j));
    }
    for (int k = 0; k < kKeys; ++k) {
      const OneKeys& key = head.OneKeyList[static_cast<std::size_t>(k)];
      EncodePlace at("One-touch key", k + 1, key);
      ImageFields::Encode(kKeyFields, key, OneKeyAddr(k));
    }
    const bool marks = PartMarks(kPartOneKey);
    Mark(marks, kQuickCallAddr, kMarkedSize);
    Mark(marks, kStatusUseBits, 4);
  });
}

std::string GetOneKeyFromCommDataErrorText(int n) {
  return "GetOneKeyFromCommData_Error:" + std::to_string(n) + "---\r\n" + AddrDump(QuickCallAddr(n), 2) + "\r\n" +
         AddrDump(StatusTextAddr(n), 32) + "\r\n" + AddrDump(OneKeyAddr(n), 48);
}

CodecResult GetOneKeyFromCommData(CodecResult sofar) {
  return DecodeEntriesTrapped(std::move(sofar), &GetOneKeyFromCommDataErrorText, [&](int& n) {
    DataHeadRecord& live = Codeplug::DataHead(Data);
    auto quick = live.QuickCallList;
    auto status = live.StatusInfoList;
    auto keys = live.OneKeyList;
    for (n = 0; n < kQuickCalls; ++n) ImageFields::Decode(kQuickCallFields, quick[static_cast<std::size_t>(n)], QuickCallAddr(n));
    for (n = 0; n < kStatus; ++n) {
      StatusInformation& s = status[static_cast<std::size_t>(n)];
      s.Valid = BitOf(kStatusUseBits, n) ? 1 : 0;
      if (s.Valid == 0) {
        s.Content.Set(std::u16string_view());
        continue;
      }
      // One in use with an empty text reads as not in use and keeps its text.
      StatusInformation read = s;
      ImageFields::Decode(kStatusFields, read, StatusTextAddr(n));
      if (!Clean(read.Content).empty()) s = read;
      else s.Valid = 0;
    }
    for (n = 0; n < kKeys; ++n) ImageFields::Decode(kKeyFields, keys[static_cast<std::size_t>(n)], OneKeyAddr(n));
    live.QuickCallList = quick;
    live.StatusInfoList = status;
    live.OneKeyList = keys;
  });
}

}  // namespace ModComm
