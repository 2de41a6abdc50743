#include "image/codec_dtmf.h"

#include <array>
#include <exception>

#include "image/image_fields.h"
#include "image/comm.h"
#include "image/memory_map.h"
#include "model/codeplug.h"
#include "model/conversions.h"

namespace ModComm {
namespace {

using namespace ImageFields;

constexpr uint32_t kSettings = MemoryMap::kDtmfSettings.address;   // 80 bytes with the four special codes
constexpr uint32_t kSettingsLen = 80;
constexpr uint32_t kStart = MemoryMap::kDtmfSpecialCodes.Entry(0);
constexpr uint32_t kEnd = MemoryMap::kDtmfSpecialCodes.Entry(1);
constexpr uint32_t kKill = MemoryMap::kDtmfSpecialCodes.Entry(2);
constexpr uint32_t kStun = MemoryMap::kDtmfSpecialCodes.Entry(3);
constexpr uint32_t kEncInfo = MemoryMap::kDtmfEncodeCodes.address;    // 16 codes of 16 bytes
constexpr uint32_t kEncInfoLen = 256;
constexpr uint32_t kCodeBytes = 16;
constexpr int kDtmfPart = 6;

constexpr int kAny = -32768;  // lower bound of rules that only cap a value

bool IsKeyDigit(int v) { return v >= 10 && v <= 15; }

// The group code: a key, or none; none is kept as none, any other value is written as none
// and read as key A.
int64_t PutGroupCode(const DTMFData& d) { return IsKeyDigit(d.GroupCode) ? d.GroupCode : kDTMFGroupCodeNone; }
void TakeGroupCode(DTMFData& d, uint32_t v) {
  d.GroupCode = static_cast<int16_t>(IsKeyDigit(static_cast<int>(v)) || v == kDTMFGroupCodeNone ? v : 10);
}

// The settings. InterCode, UncodeAck and EncodeDelay fall back to a fixed value outside their
// range in both directions.
constexpr std::array<BasicField<DTMFData>, 12> kFields{{
    {kSettings, Form::Ruled, 0, 0, 0, Member<&DTMFData::InterCode>, {10, 15, 14, false}},
    {kSettings + 0x2, Form::Ruled, 0, 0, 0, Member<&DTMFData::UncodeAck>, {kAny, 2, 0, true}},
    {kSettings + 0x3, Form::Byte, 0, 0, 0, Member<&DTMFData::DTMF_TM>},
    {kSettings + 0x4, Form::Ruled, 0, 0, 0, Member<&DTMFData::EncodeDelay>, {kAny, 250, 0, true}},
    {kSettings + 0x5, Form::Byte, 0, 0, 0, Member<&DTMFData::DTMF_DECTM>},
    CodedAt<&DTMFData::GroupCode>(kSettings + 0x1, Form::Byte, PutGroupCode, TakeGroupCode),
    At<&DTMFData::DTMFID>(kSettings + 0x6, Form::DigitBytes, 3),
    {kSettings + 0x9, Form::Byte, 0, 0, 0, Member<&DTMFData::DTMF_Beep>},
    {kSettings + 0xA, Form::Byte, 0, 0, 0, Member<&DTMFData::DTMF_ENDTM>},
    {kSettings + 0xB, Form::Byte, 0, 0, 0, Member<&DTMFData::DTMF_LOCKOUTTM>},
    {kSettings + 0xC, Form::Byte, 0, 0, 0, Member<&DTMFData::PTTID>},
    {kSettings + 0xD, Form::Byte, 0, 0, 0, Member<&DTMFData::D_Code>},
}};

void EncodeDTMF(DTMFData& d) {
  EncodePlace settings("DTMF settings", -1, d);
  ImageFields::Encode<DTMFData>(kFields, d);

  const struct {
    const char* name;
    uint32_t addr;
    DTMFCode& code;
  } fixed[] = {{"DTMF start code", kStart, d.DTMFEncStart},
               {"DTMF end code", kEnd, d.DTMFEncEnd},
               {"DTMF kill code", kKill, d.DTMFKill},
               {"DTMF stun code", kStun, d.DTMFStun}};
  for (const auto& c : fixed) {
    EncodePlace at(c.name, -1, c.code, "Code");
    SetCommDataByDTMFCode(c.addr, c.code);
  }
  for (uint32_t j = 0; j < d.DTMFEncInfo.size(); ++j) {
    EncodePlace at("DTMF code", static_cast<long>(j + 1), d.DTMFEncInfo[j], "Code");
    SetCommDataByDTMFCode(kEncInfo + kCodeBytes * j, d.DTMFEncInfo[j]);
  }

  const bool marks = PartMarks(kDtmfPart);
  Mark(marks, kSettings, kSettingsLen);
  Mark(marks, kEncInfo, kEncInfoLen);
}

void DecodeDTMF(DTMFData& d) {
  ImageFields::Decode<DTMFData>(kFields, d);

  GetDTMFCodeFromCommData(kStart, d.DTMFEncStart);
  GetDTMFCodeFromCommData(kEnd, d.DTMFEncEnd);
  GetDTMFCodeFromCommData(kKill, d.DTMFKill);
  GetDTMFCodeFromCommData(kStun, d.DTMFStun);
  for (uint32_t j = 0; j < d.DTMFEncInfo.size(); ++j) GetDTMFCodeFromCommData(kEncInfo + kCodeBytes * j, d.DTMFEncInfo[j]);
}

}  // namespace

void SetCommDataByDTMFCode(uint32_t address, DTMFCode& code) {
  const std::u16string text(Clean(code.Code));
  code.Code.Set(text);
  if (code.Length > static_cast<int>(text.size())) throw CodecError("DTMF code shorter than its length");
  auto out = Image().sub(address, kCodeBytes);
  for (uint32_t i = 0; i < kCodeBytes; ++i)
    out[i] = static_cast<int>(i) < code.Length ? static_cast<uint8_t>(HexDigit(text[i])) : 0xFF;
}

void GetDTMFCodeFromCommData(uint32_t address, DTMFCode& code) {
  const auto in = Image().view().sub(address, kCodeBytes);
  std::u16string text;
  for (uint8_t b : in) {
    if (b > 15) break;
    text.push_back(HexChar(b));
  }
  code.Code.Set(text);
  code.Length = static_cast<int16_t>(text.size());
}

CodecResult SetCommDataByDTMF() {
  return EncodeTrapped("SetCommDataByDTMFError", [&] {
    DTMFData copy = Data.DataHead.DTMFSetData;
    EncodeDTMF(copy);
  });
}

std::string GetDTMFFromCommDataErrorText() {
  return "GetDTMFFromCommData_Error:---\r\n" + AddrDump(kSettings, 16);
}

CodecResult GetDTMFFromCommData(CodecResult sofar) {
  return DecodeTrapped(
      std::move(sofar),
      [&] {
        DTMFData copy = Data.DataHead.DTMFSetData;
        DecodeDTMF(copy);
        Data.DataHead.DTMFSetData = copy;
      },
      [&] { return GetDTMFFromCommDataErrorText(); });
}

}  // namespace ModComm
