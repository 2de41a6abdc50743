#pragma once
// The small records that every sibling model of the second group shares: the contact record of
// their contact lists and digital contact databases, and the entries of the tables whose
// defaults the groups set alike (5-tone decode codes, one-touch keys, basic encryption codes).
// Plain fixed-size records: arrays of them copy and reset as blocks.
#include <array>
#include <cstdint>

#include "platform/fixed_text.h"

namespace Sibling {

// A contact of a sibling file (element of Contacts and RX_Contacts).
struct SiblingContact {
  int32_t ID;            // 1-based record number; filed at index ID - 1
  int16_t Valid;         // > 0 in use
  int16_t Call_Type;     // 0..3
  FixedText<16> Name;
  FixedText<15> City;
  int32_t Code;          // the digital radio ID, 0..16,777,215
  int16_t Ring;          // 0..3
  FixedText<8> CallSign;
  FixedText<16> Prov;
  FixedText<16> Country;
  FixedText<16> Remarks;
  uint8_t MyFriend;      // 1 when the file's friend list marks it
};

// One 5-tone decode code (InfoCode, 16 of them).
struct SiblingInfoCode {
  uint8_t CodeType;
  uint8_t UncodeAck;
  uint8_t ToneCount;
  FixedText<13> Tones;
  FixedText<16> ToneShow;
};

// One one-touch key (OneKeys, 18 of them).
struct SiblingOneKey {
  int16_t Kind;
  int16_t MenuType;
  int16_t CallAttr;
  int32_t CallList;
  int16_t CallKind;
  int16_t Content_ID;
};

// One basic encryption code (EMG_Codes, 32 of them).
struct SiblingEmgCode {
  int32_t Code_N;
  int32_t Code_E;
};

inline constexpr std::size_t kInfoCodes = 16;
inline constexpr std::size_t kOneKeys = 18;
inline constexpr std::size_t kEmgCodes = 32;
inline constexpr std::size_t kAutoRepFreqs = 250;
inline constexpr std::size_t kContacts = 10000;

}  // namespace Sibling
