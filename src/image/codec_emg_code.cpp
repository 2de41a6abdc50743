#include "image/codec_emg_code.h"

#include "image/codec_layout.h"
#include "model/codeplug.h"

namespace ModComm {

namespace {

using namespace RecordCodec;

constexpr int kEmgCodePart = 17;
constexpr uint32_t kCodes = kEmgCodes;

uint32_t Low16(int32_t v) {
  if (v < 0) throw CodecError("negative encryption code");
  return static_cast<uint32_t>(v) & 0xFFFF;
}

}  // namespace

void SetCommDataByEMG_Code() {
  try {
    ByteWriter& img = Image();
    for (uint32_t i = 0; i < kCodes; ++i) {
      const EMG_Code& c = Data.EMG_Codes[i];
      EncodePlace at("Encryption code", static_cast<long>(i + 1), c);
      img.u16be(EmgCodeNumberAddress(i), Low16(c.Code_N));
      img.u16be(EmgCodeValueAddress(i), Low16(c.Code_E));
    }
    const bool mark = PartMarks(kEmgCodePart);
    Mark(mark, kEmgCodeNumbers, 2 * kCodes);
    Mark(mark, kEmgCodeEntries, 40 * kCodes);
  } catch (const std::exception& e) {
    FailEncode("SetCommDataByEMG_CodeError", e);
  }
}

std::string EmgCodeDecodeErrorText(int index) {
  const uint32_t i = static_cast<uint32_t>(index);
  return "GetEMG_CodeFromCommData_Error:" + std::to_string(index) + "---\r\n" +
         AddrDump(EmgCodeNumberAddress(i), 2) + "\r\n" + AddrDump(EmgCodeValueAddress(i), 2);
}

void GetEMG_CodeFromCommData() {
  if (!CommDecodeOK) return;
  int index = 0;
  try {
    const ByteView v = Image().view();
    for (; index < static_cast<int>(kCodes); ++index) {
      const uint32_t i = static_cast<uint32_t>(index);
      EMG_Code& c = Data.EMG_Codes[i];
      c.Code_N = v.u16be(EmgCodeNumberAddress(i));
      c.Code_E = v.u16be(EmgCodeValueAddress(i));
    }
  } catch (const std::exception&) {
    FailDecode(EmgCodeDecodeErrorText(index));
  }
}

}  // namespace ModComm
