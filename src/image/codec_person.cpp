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
  return DigitsWord(p.Code);
}
void SetCode(P& p, uint32_t stored) { p.Code = DigitsOfWord(stored); }

const auto kFields = std::to_array<BasicField<P>>({
    Coded<P>(0, Form::Le32, &GetCode, &SetCode),
    Byte<&P::CC>(4),
    Text<&P::Name>(5, 26, 27),
    Filler<P>(31, 1),
});

}  // namespace

CodecResult SetCommDataByPerson() {
  uint32_t i = 0;
  return EncodeTrapped("SetCommDataByPersonError", [&] {
    const bool mark = PartMarks(kPersonPart);
    for (; i < kPersonSlots; ++i) {
      SelfCodeData& p = Data.Persons[i];
      OrBit(kPersonBitmap, i, p.Valid > 0);
      if (p.Valid <= 0) continue;
      const uint32_t e = PersonAddress(i);
      EncodePlace at("Radio ID", static_cast<long>(i + 1), p);
      CleanInPlace(p.Name);
      ImageFields::Encode(kFields, p, e);
      Mark(mark, e, kPersonEntrySize);
    }
    Mark(mark, kPersonBitmap, 32);
  });
}

std::string PersonDecodeErrorText(int slot) {
  return "GetPersonFromCommData_Error:" + std::to_string(slot) + "---" +
         AddrDump(PersonAddress(static_cast<uint32_t>(slot)), kPersonEntrySize);
}

CodecResult GetPersonFromCommData(CodecResult sofar) {
  if (!sofar.ok()) return sofar;
  int slot = 0;
  try {
    for (; slot < static_cast<int>(kPersonSlots); ++slot) {
      const uint32_t i = static_cast<uint32_t>(slot);
      SelfCodeData p = Data.Persons[i];
      p.Valid = BitOf(kPersonBitmap, i) ? 1 : 0;
      if (p.Valid) {
        const uint32_t e = PersonAddress(i);
        ImageFields::Decode(kFields, p, e);
      }
      Data.Persons[i] = p;
    }
  } catch (const std::exception&) {
    return DecodeFailed(PersonDecodeErrorText(slot));
  }
  return {};
}

}  // namespace ModComm
