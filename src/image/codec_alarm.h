#pragma once
// The alarm settings (DataHead.AlertData) between the live record and the radio image: the
// alarm fields at kAlarm and the alarm's digital contact at kAlarmContact.
#include <cstdint>
#include <string>

#include "image/codec_result.h"
#include "image/memory_map.h"

namespace ModComm {

inline constexpr uint32_t kAlarmAddr = MemoryMap::kAlarm.address;
inline constexpr uint32_t kAlarmContactAddr = MemoryMap::kAlarmContact.address;

CodecResult SetCommDataByAlarm();
// Builds a new record from the image alone: the texts that the radio does not hold
// (SMS_Str, D_Stun_Str, D_Kill_Str, D_Awake_Str) and the contact's other fields come back
// empty. On a failure AlertData stays as it was.
CodecResult GetAlarmFromCommData(CodecResult sofar = {});

std::string GetAlarmFromCommDataErrorText();

}  // namespace ModComm
