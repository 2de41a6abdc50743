#include "image/codec_cb.h"

#include <utility>
#include <string>

#include "file/data_image.h"
#include "image/codec_layout.h"
#include "model/codeplug.h"
#include "platform/utf.h"

namespace ModComm {

namespace {

using namespace RecordCodec;

constexpr int kCBPart = 10;
constexpr uint32_t kCBSlots = kAddressBook;
constexpr int kDigitBytes = 7;
constexpr int kMaxDigits = 2 * kDigitBytes;

// Used entries move up over the gaps, keeping their order (record IDs stay as they are).
void Compact() {
  auto& cbs = Data.CBs;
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
  if (j < kCBSlots) {
    const CommunicationUnit& cb = Data.CBs[j];
    text += ": " + Utf::ToU8(Clean(cb.CallID)) + " " + Utf::ToU8(Clean(cb.CBName));
  }
  return text;
}

int DigitValue(char16_t c) {
  if (!IsDecDigit(c)) throw EncodeFailure("SetCommDataByCBError_CallID");
  return DecDigit(c);
}

// Writes the first `num` characters of the number as packed digits at e, two per byte, the
// earlier in the high nibble, a 0 digit after an odd count.
void WriteDigits(uint32_t e, std::u16string_view number, int num) {
  const std::size_t count = std::min<std::size_t>(number.size(), static_cast<std::size_t>(num));
  if (count == 0) return;  // no digits: nothing to write
  const std::u16string_view digits = number.substr(0, count);
  for (char16_t c : digits) DigitValue(c);  // the whole number is checked before any byte
  const bool padded = num % 2 == 1;  // the 0 digit after an odd digit count
  const std::size_t length = count + (padded ? 1 : 0);
  ByteWriter& img = Image();
  for (std::size_t k = 0; k < static_cast<std::size_t>(kDigitBytes) && 2 * k < length; ++k) {
    const int high = 2 * k < count ? DigitValue(digits[2 * k]) : 0;
    const bool hasLow = 2 * k + 1 < length;
    const int low = 2 * k + 1 < count ? DigitValue(digits[2 * k + 1]) : 0;
    // A lone last digit (the pair cut by the end of the text) is stored as its own value.
    img.u8(e + static_cast<uint32_t>(k), static_cast<uint32_t>(hasLow ? high * 16 + low : high));
  }
}

// The rule the file's description keeps for a call ID (its first Num characters decimal), asked
// before any digit is written.
void CheckCallId(const CommunicationUnit& cb) {
  if (!Mod_FileVersion::CallIdTakenByRadio(cb)) throw EncodeFailure("SetCommDataByCBError_CallID");
}

}  // namespace

void SetCommDataByCB() {
  uint32_t j = 0;
  try {
    Compact();
    ByteWriter& img = Image();
    const bool mark = PartMarks(kCBPart);
    for (; j < kCBSlots; ++j) {
      CommunicationUnit& cb = Data.CBs[j];
      if (cb.Valid <= 0) {
        img.u8(kCBNumbers + j, 0xFF);
        img.u8(kCBFlags + j, 0xFF);
        continue;
      }
      img.u8(kCBNumbers + j, j);
      img.u8(kCBFlags + j, 0);
      const uint32_t e = CBAddress(j);
      // The entry is named by its number and name (below); the place names the field.
      EncodePlace at(nullptr, -1, nullptr, nullptr, "Num");
      const uint8_t num = ToByte(cb.Num);
      at.SetField("CallID");
      CleanInPlace(cb.CallID);
      CheckCallId(cb);
      WriteDigits(e, Clean(cb.CallID), cb.Num);
      img.u8(e + 7, num);
      CleanInPlace(cb.CBName);
      at.SetField("CBName");
      WriteText(e + 8, Clean(cb.CBName), 16);
      Mark(mark, e, kCBEntrySize);
    }
    Mark(mark, kCBNumbers, 128);
    Mark(mark, kCBFlags, 128);
  } catch (const EncodeFailure& f) {
    FailEncode(f.what(), Entry(j));
  } catch (const std::exception& e) {
    FailEncode("SetCommDataByCBError", Entry(j) + ": " + RefusalLine(e));
  }
}

std::string CBDecodeErrorText(int slot, uint32_t entry) {
  return "GetCBFromCommData_Error:" + std::to_string(slot) + "---" + AddrDump(entry, kCBEntrySize);
}

void GetCBFromCommData() {
  if (!CommDecodeOK) return;
  int slot = 0;
  uint32_t e = 0;
  try {
    const ByteView v = Image().view();
    for (; slot < static_cast<int>(kCBSlots); ++slot) {
      const uint32_t j = static_cast<uint32_t>(slot);
      CommunicationUnit& live = Data.CBs[j];
      if (v.u8(kCBFlags + j) != 0) {
        live.Valid = 0;
        continue;
      }
      CommunicationUnit cb = live;
      cb.Valid = 1;
      // Any entry number selects one of 256 entries, all inside the image.
      e = CBAddress(v.u8(kCBNumbers + j));
      char16_t digits[kMaxDigits];
      for (int k = 0; k < kDigitBytes; ++k) {
        const uint8_t b = v.u8(e + static_cast<uint32_t>(k));
        digits[2 * k] = HexChar(b >> 4);
        digits[2 * k + 1] = HexChar(b);
      }
      cb.Num = v.u8(e + 7);
      const std::size_t keep = std::min<std::size_t>(static_cast<std::size_t>(cb.Num), kMaxDigits);
      cb.CallID.Set(std::u16string_view(digits, keep));
      ReadText(cb.CBName, e + 8, 16, TextForm::WithEnd);
      live = cb;
    }
  } catch (const std::exception&) {
    FailDecode(CBDecodeErrorText(slot, e));
  }
}

}  // namespace ModComm
