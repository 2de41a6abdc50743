#pragma once
// The alarm settings (DataHead.AlertData) between the live record and the radio image: the
// alarm fields at 0x24C1400 and the alarm's digital contact at 0x24C1440.
#include <cstdint>
#include <string>

namespace ModComm {

inline constexpr uint32_t kAlarmAddr = 0x024C1400;
inline constexpr uint32_t kAlarmContactAddr = 0x024C1440;

void SetCommDataByAlarm();
// Builds a new record from the image alone: the texts that the radio does not hold
// (SMS_Str, D_Stun_Str, D_Kill_Str, D_Awake_Str) and the contact's other fields come back
// empty. On a failure AlertData stays as it was.
void GetAlarmFromCommData();

std::string GetAlarmFromCommDataErrorText();

}  // namespace ModComm
