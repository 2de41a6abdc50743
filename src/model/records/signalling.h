#pragma once
// The signalling, alarm and one-touch groups of the settings record DataHead.
// Every record follows the conventions stated in model/records.h.
#include <array>
#include <cstdint>

#include "model/records/contact.h"
#include "model/records/record_check.h"
#include "platform/fixed_text.h"

// A 5-tone info (decode) code.
struct Tone5Infomation2 {
  uint8_t CodeType;
  uint8_t UncodeAck;
  uint8_t ToneCount;        // at most 13
  FixedText<13> Tones;      // "0".."9", "A".."F"; "E" repeats the tone before
  FixedText<16> ToneShow;
  std::array<uint8_t, 16> reserved1;

  bool operator==(const Tone5Infomation2&) const = default;
};

// A 5-tone encode ID, or the start or end code.
struct Tone5Info {
  int16_t ID;               // 1..100 (start and end code: not used)
  int16_t Valid;
  uint8_t CodeType;
  uint8_t ToneSet;
  uint8_t ToneCount;        // at most 40
  uint8_t ToneLong;         // 30..100
  FixedText<40> Tones;
  FixedText<8> ToneShow;
  std::array<uint8_t, 16> reserved1;

  bool operator==(const Tone5Info&) const = default;
};

// The 5-tone settings group, Tone5SetData. The oldest sibling model's record of the group
// (R610HB_Tone5Data, import/r610hb) begins with the same settings, at the same places
// (Ptt_ID .. UncodeTones2), and differs only after them.
struct Tone5Data {
  uint8_t Ptt_ID;
  uint8_t UncodeAck;
  uint8_t UncodeToneSet;
  uint8_t UncodeToneCount;
  uint8_t UncodeToneLong;
  FixedText<6> UncodeTones_Reserved;
  uint8_t EncodeDelay;
  uint8_t EndTM;
  uint8_t LockOutTM;
  uint8_t UncodeResetTime;
  int16_t FirstDelay;
  int16_t Beep;
  int16_t ANI_InterChar;
  int16_t StopTimeCode;
  int16_t StopTime;
  int16_t DecodeTime;
  int16_t FirstDelayAfterStop;
  FixedText<7> UncodeTones2;   // the radio's own 5-tone ID
  int16_t UncodeOptionBits;            // decoder options, bit i for option i (0..6)
  std::array<uint8_t, 8> reserved1;
  int16_t UncodeOptionFlag;
  std::array<Tone5Infomation2, 16> InfoCode;   // decode codes 1..16
  Tone5Info Tone5InfoStart;
  Tone5Info Tone5InfoEnd;
  std::array<Tone5Info, 100> Info;             // encode IDs 1..100
  std::array<int16_t, 16> CurTone5DefineTS;    // custom standard, digits 0..F, in 0.1 Hz

  bool operator==(const Tone5Data&) const = default;
};

// A DTMF code.
struct DTMFCode {
  FixedText<16> Code;       // "0".."9", "A".."D", "E" for *, "F" for #
  int16_t Length;           // number of digits; 0 = not in use

  bool operator==(const DTMFCode&) const = default;
};

// The DTMF settings group, DTMFSetData.
struct DTMFData {
  std::array<DTMFCode, 16> DTMFEncInfo;   // a channel's DTMFCode is a 0-based position here
  DTMFCode DTMFEncStart;
  DTMFCode DTMFEncEnd;
  DTMFCode DTMFKill;
  DTMFCode DTMFStun;
  int16_t InterCode;
  int16_t GroupCode;
  int16_t UncodeAck;
  int16_t DTMF_TM;
  int16_t EncodeDelay;
  int16_t DTMF_DECTM;
  FixedText<3> DTMFID;
  int16_t DTMF_Beep;
  int16_t DTMF_ENDTM;
  int16_t DTMF_LOCKOUTTM;
  int16_t DTMFSpeed;
  int16_t PTTID;
  int16_t D_Code;
  std::array<uint8_t, 12> reserved1;

  bool operator==(const DTMFData&) const = default;
};

