/*
 * Hands out references into a codeplug set that the caller passes in, so no list or record is
 * copied and no state is kept here. The overloads come in pairs: a writable set yields a writable
 * reference, a const set a read-only one. Record types are only forward-declared, which is enough
 * to name a reference to an array of them; indexing, iterating or copying needs the full record
 * type. A reference stays tied to the set it came from and must not outlive it.
 */
#pragma once
// One list or settings record of a codeplug set, for files that work on a few lists and need
// neither the whole aggregate (model/codeplug.h) nor every record type: Codeplug::CHs(Data)
// is Data.CHs, Codeplug::DataHead(FileData) is FileData.DataHead. Each accessor names its
// member of CodeplugData; the caller includes the record headers (model/records/*.h) of the
// lists it reads. The database contacts (RX_Contacts) are not a plain array and are reached
// through model/codeplug.h.
#include <array>

#include "model/capacities.h"
#include "model/codeplug_fwd.h"
#include "model/records/fwd.h"
#include "platform/fixed_text.h"

namespace Codeplug {
// Writes through this reference land in the set itself. No change flag is raised here: an edit to
// Data counts as unsaved only while its bytes differ from FileData, so putting the old value back
// makes the two equal again.
DataHeadRecord& DataHead(CodeplugData& d);
// Picked for a const set, such as the one a const CodeplugSnapshot returns from data().
const DataHeadRecord& DataHead(const CodeplugData& d);
// Bind the result with auto&: plain auto drops the reference and copies the whole array, and edits
// would then miss the set.
std::array<ChannelData, kChannelSlots>& CHs(CodeplugData& d);
const std::array<ChannelData, kChannelSlots>& CHs(const CodeplugData& d);
std::array<SelfCodeData, kPersons>& Persons(CodeplugData& d);
const std::array<SelfCodeData, kPersons>& Persons(const CodeplugData& d);
std::array<Zone, kZones>& Zones(CodeplugData& d);
const std::array<Zone, kZones>& Zones(const CodeplugData& d);
std::array<ScanList, kScanLists>& Scans(CodeplugData& d);
const std::array<ScanList, kScanLists>& Scans(const CodeplugData& d);
std::array<CommunicationUnit, kAddressBook>& CBs(CodeplugData& d);
const std::array<CommunicationUnit, kAddressBook>& CBs(const CodeplugData& d);
std::array<Contact, kContacts>& Contacts(CodeplugData& d);
const std::array<Contact, kContacts>& Contacts(const CodeplugData& d);
// CodeplugStage::RunOnRadioLists neither keeps nor restores the List44 lists, so a step that
// writes them needs CodeplugStage::Run to be undone on failure.
std::array<List44Data, kList44>& List44A(CodeplugData& d);
const std::array<List44Data, kList44>& List44A(const CodeplugData& d);
std::array<List44Data, kList44>& List44B(CodeplugData& d);
const std::array<List44Data, kList44>& List44B(const CodeplugData& d);
std::array<List44Data, kList44>& List44C(CodeplugData& d);
const std::array<List44Data, kList44>& List44C(const CodeplugData& d);
// SMS9, SMS10 and SMS11 also stay outside what RunOnRadioLists puts back.
std::array<SMSData, kSmsPerList>& SMS9(CodeplugData& d);
const std::array<SMSData, kSmsPerList>& SMS9(const CodeplugData& d);
std::array<SMSData, kSmsPerList>& SMS10(CodeplugData& d);
const std::array<SMSData, kSmsPerList>& SMS10(const CodeplugData& d);
std::array<SMSData, kSmsPerList>& SMS11(CodeplugData& d);
const std::array<SMSData, kSmsPerList>& SMS11(const CodeplugData& d);
// Same record type and capacity as SMS9 to SMS11, but this list is restored by RunOnRadioLists.
std::array<SMSData, kSmsPerList>& PreSMSs(CodeplugData& d);
const std::array<SMSData, kSmsPerList>& PreSMSs(const CodeplugData& d);
std::array<Fmdata, kFmSlots>& FMs(CodeplugData& d);
const std::array<Fmdata, kFmSlots>& FMs(const CodeplugData& d);
std::array<AMData, kAmSlots>& AMs(CodeplugData& d);
const std::array<AMData, kAmSlots>& AMs(const CodeplugData& d);
std::array<List52Data, kList52>& List52(CodeplugData& d);
const std::array<List52Data, kList52>& List52(const CodeplugData& d);
// The leading :: is required: inside this namespace the function name hides the record type of the
// same name.
std::array<::List52Ext, kList52>& List52Ext(CodeplugData& d);
const std::array<::List52Ext, kList52>& List52Ext(const CodeplugData& d);
std::array<GCall_List, kGroupLists>& GCalls(CodeplugData& d);
const std::array<GCall_List, kGroupLists>& GCalls(const CodeplugData& d);
std::array<EMG_Code, kEmgCodes>& EMG_Codes(CodeplugData& d);
const std::array<EMG_Code, kEmgCodes>& EMG_Codes(const CodeplugData& d);
std::array<double, kAutoRepFreqs>& AutoRepFreqs(CodeplugData& d);
const std::array<double, kAutoRepFreqs>& AutoRepFreqs(const CodeplugData& d);
std::array<Tone2_Decode, kTone2Decodes>& Tone2_Decodes(CodeplugData& d);
const std::array<Tone2_Decode, kTone2Decodes>& Tone2_Decodes(const CodeplugData& d);
std::array<ToneTip, kToneTipSteps>& ToneTip_S(CodeplugData& d);
const std::array<ToneTip, kToneTipSteps>& ToneTip_S(const CodeplugData& d);
std::array<ToneTip, kToneTipSteps>& ToneTip_E(CodeplugData& d);
const std::array<ToneTip, kToneTipSteps>& ToneTip_E(const CodeplugData& d);
std::array<ToneTip, kToneTipSteps>& ToneTip_O(CodeplugData& d);
const std::array<ToneTip, kToneTipSteps>& ToneTip_O(const CodeplugData& d);
FixedText<32>& GpsExampleText(CodeplugData& d);
const FixedText<32>& GpsExampleText(const CodeplugData& d);
APRS_Information& AprsData(CodeplugData& d);
const APRS_Information& AprsData(const CodeplugData& d);
std::array<Wander_Channel, kWanderChannels>& WanderCHs(CodeplugData& d);
const std::array<Wander_Channel, kWanderChannels>& WanderCHs(const CodeplugData& d);
std::array<RomaZone, kRomaZones>& RomaZones(CodeplugData& d);
const std::array<RomaZone, kRomaZones>& RomaZones(const CodeplugData& d);
// A record of its own beside DataHead, separate from the OptionData group inside it.
Optional_Ex& OptionalExData(CodeplugData& d);
const Optional_Ex& OptionalExData(const CodeplugData& d);
Talk_Alias& TalkAliasData(CodeplugData& d);
const Talk_Alias& TalkAliasData(const CodeplugData& d);
// Bounded by kAesKeys, not by the kEmgCodes that sizes EMG_Codes, so an index checked for one list
// is not thereby valid for the other.
std::array<EMG_Code32, kAesKeys>& EMG_Code32s(CodeplugData& d);
const std::array<EMG_Code32, kAesKeys>& EMG_Code32s(const CodeplugData& d);
std::array<ZoneBarData, kZoneBars>& ZoneBars(CodeplugData& d);
const std::array<ZoneBarData, kZoneBars>& ZoneBars(const CodeplugData& d);
}  // namespace Codeplug
