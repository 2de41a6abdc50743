#include "image/list_codecs.h"

#include <array>
#include <vector>

#include "image/image_fields.h"
#include "image/memory_map.h"
#include "model/codeplug_access.h"
#include "model/records/data_head.h"

namespace ModComm {

namespace {

using namespace ImageFields;
using A = alert_Information;

constexpr uint32_t kAlarmAddr = MemoryMap::kAlarm.address;
constexpr uint32_t kAlarmContactAddr = MemoryMap::kAlarmContact.address;

constexpr int kPartAlarm = 9;

// The alarm fields, one or two bytes (little-endian) each. DigiChan follows Digi_Rx_Time in
// the radio although it comes before Digi_Time in the record.
const auto kAlarmFields = Rows<A>(
    ByteRun<&A::AnaKind, &A::ToneType, &A::Tone_ID, &A::Time, &A::Tx_Time, &A::Rx_Time>(0x0),
    Word<&A::AnaChan>(0x6),
    ByteRun<&A::Set1, &A::Cycle, &A::DigiKind, &A::Digi_Time, &A::Digi_Tx_Time, &A::Digi_Rx_Time>(0x8),
    Word<&A::DigiChan>(0xE),
    ByteRun<&A::Digi_Set, &A::Digi_Cycle, &A::AloneTime, &A::AloneProTime, &A::AloneAck, &A::DigiAlarmRevEn>(0x10));

// The alarm contact, from MemoryMap::kAlarmContact. The values that can be refused come
// first, so that nothing of the contact is written when one is.
int64_t PutCode(const Contact& c) { return DigitsWord(c.Code); }
void TakeCode(Contact& c, uint32_t stored) { c.Code = DigitsOfWord(stored); }
const auto kContactFields = std::to_array<BasicField<Contact>>({
    Byte<&Contact::Call_Type>(0),
    CodedAt<&Contact::Code>(0x23, Form::Le32, &PutCode, &TakeCode),
    ImageText<&Contact::Name>(0x01, 18),
    ImageText<&Contact::City>(0x13, 16),
    Masked<&Contact::Ring>(0x27, 15),
});

}  // namespace

CodecResult SetCommDataByAlarm() {
  return EncodeTrapped("SetCommDataByAlarmError", [&] {
    alert_Information& al = Codeplug::DataHead(Data).AlertData;
    EncodePlace at("Alarm settings", -1, al);
    ImageFields::Encode(kAlarmFields, al, kAlarmAddr);
    ImageFields::Encode(kContactFields, al.AlarmContact, kAlarmContactAddr);
    const bool marks = PartMarks(kPartAlarm);
    Mark(marks, kAlarmAddr, 32);
    Mark(marks, kAlarmContactAddr, 48);
  });
}

std::string GetAlarmFromCommDataErrorText() {
  return "GetAlarmFromCommData_Error:---\r\n" + AddrDump(kAlarmAddr, 32);
}

CodecResult GetAlarmFromCommData(CodecResult sofar) {
  const auto read = [] {
    alert_Information al{};   // nothing is taken over from the live record
    ImageFields::Decode(kAlarmFields, al, kAlarmAddr);
    ImageFields::Decode(kContactFields, al.AlarmContact, kAlarmContactAddr);
    Codeplug::DataHead(Data).AlertData = al;
  };
  return DecodeTrapped(std::move(sofar), read, &GetAlarmFromCommDataErrorText);
}

}  // namespace ModComm
