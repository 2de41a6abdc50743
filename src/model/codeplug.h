#pragma once
// The codeplug as one aggregate of every list array and settings record, and its two
// process-wide instances: the live data (Data), which the editors, the grids and the radio
// codec work on, and the file image (FileData), which the file layer writes and reads and
// the unsaved-change test compares against.
//
// A list array is named after its live name without the "Data_" prefix (Data_CHs is
// Data.CHs, FileData_CHs is FileData.CHs); a single settings record keeps its live name
// (Data.DataHead, Data.AprsData, ...). The groups inside the settings record are reached
// through it: Data.DataHead.OptionData, Data.DataHead.Tone5SetData, ...
//
// Neither instance is ever resized. Copying one into the other is an assignment
// (FileData = Data); comparing them is Data == FileData, a compare of the bytes that hold
// fields. The digital contact database (RX_Contacts) is held by use, in chunks shared
// between the sets until written (model/chunked_list.h), so a new codeplug costs little and
// the copy and the compare cost in proportion to the entries in use. The rest of the
// aggregate is still about 20 MB: never make a copy of it on the stack.
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "model/capacities.h"
#include "model/chunked_list.h"
#include "model/codeplug_fwd.h"
#include "model/records.h"

// The free record of a digital contact position: empty texts, ID and Code the record number.
Contact FreeContactRecord(std::size_t index);

// Blank records of the contact database: kind 0 all zero (the state at start-up), kind 1 the
// free record of each position (a new codeplug).
struct ContactBlank {
  static constexpr uint8_t kZero = 0;
  static constexpr uint8_t kFree = 1;
  static void Fill(Contact* out, std::size_t first, std::size_t n, uint8_t kind);
};
inline constexpr std::size_t kRxChunk = 1024;   // entries per chunk (about 200 KB)
using RxContactList = ChunkedList<Contact, kRxContacts, kRxChunk, ContactBlank>;

struct CodeplugData {
  // The settings record: header, 5-tone, DTMF, 2-tone, optional settings, alarm, one-touch.
  DataHeadRecord DataHead;
  // List arrays.
  std::array<ChannelData, kChannelSlots> CHs;
  std::array<SelfCodeData, kPersons> Persons;
  std::array<Zone, kZones> Zones;
  std::array<ScanList, kScanLists> Scans;
  std::array<CommunicationUnit, kAddressBook> CBs;
  std::array<Contact, kContacts> Contacts;
  RxContactList RX_Contacts;
  std::array<List44Data, kList44> List44A;
  std::array<List44Data, kList44> List44B;
  std::array<List44Data, kList44> List44C;
  std::array<SMSData, kSmsPerList> SMS9;
  std::array<SMSData, kSmsPerList> SMS10;
  std::array<SMSData, kSmsPerList> SMS11;
  std::array<SMSData, kSmsPerList> PreSMSs;
  std::array<Fmdata, kFmSlots> FMs;
  std::array<AMData, kAmSlots> AMs;
  std::array<List52Data, kList52> List52;
  std::array<::List52Ext, kList52> List52Ext;   // the record type shares the member's name
  std::array<GCall_List, kGroupLists> GCalls;
  std::array<EMG_Code, kEmgCodes> EMG_Codes;
  std::array<AutoRepFreq, kAutoRepFreqs> AutoRepFreqs;
  std::array<Tone2_Decode, kTone2Decodes> Tone2_Decodes;
  // The three prompt-tone sequences (one block).
  std::array<ToneTip, kToneTipSteps> ToneTip_S;
  std::array<ToneTip, kToneTipSteps> ToneTip_E;
  std::array<ToneTip, kToneTipSteps> ToneTip_O;
  FixedText<32> GpsExampleText;
  APRS_Information AprsData;
  std::array<Wander_Channel, kWanderChannels> WanderCHs;
  std::array<RomaZone, kRomaZones> RomaZones;
  Optional_Ex OptionalExData;
  Talk_Alias TalkAliasData;
  std::array<EMG_Code32, kAesKeys> EMG_Code32s;
  std::array<ZoneBarData, kZoneBars> ZoneBars;
};
static_assert(std::is_aggregate_v<CodeplugData>);

// True when every field of every record of the two sets is equal, byte for byte (padding
// between fields is ignored; doubles compare bit for bit, so an unchanged NaN is equal).
bool operator==(const CodeplugData& a, const CodeplugData& b);

// Sets every byte of a set to zero (the state of both sets at start-up).
void ClearCodeplugData(CodeplugData& d);

// A third set that keeps a copy of a set, to compare with or to put back. The copy shares
// the database chunks with its source (they are copied only when one side writes them).
class CodeplugSnapshot {
 public:
  explicit CodeplugSnapshot(const CodeplugData& from);
  ~CodeplugSnapshot();
  CodeplugSnapshot(const CodeplugSnapshot&) = delete;
  CodeplugSnapshot& operator=(const CodeplugSnapshot&) = delete;
  const CodeplugData& data() const { return *copy_; }
  CodeplugData& data() { return *copy_; }
  void RestoreTo(CodeplugData& to) const;

 private:
  CodeplugData* copy_;
};

// Staging of an operation that rebuilds a set from outside data (a radio read decoded into
// the live data, a file or a sibling file read into the file image): Run keeps what it needs
// to put the set back, runs the step, and on failure (false, or any exception, a chunk
// allocation failure included) puts the set back exactly as it was. Nothing is copied in
// proportion to the database: its chunks are shared with the kept state and copied only as
// the step writes them; the rest of the set (about 20 MB) is copied once.
//   bool ok = CodeplugStage::Run(FileData, [&] { return ReadSiblingFile(path, FileData); });
// An exception is caught, the set put back, and rethrown to the caller.
namespace CodeplugStage {
bool Run(CodeplugData& set, const std::function<bool()>& step);
}  // namespace CodeplugStage
