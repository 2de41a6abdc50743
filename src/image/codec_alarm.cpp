#include "image/codec_alarm.h"

#include <array>

#include "image/codec_common.h"
#include "image/comm.h"
#include "image/comm_text.h"
#include "image/memory_map.h"
#include "model/codeplug.h"
#include "model/conversions.h"

namespace ModComm {

namespace {

using namespace Codec;

constexpr int kPartAlarm = 9;

// The alarm fields: address and width (1 byte, or 2 bytes little-endian). DigiChan follows
// Digi_Rx_Time in the radio although it comes before Digi_Time in the record.
struct AlarmField {
  int16_t alert_Information::*field;
  uint32_t address;
  uint8_t width;
};
constexpr std::array<AlarmField, 20> kAlarmFields{{
    {&alert_Information::AnaKind, 0x024C1400, 1},
    {&alert_Information::ToneType, 0x024C1401, 1},
    {&alert_Information::Tone_ID, 0x024C1402, 1},
    {&alert_Information::Time, 0x024C1403, 1},
    {&alert_Information::Tx_Time, 0x024C1404, 1},
    {&alert_Information::Rx_Time, 0x024C1405, 1},
    {&alert_Information::AnaChan, 0x024C1406, 2},
    {&alert_Information::Set1, 0x024C1408, 1},
    {&alert_Information::Cycle, 0x024C1409, 1},
    {&alert_Information::DigiKind, 0x024C140A, 1},
    {&alert_Information::Digi_Time, 0x024C140B, 1},
    {&alert_Information::Digi_Tx_Time, 0x024C140C, 1},
    {&alert_Information::Digi_Rx_Time, 0x024C140D, 1},
    {&alert_Information::DigiChan, 0x024C140E, 2},
    {&alert_Information::Digi_Set, 0x024C1410, 1},
    {&alert_Information::Digi_Cycle, 0x024C1411, 1},
    {&alert_Information::AloneTime, 0x024C1412, 1},
    {&alert_Information::AloneProTime, 0x024C1413, 1},
    {&alert_Information::AloneAck, 0x024C1414, 1},
    {&alert_Information::DigiAlarmRevEn, 0x024C1415, 1},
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
    const alert_Information& al = Data.DataHead.AlertData;
    for (const AlarmField& f : kAlarmFields) {
      if (f.width == 1) PutByte(f.address, al.*f.field);
      else PutWord(f.address, al.*f.field);
    }
    const Contact& c = al.AlarmContact;
    const uint8_t callType = ToByte(c.Call_Type);
    const std::string digits = EightDigits(c.Code);
    img.u8(kCallTypeAddr, callType);
    ModShowFreFun::SetCommDataByStr(kNameAddr, Clean(c.Name), kNameWidth);
    ModShowFreFun::SetCommDataByStr(kCityAddr, Clean(c.City), kCityWidth);
    ModShowFreFun::SetBcdBytes(img.sub(kCodeAddr, 4), digits);
    img.u8(kRingAddr, static_cast<uint32_t>(c.Ring & 15));
    const bool marks = PartMarks(kPartAlarm);
    Mark(marks, kAlarmAddr, 32);
    Mark(marks, kAlarmContactAddr, 48);
  } catch (const std::exception&) {
    FailEncode("SetCommDataByAlarmError");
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
    for (const AlarmField& f : kAlarmFields) {
      al.*f.field = f.width == 1 ? img.u8(f.address) : ToInt16(img.u16le(f.address));
    }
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
