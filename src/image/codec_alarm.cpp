#include "image/list_codecs.h"

#include <array>

#include "image/image_fields.h"
#include "image/memory_map.h"
#include "model/codeplug.h"

namespace ModComm {

namespace {

using namespace ImageFields;
using A = alert_Information;

constexpr uint32_t kAlarmAddr = MemoryMap::kAlarm.address;
constexpr uint32_t kAlarmContactAddr = MemoryMap::kAlarmContact.address;

constexpr int kPartAlarm = 9;

// The alarm fields, one or two bytes (little-endian) each. DigiChan follows Digi_Rx_Time in
// the radio although it comes before Digi_Time in the record.
const auto kAlarmFields = std::to_array<BasicField<A>>({
    Byte<&A::AnaKind>(0x0),
    Byte<&A::ToneType>(0x1),
    Byte<&A::Tone_ID>(0x2),
    Byte<&A::Time>(0x3),
    Byte<&A::Tx_Time>(0x4),
    Byte<&A::Rx_Time>(0x5),
    Word<&A::AnaChan>(0x6),
    Byte<&A::Set1>(0x8),
    Byte<&A::Cycle>(0x9),
    Byte<&A::DigiKind>(0xA),
    Byte<&A::Digi_Time>(0xB),
    Byte<&A::Digi_Tx_Time>(0xC),
    Byte<&A::Digi_Rx_Time>(0xD),
    Word<&A::DigiChan>(0xE),
    Byte<&A::Digi_Set>(0x10),
    Byte<&A::Digi_Cycle>(0x11),
    Byte<&A::AloneTime>(0x12),
    Byte<&A::AloneProTime>(0x13),
    Byte<&A::AloneAck>(0x14),
    Byte<&A::DigiAlarmRevEn>(0x15),
});

// The alarm contact, from MemoryMap::kAlarmContact. The values that can be refused come
// first, so that nothing of the contact is written when one is.
int64_t PutCode(const Contact& c) { return DigitsWord(c.Code); }
void TakeCode(Contact& c, uint32_t stored) { c.Code = DigitsOfWord(stored); }
const auto kContactFields = std::to_array<BasicField<Contact>>({
    Byte<&Contact::Call_Type>(0),
    CodedAt<&Contact::Code>(0x23, Form::Le32, &PutCode, &TakeCode),
    At<&Contact::Name>(0x01, Form::ImageText, 18),
    At<&Contact::City>(0x13, Form::ImageText, 16),
    At<&Contact::Ring>(0x27, Form::Mask, 15),
});

}  // namespace

CodecResult SetCommDataByAlarm() {
  return EncodeTrapped("SetCommDataByAlarmError", [&] {
    alert_Information& al = Data.DataHead.AlertData;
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
    Data.DataHead.AlertData = al;
  };
  return DecodeTrapped(std::move(sofar), read, &GetAlarmFromCommDataErrorText);
}

}  // namespace ModComm
