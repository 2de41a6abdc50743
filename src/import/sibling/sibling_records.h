#pragma once
// The small records that every sibling model of the second group shares: the contact record of
// their contact lists and digital contact databases, the channel, and the entries of the tables
// whose defaults the groups set alike (5-tone decode codes, one-touch keys, basic encryption codes).
// Plain fixed-size records: arrays of them copy and reset as blocks.
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "model/capacities.h"
#include "model/codeplug_fwd.h"
#include "model/records/fwd.h"
#include "model/records/signalling.h"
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

// A channel of every sibling family. The oldest (R610HB) stores its raw channel in this
// memory order up to rec_only (its layout describes that part), so the members up to there keep
// that order; the streams of the others name their members in their own order. The members
// after roam_forbid are each family's own: PXTW5X files store set_tdma_item_en, NormalEmgCode
// and rec_only; R150HB files NormalEmgCode to ChExt1278 (and keep the spare two, which their
// defaults set -1); the second hardware variant's files the members from DisturE on, and its
// channels (and R610HB's) keep their contact and receive group list looked up (Call_ID_Index,
// GroupID_Index).
struct SiblingChannel {
  int16_t ID, Valid;
  double RX_Fre;
  int16_t Dup;
  double Offset_Fre;
  int16_t Type, Power, WN, Invert, OVIE, OacsuSet, TalkAround, Dec_Type, Dec_CTCSS, Dec_DCS, Enc_Type, Enc_CTCSS,
      Enc_DCS, Define_CTCSS;
  int32_t Call_ID;
  int16_t Own_ID, Ptt_ID, RepLock, SQLCON, ScanList, GroupID, RPGA, RPGRCODE_2T, RPGRCODE_5T, DTMFCode, CC, Slot,
      TDMA, TRUNK, BS_Mode, EMG_Key, Alone;
  int16_t Reserved_EMG_Code;
  int16_t EMG_Kind;
  FixedText<16> Name;
  int32_t Call_ID_Index;
  int16_t GroupID_Index;
  int16_t R2ToneDecGroup;
  uint8_t link_measure, simplex, DigiAprsUpDate, DigiAprsUpNum, rec_only;
  uint8_t AprsUpKind, AprsUpDate;
  int16_t Offset_Fre_Ex;
  uint8_t CurRoamZone, Response, roam_forbid, set_tdma_item_en, NormalEmgCode, ChExt1273, mul_emg, random_emg,
      ChExt1278;
  int32_t SpareLong;
  int16_t SpareInt;
  uint8_t DisturE, DisturFreq, dup_call, closure, tx_int, Response2, msg_rec, DataAckDisable;
  uint8_t R5ToneBot, R5ToneEot;   // not in TW500 files
};

// One 5-tone decode code (InfoCode, 16 of them) and one one-touch key (OneKeys, 18 of them):
// this program's own records, whose spare and working members the sibling files leave at 0.
using SiblingInfoCode = Tone5Infomation2;
using SiblingOneKey = OneKeys;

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
inline constexpr std::size_t kChannels = 4002;

// The process-wide records of one model group, all zero at start-up, and its digital contact
// database, which the file dispatch sizes before every open. Groups whose files fill the same
// record type keep their own copies, told apart by Tag.
template <class D, class Tag = D>
struct GroupStore {
  static_assert(std::is_trivially_copyable_v<D>);
  static D& Data() {
    static const std::unique_ptr<D> d = std::make_unique<D>();
    return *d;
  }
  static std::vector<SiblingContact>& Rx() {
    static std::vector<SiblingContact> list;
    return list;
  }
  static void Allocate(std::size_t entries) { Rx().assign(entries, SiblingContact{}); }
  // All zero is the start-up state (no temporary of this size on the stack).
  static void Reset(D& d) { std::memset(static_cast<void*>(&d), 0, sizeof(D)); }
  static void Reset() { Reset(Data()); }
};

// Declares a group's accessors in the group's namespace: Data(), the group's records (zero at
// start-up); RX_Contacts(), its digital contact database, which the file dispatch sizes
// (AllocateRxContacts, by default to the group's kRxContacts entries) before every open of a
// file of the group; with ResetData() as well, which puts the records (not the database) back
// in their start-up state.
#define HV_SIBLING_GROUP_STORE_DECLARATIONS(Records)          \
  Records& Data();                                             \
  std::vector<::Sibling::SiblingContact>& RX_Contacts();       \
  void AllocateRxContacts(std::size_t entries = kRxContacts);
#define HV_SIBLING_GROUP_ACCESSOR_DECLARATIONS(Records) \
  HV_SIBLING_GROUP_STORE_DECLARATIONS(Records)          \
  void ResetData();

// Defines a group's accessors over its store in the group's namespace, as its header declares
// them: Data(), RX_Contacts() and AllocateRxContacts(entries); with ResetData() as well.
#define HV_SIBLING_GROUP_STORE(Store)                                                    \
  auto Data()->decltype(Store::Data()) { return Store::Data(); }                         \
  std::vector<::Sibling::SiblingContact>& RX_Contacts() { return Store::Rx(); }          \
  void AllocateRxContacts(std::size_t entries) { Store::Allocate(entries); }
#define HV_SIBLING_GROUP_ACCESSORS(Store) \
  HV_SIBLING_GROUP_STORE(Store)           \
  void ResetData() { Store::Reset(); }

}  // namespace Sibling
