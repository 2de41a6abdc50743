#include <array>
#include <string>

#include "image/codec_layout.h"
#include "image/entry_lists.h"
#include "image/list_codecs.h"
#include "model/codeplug_access.h"
#include "model/stored_form.h"

namespace ModComm {

namespace {

using namespace ImageFields;
using P = SelfCodeData;

// The ID as eight decimal digits, two per byte, most significant first. Its range is the one
// of the radio ID's description (three bytes), which the file and the editors keep to as well
// and a radio read is held to.
int64_t GetCode(const P& p) {
  const StoredForm::Field& code = StoredForm::FieldOf<&P::Code>();
  if (!StoredForm::RangeOf(code).Holds(p.Code)) throw OutsideRange("Code: " + StoredForm::OutsideText(code, &p));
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
  return EntryLists::Encode(kList, kFields, Codeplug::Persons(Data), "SetCommDataByPersonError");
}

std::string PersonDecodeErrorText(int slot) {
  return "GetPersonFromCommData_Error:" + std::to_string(slot) + "---" +
         AddrDump(PersonAddress(static_cast<uint32_t>(slot)), MemoryMap::kPersons.entrySize);
}

CodecResult GetPersonFromCommData(CodecResult sofar) {
  return EntryLists::Decode(kList, kFields, Codeplug::Persons(Data), std::move(sofar), &PersonDecodeErrorText);
}

}  // namespace ModComm
