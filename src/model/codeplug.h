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
//
// Files that need only a list or two include model/codeplug_access.h (and the record headers
// of those lists), model/rx_contacts.h for the database contacts, or model/codeplug_sets.h to
// compare, clear, keep or stage whole sets.
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "model/capacities.h"
#include "model/codeplug_access.h"
#include "model/codeplug_fwd.h"
#include "model/codeplug_sets.h"
#include "model/records.h"
#include "model/rx_contacts.h"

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

  // Member by member as the implicit one would, but the fixed arrays and records are written
  // a page at a time and only where they differ: a fresh set (whose untouched pages read as
  // zero) takes memory only for the pages that hold something.
  CodeplugData& operator=(const CodeplugData& from);
};
static_assert(std::is_aggregate_v<CodeplugData>);
