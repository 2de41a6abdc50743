#include "image/codec_alarm.h"

#include <array>

#include "image/codec_common.h"
#include "image/image_fields.h"
#include "image/comm.h"
#include "image/comm_text.h"
#include "image/memory_map.h"
#include "model/codeplug.h"
#include "model/conversions.h"

namespace ModComm {

namespace {

using namespace ImageFields;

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

// The alarm contact.
constexpr uint32_t kCallTypeAddr = MemoryMap::kAlarmContact.address;
constexpr uint32_t kNameAddr = MemoryMap::kAlarmContact.address + 0x01;
constexpr int kNameWidth = 18;
constexpr uint32_t kCityAddr = MemoryMap::kAlarmContact.address + 0x13;
constexpr int kCityWidth = 16;
constexpr uint32_t kCodeAddr = MemoryMap::kAlarmContact.address + 0x23;   // eight BCD digits
constexpr uint32_t kRingAddr = MemoryMap::kAlarmContact.address + 0x27;   // low four bits

}  // namespace

void SetCommDataByAlarm() {
  try {
    ByteWriter& img = Image();
    alert_Information& al = Data.DataHead.AlertData;
    EncodePlace at("Alarm settings", -1, al);
    ImageFields::Encode<alert_Information>(kAlarmFields, al);
    const Contact& c = al.AlarmContact;
    at.SetField("AlarmContact.Call_Type");
    const uint8_t callType = ToByte(c.Call_Type);
    at.SetField("AlarmContact.Code");
    const std::string digits = EightDigits(c.Code);
    at.SetField("AlarmContact");
    img.u8(kCallTypeAddr, callType);
    ModShowFreFun::SetCommDataByStr(kNameAddr, Clean(c.Name), kNameWidth);
    ModShowFreFun::SetCommDataByStr(kCityAddr, Clean(c.City), kCityWidth);
    ModShowFreFun::SetBcdBytes(img.sub(kCodeAddr, 4), digits);
    img.u8(kRingAddr, static_cast<uint32_t>(c.Ring & 15));
    const bool marks = PartMarks(kPartAlarm);
    Mark(marks, kAlarmAddr, 32);
    Mark(marks, kAlarmContactAddr, 48);
  } catch (const std::exception& e) {
    FailEncode("SetCommDataByAlarmError", e);
  }
}

std::string GetAlarmFromCommDataErrorText() {
  return "GetAlarmFromCommData_Error:---\r\n" + AddrDump(kAlarmAddr, 32);
}

void GetAlarmFromCommData() {
  if (CommDecodeOK == 0) return;
  try {
    const ByteView img = Image().view();
    alert_Information al{};   // nothing is taken over from the live record
    ImageFields::Decode<alert_Information>(kAlarmFields, al);
    Contact& c = al.AlarmContact;
    c.Call_Type = img.u8(kCallTypeAddr);
    c.Name.Set(ModShowFreFun::GetStrFromCommData(kNameAddr, kNameWidth));
    c.City.Set(ModShowFreFun::GetStrFromCommData(kCityAddr, kCityWidth));
    c.Code = DecimalValue(ModShowFreFun::GetBcdText(img.sub(kCodeAddr, 4)));
    c.Ring = img.u8(kRingAddr) & 15;
    Data.DataHead.AlertData = al;
  } catch (const std::exception&) {
    FailDecode(GetAlarmFromCommDataErrorText());
  }
}

}  // namespace ModComm
