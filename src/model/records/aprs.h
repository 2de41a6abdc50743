#pragma once
// The APRS settings record and its digital receive list.
// Every record follows the conventions stated in model/records.h.
#include <array>
#include <cstdint>

#include "model/records/record_check.h"
#include "platform/fixed_text.h"

// An entry of the digital APRS receive list.
struct DigiAprsEntry {
  int16_t ID;
  FixedText<6> CallSign;
  int16_t Type;

  bool operator==(const DigiAprsEntry&) const = default;
};

// The APRS settings, AprsData.
struct APRS_Information {
  int16_t AprsUpDate;
  double AprsTxFreq;        // MHz
  int16_t AprsTxDelay;
  int16_t AprsTxCdt;
  int16_t AprsCtc;
  int16_t AprsDcs;          // coded as ChannelData::Dec_DCS
  int16_t AprsTxSpace;
  int16_t AprsFixTime;
  int16_t AprsBeep;
  int16_t FixPoinsion;
  int16_t LatiDegree;
  int16_t LatiMinInt;
  int16_t LatiMinMark;
  int16_t LatiKind;
  int16_t LongtiDegree;
  int16_t LongtiMinInt;
  int16_t LongtiMinMark;
  int16_t LongtiKind;
  FixedText<6> DestAdd;
  int16_t DestId;
  FixedText<6> SourceAdd;
  int16_t SourceId;
  FixedText<20> GateAdd;    // path, characters 1..20
  FixedText<1> GpsTable;
  FixedText<1> GpsIcon;
  FixedText<60> AprsTxText;
  uint8_t AprsTxPower;
  uint8_t AprsPrewave;
  uint8_t AprsUpKind;
  uint8_t DigiAprsUpDate;
  uint8_t DigiUpNum;
  std::array<int16_t, 8> DigiUpChan;
  int32_t DigiUpId;
  uint8_t DigiUpAttr;
  uint8_t AprsRoamSet;
  std::array<uint8_t, 8> DigiAprsSlot;
  uint8_t AprsBsEnWait;
  std::array<int32_t, 8> DigiUpId1;
  std::array<uint8_t, 8> DigiUpAttr1;
  std::array<uint8_t, 2> reserved1;
  std::array<DigiAprsEntry, 32> DigiAprsList;
  FixedText<36> PathExt;    // path, characters 21..56
  int16_t AprsExtSel1;
  int32_t Altitude;
  uint8_t AprsExtFlag1;
  uint8_t AprsExtFlag2;
  uint8_t AprsExtFlag3;
  uint8_t AprsExtFlag4;
  uint8_t AprsExtFlag5;
  uint8_t AprsExtFlag6;
  uint8_t AprsExtFlag7;
  uint8_t AprsExtFlag8;
  uint8_t AprsExtFlag9;
  uint8_t AprsExtSel2;
  uint8_t AltitudeUnit;     // altitude unit selection
  uint8_t AprsExtSel3;
  std::array<double, 8> AprsExtFreq;   // MHz
  std::array<uint8_t, 24> reserved2;

  bool operator==(const APRS_Information&) const = default;
};

HV_RECORD_CHECK(DigiAprsEntry);
HV_RECORD_CHECK(APRS_Information);
