#pragma once
// A digital contact: the record of the contact list and of the contact database.
// Every record follows the conventions stated in model/records.h.
#include <array>
#include <cstdint>

#include "model/records/record_check.h"
#include "platform/fixed_text.h"

// A digital contact (10,000 in Contacts, 500,000 in RX_Contacts). ID is 32-bit here.
struct Contact {
  int32_t ID;
  int16_t Valid;
  int16_t Call_Type;        // 0 private, 1 group, 2 all call
  FixedText<16> Name;
  FixedText<2> Reserved_Name;
  FixedText<15> City;
  FixedText<1> Reserved_City;
  int32_t Code;             // the DMR call ID
  int16_t Ring;
  FixedText<8> CallSign;
  FixedText<1> Reserved_CallSign;
  FixedText<16> Prov;
  FixedText<1> Reserved_Prov;
  FixedText<16> Country;
  FixedText<1> Reserved_Country;
  FixedText<16> Remarks;
  FixedText<1> Reserved_Remarks;
  uint8_t MyFriend;         // 1 friend

  bool operator==(const Contact&) const = default;
};

HV_RECORD_CHECK(Contact);
