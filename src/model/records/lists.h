#pragma once
// The records of the lists other than channels and contacts.
// Every record follows the conventions stated in model/records.h.
#include <array>
#include <cstddef>
#include <cstdint>

#include "model/records/record_check.h"
#include "platform/fixed_text.h"

// A radio ID (250).
struct SelfCodeData {
  int16_t ID;
  int16_t Valid;
  int32_t Code;             // the DMR radio ID
  int16_t CC;
  FixedText<26> Name;
  FixedText<1> Reserved_Name;

  bool operator==(const SelfCodeData&) const = default;
};

// A zone (250).
struct Zone {
  int16_t ID;
  int16_t Valid;
  int16_t CH_Count;                    // 0..250 members
  std::array<int16_t, 250> CH_Index;   // 0-based positions in CHs; slots from CH_Count on ignored
  int16_t CurWorkCH;                   // side A, 0-based position in CHs
  int16_t CurWorkCH_Sub;               // side B, 0-based position in CHs
  std::array<uint8_t, 10> reserved1;
  FixedText<16> ZoneName;
  std::array<uint8_t, 11> reserved2;
  uint8_t ZoneHide;                    // 1 hides the zone on the radio
  std::array<uint8_t, 64> reserved3;

  bool operator==(const Zone&) const = default;
};

// A scan list (250).
struct ScanList {
  int16_t ID;
  int16_t Valid;
  FixedText<16> Name;
  FixedText<1> Reserved_Name;
  uint8_t Scn_Mode;
  uint8_t Scn_PriorityCh;
  int16_t Scn_PriorityCH1;   // 0 none, 1 names no channel, n >= 2 the channel at position n - 2
  int16_t Scn_PriorityCH2;
  uint8_t Scn_RevertCh;
  uint8_t Scn_LookBackTimeA;
  uint8_t Scn_LookBackTimeB;
  uint8_t Scn_DropoutDelay;
  uint8_t Scn_DwellTime;
  uint8_t Scn_Ext1;
  uint8_t Scn_Ext2;
  uint8_t Scn_Ext3;
  int16_t CH_Count;                    // 0..50 members
  std::array<int16_t, 50> Zone_Index;  // a zone reference per member slot
  std::array<int16_t, 50> CH_Index;    // 0-based positions in CHs
  std::array<uint8_t, 64> reserved1;

  bool operator==(const ScanList&) const = default;
};

// An address book entry (128).
struct CommunicationUnit {
  int16_t ID;
  int16_t Valid;
  FixedText<14> CallID;
  int16_t Num;
  FixedText<15> CBName;
  FixedText<1> Reserved_Name;
  std::array<uint8_t, 16> reserved1;

  bool operator==(const CommunicationUnit&) const = default;
};

// A receive group list (250).
struct GCall_List {
  int16_t ID;
  int16_t Valid;
  FixedText<35> G_Name;
  int16_t G_Count;                  // 0..64 members
  std::array<int32_t, 64> G_Call;   // 0-based positions in Contacts; empty slots -1

  bool operator==(const GCall_List&) const = default;
};

// A text message (four lists of 100).
struct SMSData {
  int16_t ID;
  int16_t Valid;
  int16_t Type;
  int16_t Readed;
  int16_t NextIndex;
  int16_t NoteAdd;          // in PreSMSs: the entry's own 0-based position
  int16_t Seq;
  int16_t SectorNum;
  int32_t Duration;
  double Size;
  int16_t Attr;
  int32_t Code;
  std::array<uint8_t, 16> reserved1;
  FixedText<200> Context;
  std::array<uint8_t, 56> reserved2;

  bool operator==(const SMSData&) const = default;
};

// An FM broadcast channel (101: positions 0..99 channels, 100 the FM VFO).
struct Fmdata {
  int16_t ID;
  int16_t Valid;
  int16_t Scan;             // 1 on, 0 off
  double RxFre;             // MHz
  std::array<uint8_t, 16> reserved1;

  bool operator==(const Fmdata&) const = default;
};

