#pragma once
// The tables of the phone-app database exports, each described once: its name and per column
// the column's declaration and the source field of the row's record. The CREATE text is built
// from the declarations and comes out exactly as the phone application knows it
// (misspellings and odd blanks included, since SQLite keeps that text and derives each
// column's type affinity from it). One writer (db3_writer.h) walks these descriptions for
// every table.
//
// A table's rows come from one record each; a table whose columns take element j of an
// array field gives one row per element of that array (the member slots of a zone, the keys
// of the optional settings, ...), the other columns of such a row repeating the record's own
// field (the zone's ID).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "exchange/record_fields.h"
#include "model/conversions.h"
#include "platform/member_of.h"

namespace Db3 {

// The kinds of source fields, and one value read from a record (record_fields.h).
using ColKind = RecordFields::Kind;
using Value = RecordFields::Value;

// The name a column declaration gives (its first word).
constexpr std::string_view DeclaredName(std::string_view declaration) {
  const std::size_t first = declaration.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t end = declaration.find(' ', first);
  return declaration.substr(first, end == std::string_view::npos ? std::string_view::npos : end - first);
}
// Whether a declaration gives the column a text type (the phone app's spellings included).
constexpr bool DeclaresText(std::string_view declaration) {
  const std::string_view name = DeclaredName(declaration);
  const std::string_view type =
      declaration.substr(static_cast<std::size_t>(name.data() - declaration.data()) + name.size());
  return type.find("var") != std::string_view::npos || type.find("text") != std::string_view::npos;
}

struct Column {
  // The column as the create statement declares it, blanks included: its name, then its type.
  std::string_view declaration;
  std::string_view name;                    // the column, as the insert names it
  RecordFields::Field field;                // its source field: kind, text width, array elements
  // The value of the column in a row: element j of an array field.
  Value Get(const void* record, std::size_t j) const { return RecordFields::ValueOf(field, record, j); }
};

struct Table {
  // The create statement opens with `opening` (the phone app's own blanks), then the name and
  // each column's declaration, in the order of `columns`.
  Table(const char* name, std::span<const Column> columns, std::string_view opening = "create table ");
  const char* name;
  std::span<const Column> columns;          // in the order the rows give their values
  std::string create;                       // executed as it stands
  // Rows per record: the element count of the array columns, 1 when there are none.
  std::size_t RowsPerRecord() const;
};

// ---- building descriptions -------------------------------------------------------------

// A column declared as `declaration` taking the field `field`; a text field goes to a column
// of a text type and a number to one of another type, or the table does not compile.
consteval Column Declared(std::string_view declaration, RecordFields::Field field) {
  if (DeclaredName(declaration).empty()) throw "a column declaration names its column";
  if (DeclaresText(declaration) != (field.kind == ColKind::Text)) throw "a column's type is not its field's kind";
  return Column{declaration, DeclaredName(declaration), field};
}
// A column taking the field M of the row's record.
template <auto M>
consteval Column Field(std::string_view declaration) {
  return Declared(declaration, RecordFields::Of<M>());
}
// A column taking element j of the array field M (one row per element).
template <auto M>
consteval Column Element(std::string_view declaration) {
  return Declared(declaration, RecordFields::Element<M>());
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
