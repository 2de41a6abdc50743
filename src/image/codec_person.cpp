#include <array>
#include <string>

#include "file/data_image.h"
#include "image/codec_layout.h"
#include "image/entry_lists.h"
#include "image/list_codecs.h"
#include "model/codeplug.h"

namespace ModComm {

namespace {

using namespace ImageFields;
using P = SelfCodeData;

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

const EntryLists::List<P> kList{
    .name = "Radio ID",
    .area = MemoryMap::kPersons,
    .useBits = MemoryMap::kPersonInUseBits,
    .marks = &Mod_AutoTest::ProductionPartFlags[1],
    .check = [](P& p) { RecordCodec::CleanInPlace(p.Name); },
};

}  // namespace

CodecResult SetCommDataByPerson() {
  return EntryLists::Encode(kList, kFields, Data.Persons, "SetCommDataByPersonError");
}

std::string PersonDecodeErrorText(int slot) {
  return "GetPersonFromCommData_Error:" + std::to_string(slot) + "---" +
         AddrDump(PersonAddress(static_cast<uint32_t>(slot)), MemoryMap::kPersons.entrySize);
}

CodecResult GetPersonFromCommData(CodecResult sofar) {
  return EntryLists::Decode(kList, kFields, Data.Persons, std::move(sofar), &PersonDecodeErrorText);
}

}  // namespace ModComm
