#pragma once
// The list import's working copies and what works on them: header matching (titles to
// column numbers), the reset of a working copy, the storing of one field of an import line,
// the hand-over of a working copy to the live list, and the resolution by name of every
// reference between the lists once the working copies have been taken over.
//
// An import run never writes a live list while it reads: every line goes into the working
// copy of its list type, references to other lists are kept as lookup texts (names, and
// frequencies or radio IDs where duplicate names are allowed) and turned back into indices
// after the take-over. The run itself (files, conflicts, progress) is list_import_run.h.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "lists/finders.h"
#include "model/codeplug.h"

namespace Mod_ListPort {

// A field or line that cannot be stored (a record number outside the list, a text that does
// not convert, a value that does not fit, too many members). Ends the reading of its file.
struct ImportFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
  ImportFailure(const std::string& what, int16_t listColumn, std::string userReason)
      : std::runtime_error(what), column(listColumn), reason(std::move(userReason)) {}
  int16_t column = -1;   // the list column the failure is about, -1 unknown
  int position = 0;      // the field of the line (from 1), 0 unknown
  std::string value;     // that field's text
  std::string reason;    // why, for the user; empty: the value cannot be stored in its field
};

// ---- header matching -----------------------------------------------------------------

// One column number per header position; -1 none, 0 the number column.
extern std::vector<int16_t> ImportColumnMap;
// The receive group list file being read uses one column per member.
extern bool GCallNumberedHeader;

// The column that a header title names in a list type (cleaned at both ends, compared
// exactly); -1 for none or a type outside 0..21. Reads GCallNumberedHeader for type 8.
int16_t MatchHeaderField(int listType, std::string_view title);
// The titles of a list type, built once for a header: MatchTitle walks them.
class HeaderTitles {
 public:
  explicit HeaderTitles(int listType);
  int16_t Match(std::string_view title) const;

 private:
  struct Entry {
    std::string text;
    int16_t column;
  };
  std::vector<Entry> first_, second_;  // second: the fixed English contact titles
};
// Positions of the column map of a list type (by IsSameName and the group list layout).
int ColumnMapSize(int listType);
// Re-creates ImportColumnMap for the list type, every position -1 (a type outside 0..21
// keeps the size).
void InitColumnMap(int listType);

// ---- working copies ------------------------------------------------------------------

struct ChannelRefs {
  std::string ContactName, RadioIdName, ScanListName, GroupListName, RoamZoneName;
  int16_t ContactCallType = -1;
  int32_t ContactId = -1;
  // The line's columns that depend on other columns or set fields that other columns set
  // too: held until every field of the line is read, so that their order in the file does
  // not matter (the transmit frequency, the custom tone, the DMR mode).
  std::optional<double> TxFre;
  std::optional<int16_t> DefineCtcss;
  std::optional<uint8_t> DmrMode;
};
struct ZoneRefs {
  std::string CurCHName, SubCHName;
  double CurCHRx = -1, CurCHTx = -1, SubCHRx = -1, SubCHTx = -1;
  std::array<std::string, 250> MemberNames;
  std::array<double, 250> MemberRx{}, MemberTx{};
};
struct ScanRefs {
  std::string Pri1Name, Pri2Name;
  double Pri1Rx = -1, Pri1Tx = -1, Pri2Rx = -1, Pri2Tx = -1;
  std::array<std::string, 50> MemberNames;
  std::array<double, 50> MemberRx{}, MemberTx{};
};
struct GroupRefs {
  std::array<std::string, 64> MemberNames;
  std::array<int32_t, 64> MemberIds{};
};
struct RoamZoneRefs {
  std::array<std::string, 64> MemberNames;
};
struct OneKeyRefs {
  std::string CallName;
  int16_t CallType = -1;
  int32_t CallId = -1;
};

// The digital contact database's working copy, held by use like the live one (the same
// chunked list): a chunk exists once a record in it was written; a record of a missing chunk
// is the free record of its position. The take-over shares the chunks with the live list.
class ContactDbCopy {
 public:
  // The record of index i for writing (its chunk is made, filled with free records).
  Contact& At(std::size_t i) { return list_.Mutable(i); }
  // The record of index i when its chunk exists, else nullptr (a free record).
  const Contact* Find(std::size_t i) const { return list_.Find(i); }
  void Clear() { list_.Reset(ContactBlank::kFree); }
  static Contact ResetRecord(std::size_t i) { return FreeContactRecord(i); }
  // The live database becomes the working copy (chunks shared until written).
  void CopyTo(RxContactList& live) const { live = list_; }

