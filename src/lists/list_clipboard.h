#pragma once
// The list-edit commands of the main window: copy, cut, paste, delete, insert and move of the
// entry of a grid row, with a list clipboard that holds one copied entry per list, and the
// reference checks that keep the other lists pointing at entries in use.
//
// Every operation takes the list kind and the grid row (1-based) and works on entry row - 1
// of the kind's array; for kind 17 on entry Mod_Edit::CurContactPage * 20,000 + row - 1. A
// row outside the list changes nothing (and gives false where there is a result).
#include <cstdint>

#include "model/list_clipboard_flags.h"
#include "model/notice.h"
#include "model/records/channel.h"
#include "model/records/contact.h"
#include "model/records/lists.h"

namespace Mod_Batch {

// One slot per list that can be copied, each the whole record of the last entry copied or
// cut from it (in-use state and record number included). Kinds 10, 11 and 12 share the
// message slot; kinds 7, 8, 14, 16 and 18 have none. Whether a slot holds something is
// ListClipboardFlags' business (model/list_clipboard_flags.h).
struct ListClipboardSlots {
  ChannelData Channel;
  SelfCodeData RadioId;
  Zone ZoneEntry;
  ScanList Scan;
  CommunicationUnit AddressBookEntry;
  Contact ContactEntry;
  Contact DatabaseEntry;
  SMSData Message;
  Fmdata Fm;
  AMData Am;
  GCall_List GroupList;
  Wander_Channel RoamChannel;
  RomaZone RoamZone;
};
extern ListClipboardSlots ListClipboard;

// Language texts (section OTHER) of what these operations refuse; they hand the refusal back
// in `notes` for the window to show.
inline constexpr int32_t kTextLastGroupContact = 99006;   // the last group-call contact stays
inline constexpr int32_t kTextInsertLastInUse = 99060;    // insert would push out the last entry

// True when Paste has something for the kind (kinds 10..12: any of their three flags).
bool HasClipboardEntry(int kind);

// Copies the entry into the kind's slot and sets the kind's flag (in use or not).
void CopyEntry(int kind, int32_t row);
// Copies, then takes the entry out of use and runs the kind's reference check. False for the
// VFO rows (copied only) and when the entry may not be taken out of use (the last group-call
// contact: copied, kept, and message 99006).
bool CutEntry(int kind, int32_t row, Notices& notes);
// Replaces the entry by the kind's slot: record number := row (contacts: also Code := row),
// name made unique, reference check. False when nothing was pasted (empty slot, a kind
// without paste, a VFO row with a slot not in use, or a paste that would take the last
// group-call contact out of use: message 99006).
bool PasteEntry(int kind, int32_t row, Notices& notes);
// Takes the entry out of use without copying; VFO rows and the last group-call contact stay.
void DeleteEntry(int kind, int32_t row);
// Kinds 0 and 5: entries from the row on move one place down (each position keeps its
// record number), the references to them follow, the row gets a free entry and the
// clipboard is pasted there. Refused with message 99060 when the last position (channel
// 4000, contact 10,000) is in use, and on the VFO rows. True when done.
bool InsertEntry(int kind, int32_t row, Notices& notes);
// Kinds 0 and 5: exchanges the entry with the one above (-1) or below (1); each position
// keeps its record number; no reference changes (the caller runs Mod_Update::SwapEntryRefs
// when the references are to follow). The 4000 channels and the two VFOs never exchange
// with each other across their border.
void MoveEntry(int kind, int32_t row, int16_t direction);

// Moves the entry of a row one place up (-1) or down (1), and every reference to the two
// entries follows them (Mod_Update::SwapEntryRefs), so that zones, scan lists, roaming zones,
// channels and settings keep pointing at the same settings, whichever control started the
// move. Channels, zones and contacts exchange their records (each position keeps its record
// number), roaming channels exchange whole. Other kinds, the first and last rows, and the
// border between channel 4000 and the VFOs: nothing. Returns the row the entry is on
// afterwards (the row itself when nothing moved).
int32_t MoveEntryKeepingRefs(int kind, int32_t row, int16_t direction);

// Which entries of the grids' list-edit menu are enabled for a row of a kind.
struct ListEditMenuState {
  bool copy = false, cut = false, paste = false, insert = false, del = false, up = false, down = false;
};
ListEditMenuState GetListEditMenuState(int kind, int32_t row);

// True when contact `index` (0..9999) is in use, a group call, and no other contact in use is
// a group call.
bool IsLastGroupContact(int32_t index);
// Clears the flags of kinds 10, 11 and 12.
void ClearMessageClipFlags();
// Every channel reference equal to newIndex - 1 becomes newIndex (alarm channels; zones in
// use: current channels and members; scan lists in use: priority channels and members).
void RenumberChannelRefs(int16_t newIndex);

}  // namespace Mod_Batch
