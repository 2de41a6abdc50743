#include "image/list_codecs.h"

#include <array>

#include "image/image_fields.h"
#include "model/codeplug_access.h"

namespace ModComm {

namespace {

using namespace ImageFields;
using E = EMG_Code;

constexpr int kEmgCodePart = 17;

// The low 16 bits of a code, big-endian.
template <int32_t E::*M>
int64_t Low16(const E& c) {
  if (c.*M < 0) throw CodecError("negative encryption code");
  return c.*M & 0xFFFF;
}

// The number and the value of a code lie in two areas of their own: the number is its entry,
// the value lies within its entry. A refusal names the code, not which of its halves.
const auto kNumber = std::to_array<BasicField<E>>({Coded<E>(0, Form::Be16, &Low16<&E::Code_N>, &Take<&E::Code_N>)});
const auto kValue = std::to_array<BasicField<E>>({Coded<E>(16, Form::Be16, &Low16<&E::Code_E>, &Take<&E::Code_E>)});

}  // namespace

uint32_t EmgCodeValueAddress(uint32_t i) { return MemoryMap::kEmgCodes.Entry(i) + kValue[0].addr; }

CodecResult SetCommDataByEMG_Code() {
  return EncodeTrapped("SetCommDataByEMG_CodeError", [&] {
    for (uint32_t i = 0; i < kEmgCodes; ++i) {
      const EMG_Code& c = Codeplug::EMG_Codes(Data)[i];
      EncodePlace at("Encryption code", static_cast<long>(i + 1), c);
      ImageFields::Encode(kNumber, c, EmgCodeNumberAddress(i));
      ImageFields::Encode(kValue, c, MemoryMap::kEmgCodes.Entry(i));
    }
    const bool mark = PartMarks(kEmgCodePart);
    Mark(mark, MemoryMap::kEmgCodeNumbers);
    Mark(mark, MemoryMap::kEmgCodes);
  });
}

std::string EmgCodeDecodeErrorText(int index) {
  const uint32_t i = static_cast<uint32_t>(index);
  return "GetEMG_CodeFromCommData_Error:" + std::to_string(index) + "---\r\n" +
         AddrDump(EmgCodeNumberAddress(i), 2) + "\r\n" + AddrDump(EmgCodeValueAddress(i), 2);
}

CodecResult GetEMG_CodeFromCommData(CodecResult sofar) {
  return DecodeEntriesTrapped(std::move(sofar), &EmgCodeDecodeErrorText, [&](int& index) {
    for (; index < static_cast<int>(kEmgCodes); ++index) {
      const uint32_t i = static_cast<uint32_t>(index);
      EMG_Code& c = Codeplug::EMG_Codes(Data)[i];
      ImageFields::Decode(kNumber, c, EmgCodeNumberAddress(i));
      ImageFields::Decode(kValue, c, MemoryMap::kEmgCodes.Entry(i));
    }
  });
}

}  // namespace ModComm
