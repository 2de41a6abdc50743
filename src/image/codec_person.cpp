#include "image/codec_person.h"

#include <array>
#include <string>

#include "file/data_image.h"
#include "image/codec_layout.h"
#include "image/image_fields.h"
#include "model/codeplug.h"

namespace ModComm {

namespace {

using namespace RecordCodec;
using namespace ImageFields;
using P = SelfCodeData;

constexpr int kPersonPart = 1;
constexpr uint32_t kPersonSlots = kPersons;

// The ID as eight decimal digits, two per byte, most significant first. Its range is the
// file's (three bytes), which the editors keep to as well and a radio read is held to.
int64_t GetCode(const P& p) {
  static const Mod_FileVersionFun::ValueRange range = Mod_FileVersionFun::RangeOf(Mod_FileVersion::PersonCodeField());
  if (!range.Holds(p.Code))
    throw OutsideRange("Code: value " + std::to_string(p.Code) + " outside " + std::to_string(range.lo) + ".." +
                       std::to_string(range.hi));
  uint32_t v = static_cast<uint32_t>(p.Code);
  uint32_t bcd = 0;
  for (int k = 0; k < 8; ++k) {
    bcd |= (v % 10) << (4 * k);
    v /= 10;
  }
  // Most significant digits in the lowest address: the bytes in reverse order.
  return static_cast<int64_t>(__builtin_bswap32(bcd));
}
void SetCode(P& p, uint32_t stored) {
  const uint32_t bcd = __builtin_bswap32(stored);
  int32_t v = 0;
  for (int k = 7; k >= 0; --k) {
    const uint32_t digit = (bcd >> (4 * k)) & 0xF;
    if (digit > 9) throw CodecError("radio ID digit is not decimal");
    v = v * 10 + static_cast<int32_t>(digit);
  }
  p.Code = v;
}

const auto kFields = std::to_array<BasicField<P>>({
    Coded<P>(0, Form::Le32, &GetCode, &SetCode),
    Byte<&P::CC>(4),
});

}  // namespace

void SetCommDataByPerson() {
  uint32_t i = 0;
  try {
    const bool mark = PartMarks(kPersonPart);
    for (; i < kPersonSlots; ++i) {
      SelfCodeData& p = Data.Persons[i];
      OrBit(kPersonBitmap, i, p.Valid > 0);
      if (p.Valid <= 0) continue;
      const uint32_t e = PersonAddress(i);
      EncodePlace at("Radio ID", static_cast<long>(i + 1), p);
      ImageFields::Encode(kFields, p, e);
      CleanInPlace(p.Name);
      WriteText(e + 5, Clean(p.Name), 26);
      Image().u8(e + 31, 0);
      Mark(mark, e, kPersonEntrySize);
    }
    Mark(mark, kPersonBitmap, 32);
  } catch (const std::exception& e) {
    FailEncode("SetCommDataByPersonError", e);
  }
}

std::string PersonDecodeErrorText(int slot) {
  return "GetPersonFromCommData_Error:" + std::to_string(slot) + "---" +
         AddrDump(PersonAddress(static_cast<uint32_t>(slot)), kPersonEntrySize);
}

void GetPersonFromCommData() {
  if (!CommDecodeOK) return;
  int slot = 0;
  try {
    for (; slot < static_cast<int>(kPersonSlots); ++slot) {
      const uint32_t i = static_cast<uint32_t>(slot);
      SelfCodeData p = Data.Persons[i];
      p.Valid = BitOf(kPersonBitmap, i) ? 1 : 0;
      if (p.Valid) {
        const uint32_t e = PersonAddress(i);
        ImageFields::Decode(kFields, p, e);
        ReadText(p.Name, e + 5, 27, TextForm::WithEnd);
      }
      Data.Persons[i] = p;
    }
  } catch (const std::exception&) {
    FailDecode(PersonDecodeErrorText(slot));
  }
}

}  // namespace ModComm
