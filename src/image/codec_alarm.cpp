#include "image/list_codecs.h"

#include <array>

#include "image/image_fields.h"
#include "image/memory_map.h"
#include "model/codeplug.h"

namespace ModComm {

namespace {

using namespace ImageFields;

constexpr uint32_t kAlarmAddr = MemoryMap::kAlarm.address;
constexpr uint32_t kAlarmContactAddr = MemoryMap::kAlarmContact.address;

constexpr int kPartAlarm = 9;

// The alarm fields, one or two bytes (little-endian) each. DigiChan follows Digi_Rx_Time in
// the radio although it comes before Digi_Time in the record.
constexpr std::array<BasicField<alert_Information>, 20> kAlarmFields{{
    {kAlarmAddr, Form::Byte, 0, 0, 0, Member<&alert_Information::AnaKind>},
    {kAlarmAddr + 0x1, Form::Byte, 0, 0, 0, Member<&alert_Information::ToneType>},
    {kAlarmAddr + 0x2, Form::Byte, 0, 0, 0, Member<&alert_Information::Tone_ID>},
    {kAlarmAddr + 0x3, Form::Byte, 0, 0, 0, Member<&alert_Information::Time>},
    {kAlarmAddr + 0x4, Form::Byte, 0, 0, 0, Member<&alert_Information::Tx_Time>},
    {kAlarmAddr + 0x5, Form::Byte, 0, 0, 0, Member<&alert_Information::Rx_Time>},
    {kAlarmAddr + 0x6, Form::Word, 0, 0, 0, Member<&alert_Information::AnaChan>},
    {kAlarmAddr + 0x8, Form::Byte, 0, 0, 0, Member<&alert_Information::Set1>},
    {kAlarmAddr + 0x9, Form::Byte, 0, 0, 0, Member<&alert_Information::Cycle>},
    {kAlarmAddr + 0xA, Form::Byte, 0, 0, 0, Member<&alert_Information::DigiKind>},
    {kAlarmAddr + 0xB, Form::Byte, 0, 0, 0, Member<&alert_Information::Digi_Time>},
    {kAlarmAddr + 0xC, Form::Byte, 0, 0, 0, Member<&alert_Information::Digi_Tx_Time>},
    {kAlarmAddr + 0xD, Form::Byte, 0, 0, 0, Member<&alert_Information::Digi_Rx_Time>},
    {kAlarmAddr + 0xE, Form::Word, 0, 0, 0, Member<&alert_Information::DigiChan>},
    {kAlarmAddr + 0x10, Form::Byte, 0, 0, 0, Member<&alert_Information::Digi_Set>},
    {kAlarmAddr + 0x11, Form::Byte, 0, 0, 0, Member<&alert_Information::Digi_Cycle>},
    {kAlarmAddr + 0x12, Form::Byte, 0, 0, 0, Member<&alert_Information::AloneTime>},
    {kAlarmAddr + 0x13, Form::Byte, 0, 0, 0, Member<&alert_Information::AloneProTime>},
    {kAlarmAddr + 0x14, Form::Byte, 0, 0, 0, Member<&alert_Information::AloneAck>},
    {kAlarmAddr + 0x15, Form::Byte, 0, 0, 0, Member<&alert_Information::DigiAlarmRevEn>},
}};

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
    ImageFields::Encode<alert_Information>(kAlarmFields, al);
    ImageFields::Encode(kContactFields, al.AlarmContact, MemoryMap::kAlarmContact.address);
    const bool marks = PartMarks(kPartAlarm);
    Mark(marks, kAlarmAddr, 32);
    Mark(marks, kAlarmContactAddr, 48);
  });
}

std::string GetAlarmFromCommDataErrorText() {
  return "GetAlarmFromCommData_Error:---\r\n" + AddrDump(kAlarmAddr, 32);
}

CodecResult GetAlarmFromCommData(CodecResult sofar) {
  return DecodeTrapped(
      std::move(sofar),
      [&] {
        alert_Information al{};   // nothing is taken over from the live record
        ImageFields::Decode<alert_Information>(kAlarmFields, al);
        ImageFields::Decode(kContactFields, al.AlarmContact, MemoryMap::kAlarmContact.address);
        Data.DataHead.AlertData = al;
      },
      [&] { return GetAlarmFromCommDataErrorText(); });
}

}  // namespace ModComm
