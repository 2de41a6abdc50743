#pragma once
// A new codeplug: the default contents of every list and settings record of the live data,
// and the copy of the result into the file image so that a new codeplug counts as saved.
//
// Most procedures set every field of their records. Several settings procedures change only
// the fields they name; the others keep their current values (zero at start-up, the values
// of the codeplug open before after File New). Each procedure below says which.
//
// The default frequencies (channels, VFOs, roaming channel 1, the VFO scan and auto-repeater
// ranges) follow the band limits in force at the moment of the call, so the band string must
// have been parsed first.
#include <cstddef>
#include <cstdint>
#include <span>

#include "model/codeplug_fwd.h"

struct CodeplugData;
struct OneKeys;
struct Zone;
struct ScanList;
struct RomaZone;
struct GCall_List;
struct Tone5Info;
struct Tone5Data;
struct tone2inf;
struct StatusInformation;
struct SMSData;
struct Fmdata;

namespace ModInitData {

// How a default clears a text field: with blanks (a new codeplug), or with a zero character
// followed by blanks (as reading an empty text from a file leaves it).
enum class TextClear { Blanks, ZeroThenBlanks };

// Builds a new codeplug in the live data, in this order: clears the list clipboard flags;
// names the data "new.rdt" (IsNewFile true); stamps the header (ModModel::SetDefaultModel);
// signalling, optional settings, alarm, zone fence and one-touch defaults; encryption codes
// and keys; the channels (InitChannelDefault); every list; then copies the live data into
// the file image, which afterwards equals it.
void InitAllData();

// Frees all 4002 channel slots: ID := position + 1, Valid := 0, Call_ID_Index and
// GroupID_Index := -1; every other field keeps its value.
void InitChannelData();

// Loads the default channel template, frees the channel slots, then makes channel 1 and VFO A
// at the middle of band 0 and channel 2 and VFO B at the middle of band 1 from the template
// (simplex, no offset).
void InitChannelDefault();

// The start-up contents of the radio information record (today's date).
void InitEMGData();

// ---- the default procedures that InitAllData runs --------------------------------------
// Settings groups (only the fields the defaults name are set; see the .cpp).
void InitTone5Data();
// The custom 5-tone standard of a new codeplug (digits 0..F, in 0.1 Hz) into t.
void SetCustomTonesDefault(Tone5Data& t);
void InitDTMFData();
void InitTone2Data();       // the 2-tone settings and encode entries, and the 16 decode entries
void InitOptionData();
void InitToneTips();
void InitGpsExampleText();
void InitAprsData();
void InitWanderChannels();
void InitRomaZones();
void InitOptionalEx();
void InitTalkAlias();
void InitAlertData();
void InitZoneBars();
void InitOneTouch();
// One one-touch key as a new codeplug has it (key k, 0-based).
void ResetOneKey(OneKeys& key, std::size_t k);
void InitEmgCodes();
void InitAesKeys();
// Lists.
void InitPersons();
void InitZones();
void InitScans();
void InitCBs();
void InitContacts();        // the 10,000 contacts; contact 1 "Contact 1" is in use
void InitRxContacts();      // the 500,000 entries of the digital contact database
void InitList44();
void InitMessages();
void InitFMs();
void InitAMs();
void InitList52();
void InitGCalls();
void InitAutoRepFreqs();

// ---- the free state of single lists, for any codeplug ----------------------------------
// The procedures above run these on the live data (with TextClear::Blanks); reading a
// codeplug file runs them on the data it fills before it takes the used records.
void InitChannelData(CodeplugData& d);                  // as InitChannelData()
void InitPersons(CodeplugData& d);                      // ID := position + 1, Valid := 0
void InitZones(CodeplugData& d, TextClear text);
void InitScans(CodeplugData& d, TextClear text);
void InitCBs(CodeplugData& d);
void InitGCalls(CodeplugData& d, TextClear text);
void FreeTone5Codes(CodeplugData& d);                   // the 100 5-tone encode IDs
void FreeTone2Codes(CodeplugData& d, TextClear text);   // the 24 2-tone encode entries
void FreeTone2Decodes(CodeplugData& d, TextClear text); // the 16 decode entries (ID 0-based)
void FreeStatusMessages(CodeplugData& d, TextClear text);
void FreePreSMSs(CodeplugData& d);                      // also NoteAdd := position
void FreeFMs(CodeplugData& d);                          // ID, Valid := 0, Scan := 0
void FreeAMs(CodeplugData& d);
// The same on one list of any codeplug or working copy.
void FreeZones(std::span<Zone> zones, TextClear text);
void FreeGCalls(std::span<GCall_List> lists, TextClear text);
// A free scan list: ID the position, no members, the name cleared; the scan settings keep
// their values.
void FreeScans(std::span<ScanList> scans, TextClear text);
// A free roaming zone: ID the position, no members; the name keeps its value.
void FreeRomaZones(std::span<RomaZone> zones);
void FreeTone5Codes(std::span<Tone5Info> info, TextClear text);
void FreeTone2Codes(std::span<tone2inf> inf, TextClear text);
void FreeStatusMessages(std::span<StatusInformation> list, TextClear text);
void FreePreSMSs(std::span<SMSData> list);
void FreeFMs(std::span<Fmdata> fms);

}  // namespace ModInitData

namespace ModModel {
// Stamps the header of the live settings record: Model "R440MB" (blank-filled), Version
// "V110", Band := ModMain::BandType. CurModel, CurModelVer and BandType are not changed.
void SetDefaultModel();
}  // namespace ModModel
