#pragma once
// Reference maintenance: the checks that keep the references between the lists pointing at
// entries in use after an entry stops or starts being in use, the validators they use, the
// member-list removals, and the renumbering of references when entries move.
//
// Every check reads and writes the live data (Data) and changes only the referring fields it
// names; a reference that cannot be repaired (no entry in use to point to) is left as it is.
// References read from records may hold any value: counts are clamped to their arrays and a
// reference outside its list is repaired or left, never used to index an array.
#include <cstdint>
#include <span>

#include "model/records/fwd.h"
#include "model/records/lists.h"

namespace Mod_Update {

// ---- validators (return the repaired value; change nothing) ---------------------------

// The scan list when it is in use, else 255 (none).
int16_t ValidScanListRef(int32_t ref);
// The 1-based receive group list when it is 1..250 and in use, else 0 (none).
int16_t ValidGroupListRef(int32_t ref);
// Kept-or-first rule: the reference when it names an entry in use, else the first entry in
// use, else 0. Alarm channels: channels 0..3999 in use and of the type (-1 any, 0 analog,
// 1 digital).
int16_t ValidAlarmChannel(int32_t ref, int type);
int16_t ValidDtmfRef(int32_t ref);
int16_t Valid2ToneRef(int32_t ref);
int16_t Valid5ToneRef(int32_t ref);
int16_t ValidFmRef(int32_t ref);     // FM channels 0..99, never the FM VFO
uint8_t ValidAmRef(uint8_t ref);     // AM channels 0..99, never the AM VFO
int16_t ValidZoneRef(int32_t ref);
// 1-based number of the first 2-tone decode entry in use; 0 when none.
int16_t FirstUsed2ToneDecode();
// Index of the first contact (10,000-entry list) / radio ID in use; -1 when none.
int32_t FirstUsedContact();
int16_t FirstUsedRadioId();
int32_t CountUsedContacts();
int16_t CountUsedRadioIds();
// 0 for a group call (1), 2 for an all call (2), 1 otherwise; a one-touch CallKind holds
// this value + 1.
int16_t CallTypeToOneKeyType(int32_t callType);
// b when value is a, a when it is b, else value.
int32_t SwapValue(int32_t value, int32_t a, int32_t b);

// ---- member removal (later members move up; the count drops by one) --------------------

// Removes the member at the position of a zone / scan list in use; a list left without
// members is no longer in use.
void RemoveZoneMember(Zone& zone, int32_t position);
void RemoveScanMember(ScanList& scan, int32_t position);
// Removes the member at the position of a roaming zone; left without members, it is no
// longer in use.
void RemoveRoamZoneMember(int32_t position, RomaZone& zone);
// Removes every member equal to the contact from a receive group list in use; a list in use
// left without members (also when the contact was not a member) is no longer in use.
void RemoveGroupListMember(int32_t contact, GCall_List& list);
void RemoveContactFromGroupLists(int32_t contact);
// Removes the roaming channel from every roaming zone in use.
void RemoveRoamChannelFromZones(int32_t channel);

// ---- checks ---------------------------------------------------------------------------

// After channel row r (1-based) went out of or came into use (old: its Valid before): the
// alarm channels are validated; a channel gone out of use leaves every zone and scan list
// in use (all its occurrences), the zones' current channels are repaired, then the scan
// priority channels; grid 2 is redrawn.
void CheckZoneScanMembers(int32_t row, int16_t oldValid);
// After radio ID row r changed its use: channels follow to the first radio ID in use, or
// all name the only radio ID in use; grid 0 is redrawn.
void CheckChannelRadioIdRef(int32_t row, int16_t oldValid);
// After contact row r (10,000-entry list) changed: group lists, one-touch keys and the
// channels' contacts are repaired.
void CheckContactRefs(int32_t row, int16_t oldValid, int16_t oldCallType);
// Channels in use: GroupID validated; grid 0 redrawn when `redraw` is set.
void CheckChannelGroupRef(bool redraw);
// Channels in use: ScanList validated.
void CheckChannelScanRef();
// Current zones kept-or-first; priority zones naming no zone in use become 0.
void CheckZoneRefs();
void CheckFmRef();
void CheckAmRef();
// Channels' DTMF, 2-tone and 5-tone codes and 2-tone decode entries, the alarm's code and
// the quick calls; grid 0 redrawn.
void CheckChannelSignallingRefs();
// Auto-repeater selections naming an empty offset (below 0.001 MHz) or no entry become 0.
void ClearEmptyRepeaterRefs();
// Scan lists not in use lose their priority channels; in a scan list in use a priority
// channel that is not one of its members becomes 0.
void CheckScanPriorityChannels();
// While contacts are decoded: the contact at the radio's position `old` became entry `neu`.
void ReplaceContactIndex(int32_t old, int32_t neu);
// The same for a whole decode in one pass: newOfOld[p] is the entry that the radio's
// position p became (-1: none). Each reference is replaced at most once, so a new index that
// equals another old position is not replaced again.
void ReplaceContactIndices(std::span<const int32_t> newOfOld);
// After entries a and b (0-based) of list kind 0, 2, 5 or 19 were exchanged, exchanges
// every reference to them in the other lists. Other kinds: nothing.
void SwapEntryRefs(int32_t a, int32_t b, int kind);
inline void ClampChannelRefs(int32_t a, int32_t b, int kind) { SwapEntryRefs(a, b, kind); }

// ---- renumbering after an insert ------------------------------------------------------

// Entries first..last moved one place down (to first+1..last+1). Every reference v to one
// of them whose entry was in use (movedInUse[v - first] != 0) becomes v + 1; each reference
// moves at most once.
// Channels: the alarm channels; in zones in use the current channels and the members; in
// scan lists in use the priority channels and the members.
void ShiftChannelRefs(int32_t first, int32_t last, const uint8_t* movedInUse);
// Contacts (10,000-entry list): channels' Call_ID, members of receive group lists in use and
// one-touch keys that call a contact.
void ShiftContactRefs(int32_t first, int32_t last, const uint8_t* movedInUse);

}  // namespace Mod_Update
