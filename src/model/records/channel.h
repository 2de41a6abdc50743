#pragma once
// A channel of the codeplug.
// Every record follows the conventions stated in model/records.h.
#include <array>
#include <cstdint>

#include "model/records/record_check.h"
#include "platform/fixed_text.h"

// A channel. 4002 per array: positions 0..3999 are channels 1..4000, 4000 is VFO A and
// 4001 VFO B.
struct ChannelData {
  int16_t ID;               // record number 1..4002
  int16_t Valid;            // > 0 in use
  double RX_Fre;            // receive frequency, MHz
  int16_t Dup;              // 0 simplex, 1 plus, 2 minus
  double Offset_Fre;        // transmit offset, MHz
  int16_t Type;             // channel mode 0..3; bit 0 set marks the digital modes
  int16_t Power;            // 0..3
  int16_t WN;               // bandwidth 0 or 1
  int16_t Invert;
  int16_t OVIE;
  int16_t OacsuSet;
  int16_t TalkAround;
  int16_t Dec_Type;         // 0 off, 1 CTCSS, 2 DCS
  int16_t Dec_CTCSS;        // 0..50 position in the CTCSS table, 51 the user-defined tone
  int16_t Dec_DCS;          // bits 0..8 the octal code's value, bit 9 inverted
  int16_t Enc_Type;
  int16_t Enc_CTCSS;
  int16_t Enc_DCS;
  int16_t Define_CTCSS;     // user-defined tone in 0.1 Hz
  int32_t Call_ID;          // 0-based position in Contacts
  int16_t Own_ID;           // 0-based position in Persons
  int16_t Ptt_ID;
  int16_t RepLock;
  int16_t SQLCON;
  int16_t ScanList;         // 0-based position in Scans; 255 none
  int16_t GroupID;          // record number 1..250 of GCalls, 0 none
  int16_t RPGA;
  int16_t RPGRCODE_2T;      // 0-based position in the 2-tone encode table
  int16_t RPGRCODE_5T;      // 0-based position in the 5-tone encode table
  int16_t DTMFCode;         // 0-based position in the DTMF code table
  int16_t CC;
  int16_t Slot;
  int16_t TDMA;
  int16_t TRUNK;
  int16_t BS_Mode;
  int16_t EMG_Key;
  int16_t Alone;
  int16_t Reserved_EMG_Code;
  int16_t EMG_Kind;
  FixedText<16> Name;
  int32_t Call_ID_Index;    // working field, not sent to the radio; -1 when not set
  int16_t GroupID_Index;    // working field, not sent to the radio; -1 when not set
  int16_t R2ToneDecGroup;   // 1..16 selects 2-tone decode entry 0..15, 0 none
  uint8_t link_measure;
  uint8_t simplex;
  uint8_t AprsUpKind;
  uint8_t AprsUpDate;
  uint8_t DigiAprsUpDate;
  uint8_t DigiAprsUpNum;
  int16_t Offset_Fre_Ex;
  uint8_t CurRoamZone;
  uint8_t Response;
  uint8_t DisturE;
  uint8_t DisturFreq;
  uint8_t dup_call;
  uint8_t closure;
  uint8_t tx_int;
  uint8_t roam_forbid;
  uint8_t NormalEmgCode;
  uint8_t mul_emg;
  uint8_t random_emg;
  uint8_t set_tdma_item_en;
  uint8_t msg_rec;
  uint8_t DataAckDisable;
  uint8_t R5ToneBot;
  uint8_t R5ToneEot;
  uint8_t AutoScan;
  uint8_t TxTalkAliasEn;
  uint8_t ExtFlag1;
  uint8_t ExtFlag2;
  uint8_t AprsReportFreq;
  std::array<uint8_t, 76> reserved1;

  bool operator==(const ChannelData&) const = default;
};

HV_RECORD_CHECK(ChannelData);