// An air-band AM channel (101: positions 0..99 channels, 100 the VFO).
struct AMData {
  int16_t ID;
  int16_t Valid;
  int16_t Scan;
  double RxFre;
  FixedText<16> Name;
  std::array<uint8_t, 28> reserved1;

  bool operator==(const AMData&) const = default;
};

// A basic encryption code (32). 65535 means not set.
struct EMG_Code {
  int32_t Code_N;
  int32_t Code_E;

  bool operator==(const EMG_Code&) const = default;
};

// An auto-repeater offset (250): the offset in MHz, 0 when the entry is empty.
using AutoRepFreq = double;

// An AES encryption key (255).
struct EMG_Code32 {
  uint8_t key_id;
  FixedText<64> EMG_Key;
  uint8_t aes_key_num;
  std::array<uint8_t, 30> reserved1;

  bool operator==(const EMG_Code32&) const = default;
};

// A GPS zone fence (32).
struct ZoneBarData {
  uint8_t BarMode;
  uint8_t BarZone;                  // position in the fence editor's zone selection list
  std::array<int16_t, 8> BarPos;    // latitude deg, min, 1/100 min, hemisphere; then longitude
  std::array<uint8_t, 6> reserved1;
  int32_t BarDistance;              // metres
  std::array<uint8_t, 32> reserved2;

  bool operator==(const ZoneBarData&) const = default;
};

// A roaming channel (250). It has no ID.
struct Wander_Channel {
  int16_t Valid;
  double RX_Freq;
  double TX_Freq;
  uint8_t CC;
  uint8_t Slot;
  FixedText<16> WCName;

  bool operator==(const Wander_Channel&) const = default;
};

// A roaming zone (64).
struct RomaZone {
  int16_t ID;
  int16_t Valid;
  FixedText<16> Name;
  int16_t RomaCH_Count;                   // 0..64 members
  std::array<int16_t, 64> RomaCH_Index;   // 0-based positions in WanderCHs
  std::array<uint8_t, 100> reserved1;

  bool operator==(const RomaZone&) const = default;
};

// Three lists of 256 entries carried as opaque content.
struct List44Data {
  int16_t ID;
  int16_t Valid;
  std::array<uint8_t, 40> Body;

  bool operator==(const List44Data&) const = default;
};

// A list of 50,000 entries carried as opaque content. ID is 32-bit here.
struct List52Data {
  int32_t ID;
  int16_t Valid;
  std::array<uint8_t, 40> Body;

  bool operator==(const List52Data&) const = default;
};

// A one-dimensional byte array of variable length held in fixed room, as the older file
// layout stores it: the number of dimensions (0: no array, 1: one), the lower bound and the
// element count, then the elements. Room for at most N elements.
template <std::size_t N>
struct VarByteArray {
  int16_t Dims;
  int32_t LBound;
  int32_t Count;                    // 0..N elements in use
  std::array<uint8_t, N> Elements;

  static constexpr std::size_t capacity() { return N; }
  bool operator==(const VarByteArray&) const = default;
};

// The companion of a List52Data entry (same position): a 16-bit value and a byte array that
// travels with the entry.
inline constexpr std::size_t kList52ExtCapacity = 256;
struct List52Ext {
  int16_t Value;
  VarByteArray<kList52ExtCapacity> Bytes;

  bool operator==(const List52Ext&) const = default;
};

HV_RECORD_CHECK(SelfCodeData);
HV_RECORD_CHECK(Zone);
HV_RECORD_CHECK(ScanList);
HV_RECORD_CHECK(CommunicationUnit);
HV_RECORD_CHECK(GCall_List);
HV_RECORD_CHECK(SMSData);
HV_RECORD_CHECK(Fmdata);
HV_RECORD_CHECK(AMData);
HV_RECORD_CHECK(EMG_Code);
HV_RECORD_CHECK(EMG_Code32);
HV_RECORD_CHECK(ZoneBarData);
HV_RECORD_CHECK(Wander_Channel);
HV_RECORD_CHECK(RomaZone);
HV_RECORD_CHECK(List44Data);
HV_RECORD_CHECK(List52Data);
HV_RECORD_CHECK(List52Ext);
