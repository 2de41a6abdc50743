#include "image/codec_dtmf.h"

#include <array>
#include <exception>
#include <iterator>

#include "image/image_fields.h"
#include "image/comm.h"
#include "image/memory_map.h"
#include "model/codeplug_access.h"
#include "model/conversions.h"
#include "model/records/data_head.h"

namespace ModComm {
namespace {

using namespace ImageFields;

using MemoryMap::kDtmfEncodeCodes;    // 16 codes of 16 bytes
using MemoryMap::kDtmfSpecialCodes;   // start, end, kill and stun code
constexpr uint32_t kSettings = MemoryMap::kDtmfSettings.address;   // 80 bytes with the four special codes
constexpr uint32_t kSettingsLen = 80;
constexpr uint32_t kCodeBytes = kDtmfEncodeCodes.entrySize;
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
const auto kFields = Rows<DTMFData>(
    Ruled<&DTMFData::InterCode>(kSettings, {.lo = 10, .hi = 15, .fallback = 14}),
    Ruled<&DTMFData::UncodeAck>(kSettings + 0x2, {.lo = kAny, .hi = 2, .fallback = 0, .scrub = true}),
    Byte<&DTMFData::DTMF_TM>(kSettings + 0x3),
    Ruled<&DTMFData::EncodeDelay>(kSettings + 0x4, {.lo = kAny, .hi = 250, .fallback = 0, .scrub = true}),
    Byte<&DTMFData::DTMF_DECTM>(kSettings + 0x5),
    CodedAt<&DTMFData::GroupCode>(kSettings + 0x1, Form::Byte, PutGroupCode, TakeGroupCode),
    DigitBytes<&DTMFData::DTMFID>(kSettings + 0x6, 3),
    ByteRun<&DTMFData::DTMF_Beep, &DTMFData::DTMF_ENDTM, &DTMFData::DTMF_LOCKOUTTM, &DTMFData::PTTID,
            &DTMFData::D_Code>(kSettings + 0x9));

// A code: its Length digits one to a byte, 0xFF after them; read up to the first byte that
// is no digit.
constexpr std::array<BasicField<DTMFCode>, 1> kCodeFields{{
    HexList<&DTMFCode::Code, &DTMFCode::Length>(0, kCodeBytes),
}};

void EncodeDTMF(DTMFData& d) {
  EncodePlace settings("DTMF settings", -1, d);
  ImageFields::Encode<DTMFData>(kFields, d);

  const struct {
    const char* name;
    DTMFCode& code;
  } fixed[] = {{"DTMF start code", d.DTMFEncStart},
               {"DTMF end code", d.DTMFEncEnd},
               {"DTMF kill code", d.DTMFKill},
               {"DTMF stun code", d.DTMFStun}};
  for (uint32_t k = 0; k < std::size(fixed); ++k) {
    EncodePlace at(fixed[k].name, -1, fixed[k].code, "Code");
    SetCommDataByDTMFCode(kDtmfSpecialCodes.Entry(k), fixed[k].code);
  }
  for (uint32_t j = 0; j < d.DTMFEncInfo.size(); ++j) {
    EncodePlace at("DTMF code", static_cast<long>(j + 1), d.DTMFEncInfo[j], "Code");
    SetCommDataByDTMFCode(kDtmfEncodeCodes.Entry(j), d.DTMFEncInfo[j]);
  }

  const bool marks = PartMarks(kDtmfPart);
  Mark(marks, kSettings, kSettingsLen);
  Mark(marks, kDtmfEncodeCodes.address, kDtmfEncodeCodes.size);
}

void DecodeDTMF(DTMFData& d) {
  ImageFields::Decode<DTMFData>(kFields, d);

  DTMFCode* fixed[] = {&d.DTMFEncStart, &d.DTMFEncEnd, &d.DTMFKill, &d.DTMFStun};
  for (uint32_t k = 0; k < std::size(fixed); ++k) GetDTMFCodeFromCommData(kDtmfSpecialCodes.Entry(k), *fixed[k]);
  for (uint32_t j = 0; j < d.DTMFEncInfo.size(); ++j) GetDTMFCodeFromCommData(kDtmfEncodeCodes.Entry(j), d.DTMFEncInfo[j]);
}

}  // namespace

void SetCommDataByDTMFCode(uint32_t address, DTMFCode& code) {
  // The encoder cleans the code it stores.
  code.Code.Set(Clean(code.Code));
  ImageFields::Encode<DTMFCode>(kCodeFields, code, address);
}

void GetDTMFCodeFromCommData(uint32_t address, DTMFCode& code) { ImageFields::Decode<DTMFCode>(kCodeFields, code, address); }

CodecResult SetCommDataByDTMF() {
  return EncodeTrapped("SetCommDataByDTMFError", [&] {
    DTMFData copy = Codeplug::DataHead(Data).DTMFSetData;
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
        DTMFData copy = Codeplug::DataHead(Data).DTMFSetData;
        DecodeDTMF(copy);
        Codeplug::DataHead(Data).DTMFSetData = copy;
      },
      [&] { return GetDTMFFromCommDataErrorText(); });
}

}  // namespace ModComm