 private:
  RxContactList list_;
};

// Each list's copy has the type of the live list it is copied into; the broadcast lists hold
// channels 1..100 only, without the VFO slot the live lists keep after them.
struct ImportLists {
  decltype(CodeplugData::CHs) CHs;
  decltype(CodeplugData::Persons) Persons;
  decltype(CodeplugData::Zones) Zones;
  decltype(CodeplugData::Scans) Scans;
  decltype(CodeplugData::CBs) CBs;
  decltype(CodeplugData::Contacts) Contacts;
  decltype(CodeplugData::PreSMSs) PreSMSs;
  std::array<Fmdata, kFmSlots - 1> FMs;
  decltype(CodeplugData::GCalls) GCalls;
  decltype(Tone5Data::Info) Tone5Infos;
  decltype(Tone2Data::Inf) Tone2Infs;
  decltype(DTMFData::DTMFEncInfo) DTMFEncInfos;
  decltype(DataHeadRecord::QuickCallList) QuickCalls;
  decltype(DataHeadRecord::StatusInfoList) StatusInfos;
  decltype(DataHeadRecord::OneKeyList) OneKeys_;
  decltype(CodeplugData::AutoRepFreqs) AutoRepFreqs;
  decltype(CodeplugData::WanderCHs) WanderCHs;
  decltype(CodeplugData::RomaZones) RomaZones;
  decltype(CodeplugData::AprsData) Aprs;
  std::array<AMData, kAmSlots - 1> AMs;
  decltype(CodeplugData::ZoneBars) ZoneBars;
};
// The working copies (ImportData_CHs is ImportData().CHs, ...) and the database's.
ImportLists& ImportData();
ContactDbCopy& ImportData_RX_Contacts();

struct ImportRefs {
  std::array<ChannelRefs, kChannelSlots> CHs;
  std::array<ZoneRefs, kZones> Zones;
  std::array<ScanRefs, kScanLists> Scans;
  std::array<GroupRefs, kGroupLists> GCalls;
  std::array<RoamZoneRefs, kRomaZones> RomaZones;
  std::array<OneKeyRefs, 24> OneKeys_;
};
ImportRefs& ImportRefsOf();

// References that settings records hold into lists being replaced, kept by name or value
// across the take-over.
struct SavedRefs {
  std::string AnaChanName, DigiChanName;
  double AnaChanRx = -1, AnaChanTx = -1, DigiChanRx = -1, DigiChanTx = -1;
  std::string WorkZone1Name, WorkZone2Name;
  double UhfAutoRepFreq = 0, VhfAutoRepFreq = 0;   // kept from one run to the next
};
extern SavedRefs ImportSavedRefs;

// One flag per list type: a file of that type had its header accepted in this run (and,
// unlike a file that failed after it, was read to its end).
extern std::array<bool, 22> ImportAccepted;
// The conflict flags of the run.
extern bool ConflictWarned, ConflictAsked;
extern int16_t ConflictRename;   // 0 undecided, 1 rename, 2 keep

// Resets the working copy and lookup texts of a list type.
void ClearImportList(int listType);
// Stores one field (column > 0) of record `recordNumber` (1-based). Throws ImportFailure.
void StoreField(int listType, int32_t recordNumber, int16_t column, std::string_view text);
// After the last field of a line (the rules that tie fields of one record together).
void FinishLine(int listType, int32_t recordNumber);
// The working copy replaces the live list.
void TakeOverImportList(int listType);

// ---- resolution after the take-over --------------------------------------------------

void FillLookupTexts(int listType);
void ResolveMembers(int listType);
void ResolveReferences(int listType);
// The rules by which a member name finds its entry, for the resolution and for the check
// before the take-over alike: a zone or scan list member is the first channel of the name
// (with duplicate names allowed: of the name and both frequencies, none without them); a
// receive group member is a group-call contact (with duplicate names allowed: of the radio ID).
int16_t MemberChannel(const Mod_Show_CBL::ChannelFinder& finder, std::string_view name, double rx, double tx);
bool IsGroupMember(const Contact& c, int32_t id);
// The 1-based number of the first live offset > 0 equal to the value, as text; "0" none.
std::string FindAutoRepFreq(double value);

}  // namespace Mod_ListPort

namespace Mod_List_Fun {
// Clears ImportAccepted and resets every working copy (the start of an import run).
void ResetImportLists();
}  // namespace Mod_List_Fun
