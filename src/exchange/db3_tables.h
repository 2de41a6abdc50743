#pragma once
// The tables of the phone-app database exports, each described once: its name, the CREATE
// text exactly as the phone application knows it (misspellings and odd blanks included,
// since SQLite keeps that text and derives each column's type affinity from it), and per
// column the source field of the row's record and the field's kind. One writer
// (db3_writer.h) walks these descriptions for every table.
//
// A table's rows come from one record each; a table whose columns take element j of an
// array field gives one row per element of that array (the member slots of a zone, the keys
// of the optional settings, ...), the other columns of such a row repeating the record's own
// field (the zone's ID).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "exchange/record_fields.h"
#include "model/conversions.h"
#include "platform/member_of.h"

namespace Db3 {

// The kinds of source fields, and one value read from a record (record_fields.h).
using ColKind = RecordFields::Kind;
using Value = RecordFields::Value;

struct Column {
  const char* name;                         // the column, as the insert names it
  RecordFields::Field field;                // its source field: kind, text width, array elements
  // The value of the column in a row: element j of an array field.
  Value Get(const void* record, std::size_t j) const { return RecordFields::ValueOf(field, record, j); }
};

struct Table {
  const char* name;
  std::string_view create;                  // executed as it stands
  std::span<const Column> columns;          // in the order the rows give their values
  // Rows per record: the element count of the array columns, 1 when there are none.
  std::size_t RowsPerRecord() const;
};

// ---- building descriptions -------------------------------------------------------------

// A column taking the field M of the row's record; K states the field's kind and must be it.
template <ColKind K, auto M>
constexpr Column Field(const char* name) {
  constexpr RecordFields::Field f = RecordFields::Of<M>();
  static_assert(f.kind == K, "the column's kind is not its field's");
  return Column{name, f};
}
// A column taking element j of the array field M (one row per element).
template <ColKind K, auto M>
constexpr Column Element(const char* name) {
  constexpr RecordFields::Field f = RecordFields::Element<M>();
  static_assert(f.kind == K, "the column's kind is not its field's");
  return Column{name, f};
}

// ---- records of the rows that no codeplug record holds ---------------------------------

// The row of `machine`: the band mode and the program's own model code.
struct MachineRow {
  int16_t id;
  FixedText<6> type;
};
// The row of `android_metadata`.
struct LocaleRow {
  FixedText<5> locale;
};
// A row of `Order_Code`: a key of the contact lookup table and its list position.
struct OrderCodeRow {
  double Order_Code;
  int32_t Order_Code_Index;
};

// ---- the tables ---------------------------------------------------------------------------

extern const Table T_ChannelData, T_zones, T_zoness, T_option, T_option_key, T_Optional_Ex, T_ToneTip_S,
    T_ToneTip_E, T_ToneTip_O, T_Talk_Alias, T_APRS_Information, T_APRS_Information_DigiAprsSlot,
    T_APRS_Information_DigiUpChan, T_APRS_Information_DigiUpId1, T_APRS_Information_DigiUpAttr1, T_ScanList,
    T_ScanList_ScanSetting, T_ScanList_ChannelList2, T_ScanList_ChannelList2_Zone_Index,
    T_ScanList_ChannelList2_CH_Index, T_Fmdata, T_Contacts, T_GCall_List, T_GCall_List_G_Call, T_Order_Code,
    T_Wander_Channel, T_Cur_RomaZones, T_Cur_RomaZonesList, T_EMG_Code32s, T_emg_codes, T_QiuckCall,
    T_StatusInformation, T_OneKeys, T_SelfCodeData, T_SMSData, T_GroupCallS_64, T_GroupCallS_64_list,
    T_CommunicationUnit, T_Tone2Data, T_tone2inf, T_Tone2_Decode, T_Tone5Data, T_Tone5Infomation2,
    T_Tone5InfoStart, T_Tone5InfoEnd, T_Tone5Info, T_CurTone5DefineTS, T_DTMFData, T_DTMFEncInfo, T_DTMFEncStart,
    T_DTMFEncEnd, T_DTMFKill, T_DTMFStun, T_alert_Information, T_alert_Information_contact, T_machine,
    T_android_metadata, T_DigitContacts;

// The 57 tables of the full export, in the order they are created.
std::span<const Table* const> FullSchema();
// The two tables of the digital contact database export, in the order they are created.
std::span<const Table* const> ContactsSchema();

}  // namespace Db3