// A 2-tone encode entry.
struct tone2inf {
  int16_t ID;               // 1..24
  int16_t Valid;
  double FirstTone;         // Hz
  double SecondTone;        // Hz
  FixedText<8> ToneShow;
  std::array<uint8_t, 16> reserved1;

  bool operator==(const tone2inf&) const = default;
};

// The 2-tone settings group, Tone2SetData.
struct Tone2Data {
  double Decode_FirstTone;  // Hz
  double Decode_SecondTone;
  uint8_t Decode_ACK;
  uint8_t Tone1;
  uint8_t Tone2;
  uint8_t LongTone;
  uint8_t Interval;
  uint8_t ResetTime;
  uint8_t Beep;
  uint8_t DecodeType;
  std::array<uint8_t, 16> reserved1;
  std::array<tone2inf, 24> Inf;   // encode entries 1..24; a channel's RPGRCODE_2T is a position here

  bool operator==(const Tone2Data&) const = default;
};

// A 2-tone decode entry (16, in Tone2_Decodes).
struct Tone2_Decode {
  int16_t ID;               // the entry's position 0..15 (not position + 1)
  int16_t Valid;
  double FirstTone;
  double SecondTone;
  uint8_t Decode_ACK;
  FixedText<16> ToneShow;
  std::array<uint8_t, 16> reserved1;

  bool operator==(const Tone2_Decode&) const = default;
};

// The alarm settings, AlertData.
struct alert_Information {
  int16_t AnaKind;
  int16_t ToneType;         // 1 DTMF, 2 5-tone
  int16_t Tone_ID;
  int16_t Time;
  int16_t Tx_Time;
  int16_t Rx_Time;
  int16_t AnaChan;          // 0-based position in CHs (an analog channel)
  int16_t Set1;
  int16_t Cycle;
  int16_t DigiKind;
  int16_t DigiChan;         // 0-based position in CHs (a digital channel)
  int16_t Digi_Time;
  int16_t Digi_Tx_Time;
  int16_t Digi_Rx_Time;
  int16_t Digi_Set;
  int16_t Digi_Cycle;
  int16_t AloneTime;
  int16_t AloneProTime;
  int16_t AloneAck;
  int16_t DigiAlarmRevEn;
  Contact AlarmContact;     // the digital alarm's contact: Call_Type, Name, City, Code, Ring used
  FixedText<250> SMS_Str;
  FixedText<250> D_Stun_Str;
  FixedText<250> D_Kill_Str;
  FixedText<250> D_Awake_Str;

  bool operator==(const alert_Information&) const = default;
};

// An analog quick call (the type name is spelled so).
struct QiuckCall {
  int16_t Kind;             // 0 none, 1 DTMF, 2 2-tone, 3 5-tone
  int16_t Call_ID;          // record number of the code in that signalling, 0 none

  bool operator==(const QiuckCall&) const = default;
};

// A status message.
struct StatusInformation {
  int16_t Valid;
  int16_t ID;               // 1..32
  FixedText<32> Content;

  bool operator==(const StatusInformation&) const = default;
};

// A one-touch key.
struct OneKeys {
  int16_t Kind;
  int16_t MenuType;
  int16_t CallAttr;         // 2: CallList names a digital contact
  int32_t CallList;         // record number 1..10,000 of Contacts, 0 none
  int16_t CallKind;         // 4 a prefabricated message, 6 a status message
  int16_t Content_ID;       // record number of the message or status, 0 none
  int16_t Call_ID_Index;    // working field, -1 when not set
  int16_t Content_Index;    // working field, -1 when not set

  bool operator==(const OneKeys&) const = default;
};

HV_RECORD_CHECK(Tone5Infomation2);
HV_RECORD_CHECK(Tone5Info);
HV_RECORD_CHECK(Tone5Data);
HV_RECORD_CHECK(DTMFCode);
HV_RECORD_CHECK(DTMFData);
HV_RECORD_CHECK(tone2inf);
HV_RECORD_CHECK(Tone2Data);
HV_RECORD_CHECK(Tone2_Decode);
HV_RECORD_CHECK(alert_Information);
HV_RECORD_CHECK(QiuckCall);
HV_RECORD_CHECK(StatusInformation);
HV_RECORD_CHECK(OneKeys);
