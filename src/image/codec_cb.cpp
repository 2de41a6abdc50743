#include "image/list_codecs.h"

#include <array>
#include <string>
#include <utility>

#include "image/codec_layout.h"
#include "image/image_fields.h"
#include "model/codeplug_access.h"
#include "platform/utf.h"

namespace ModComm {

namespace {

using namespace RecordCodec;
using namespace ImageFields;
using U = CommunicationUnit;

constexpr int kCBPart = 10;
constexpr uint8_t kDigitBytes = 7;
constexpr int kMaxDigits = 2 * kDigitBytes;

// The call ID as packed digits, its digit count and the name. The count comes first: a
// count that does not fit is refused before anything of the entry is written.
const auto kFields = std::to_array<BasicField<U>>({
    Byte<&U::Num>(7),
    DigitText<&U::CallID>(0, kDigitBytes),
    Text<&U::CBName>(8, 16, 16),
});

// Used entries move up over the gaps, keeping their order (record IDs stay as they are).
void Compact() {
  auto& cbs = Codeplug::CBs(Data);
  std::size_t next = 0;  // the first slot after the gap where a used entry may still be
  for (std::size_t a = 0; a < cbs.size(); ++a) {
    if (cbs[a].Valid > 0) continue;
    if (next <= a) next = a + 1;
    while (next < cbs.size() && cbs[next].Valid <= 0) ++next;
    if (next >= cbs.size()) break;
    std::swap(cbs[a], cbs[next]);
  }
}

// The failed entry as the address book shows it: its number, call ID and name.
std::string Entry(uint32_t j) {
  std::string text = "Address book entry " + std::to_string(j + 1);
  if (j < kAddressBook) {
    const CommunicationUnit& cb = Codeplug::CBs(Data)[j];
    text += ": " + Utf::ToU8(Clean(cb.CallID)) + " " + Utf::ToU8(Clean(cb.CBName));
  }
  return text;
}

// The call ID as it is stored: its first Num characters, and a 0 digit after them when Num
// is odd.
U Stored(const U& cb) {
  U out = cb;
  const std::u16string_view id = Clean(cb.CallID);
  const std::size_t count = std::min<std::size_t>(id.size(), static_cast<std::size_t>(std::max<int>(cb.Num, 0)));
  std::u16string digits(id.substr(0, count));
  if (count > 0 && cb.Num % 2 == 1) digits += u'0';
  out.CallID.Set(std::u16string_view(digits));
  return out;
}

// The rule the file keeps for a call ID as well (its first Num characters decimal), asked
// before any digit is written.
void CheckCallId(const CommunicationUnit& cb) {
  if (!ModShowFreFun::DecimalDigits(cb.CallID.raw(), cb.Num)) throw EncodeFailure("SetCommDataByCBError_CallID");
}

}  // namespace

CodecResult SetCommDataByCB() {
  uint32_t j = 0;
  try {
    Compact();
    ByteWriter& img = Image();
    const bool mark = PartMarks(kCBPart);
    for (; j < kAddressBook; ++j) {
      CommunicationUnit& cb = Codeplug::CBs(Data)[j];
      if (cb.Valid <= 0) {
        img.u8(MemoryMap::kAddressBookNumbers.Entry(j), 0xFF);
        img.u8(MemoryMap::kAddressBookInUse.Entry(j), 0xFF);
        continue;
      }
      img.u8(MemoryMap::kAddressBookNumbers.Entry(j), j);
      img.u8(MemoryMap::kAddressBookInUse.Entry(j), 0);
      const uint32_t e = MemoryMap::kAddressBook.Entry(j);
      // The entry is named by its number and name (below); the place names the field.
      EncodePlace at(nullptr, -1, nullptr, nullptr, "Num");
      ToByte(cb.Num);
      CleanInPlace(cb.CallID);
      CheckCallId(cb);
      CleanInPlace(cb.CBName);
      const U stored = Stored(cb);
      EncodePlace rows(nullptr, -1, stored);
      ImageFields::Encode(kFields, stored, e);
      Mark(mark, e, MemoryMap::kAddressBook.entrySize);
    }
    Mark(mark, MemoryMap::kAddressBookNumbers.address, MemoryMap::kAddressBookNumbers.size);
    Mark(mark, MemoryMap::kAddressBookInUse.address, MemoryMap::kAddressBookInUse.size);
  } catch (const EncodeFailure& f) {
    return EncodeFailed(f.what(), Entry(j));
  } catch (const std::exception& e) {
    return EncodeFailed("SetCommDataByCBError", Entry(j) + ": " + RefusalLine(e));
  }
  return {};
}

std::string CBDecodeErrorText(int slot, uint32_t entry) {
  return "GetCBFromCommData_Error:" + std::to_string(slot) + "---" + AddrDump(entry, MemoryMap::kAddressBook.entrySize);
}

CodecResult GetCBFromCommData(CodecResult sofar) {
  int slot = 0;
  uint32_t e = 0;
  return DecodeTrapped(
      std::move(sofar),
      [&] {
        const ByteView v = Image().view();
        for (; slot < static_cast<int>(kAddressBook); ++slot) {
          const uint32_t j = static_cast<uint32_t>(slot);
          CommunicationUnit& live = Codeplug::CBs(Data)[j];
          if (v.u8(MemoryMap::kAddressBookInUse.Entry(j)) != 0) {
            live.Valid = 0;
            continue;
          }
          CommunicationUnit cb = live;
          cb.Valid = 1;
          // Any entry number selects one of 256 entries, all inside the image.
          e = MemoryMap::kAddressBook.Entry(v.u8(MemoryMap::kAddressBookNumbers.Entry(j)));
          ImageFields::Decode(kFields, cb, e);
          // The digits the count names.
          const std::size_t keep = std::min<std::size_t>(static_cast<std::size_t>(cb.Num), kMaxDigits);
          const std::u16string digits(cb.CallID.raw());
          cb.CallID.Set(std::u16string_view(digits).substr(0, keep));
          live = cb;
        }
      },
      [&] { return CBDecodeErrorText(slot, e); });
}

}  // namespace ModComm
