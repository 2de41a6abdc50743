#pragma once
// Conflicts met while a list file is imported: a line whose name the file already used in
// its list (of the lists whose names are unique: channels while duplicate names are off,
// radio IDs, zones, scan lists, contacts, receive group lists, roaming channels and zones),
// a channel line identical to an earlier one, a contact line whose radio ID and call type an
// earlier line already used. Only the file's own earlier lines count (the
// working copy of the list type). Each conflict adds a line to the message list that the
// conflict viewer shows after the run; the import asks the user how to go on.
//
// The name, channel and contact tests go through indexes kept up to date as the lines are
// stored (NoteStored), so a file of thousands of lines costs no walk of its list per line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Mod_List_Conflict {

inline constexpr int32_t MaxConflictMessages = 10000;
extern std::vector<std::string> ConflictMessages;
extern int32_t ConflictCount;

// Checks one field of a data line before the line is stored: 0 none, 1 the contact's radio
// ID and call type are taken, 2 the name is taken (or the channel is already present). On 1
// or 2 the message line has been added. Throws Mod_ListPort::ImportFailure for a colour code
// that is not a number or a radio ID beyond 32 bits.
int16_t CheckFieldConflict(int listType, int32_t recordNumber, int16_t column, std::string_view text);
// Starts a channel line of the record number: the channel work values become those of the
// record as a line leaves it when the file has no column for them, so nothing of an earlier
// line (or an earlier file) is compared.
void BeginChannelLine(int32_t recordNumber);
// The channel check of a line, after its fields were checked (whatever the order of its
// columns): with duplicate channel names off, a name an earlier line used; with them on, a
// channel identical to an earlier one (name, receive frequency, contact, colour code, slot).
// 0 or 2, as CheckFieldConflict; the message quotes the slot text.
int16_t CheckChannel(int32_t recordNumber, std::string_view slotText);
// The contact check alone: the radio ID of the line (column 1, checked before) with this call
// type; the message quotes the text.
int16_t CheckContactId(int32_t recordNumber, int callType, std::string_view text);
void AddConflictMessage(const std::string& text);
std::string FormatConflictMessage(int16_t kind, int listType, int32_t recordNumber, int32_t existingIndex,
                                  std::string_view text);
std::string GetConflictPrompt(int16_t kind);
// The list column of the name of a list type whose names are kept unique; -1 none.
int16_t NameColumn(int listType);
// No used record of the list type's working copy bears the (cleaned) name.
bool IsNameFree(int listType, std::string_view name);
int16_t NameMaxBytes(int listType);
// A name free in the list: the running-number rule from width 1 and number 1.
std::string GetUniqueName(int listType, std::string_view name);
std::string MakeUniqueName(int listType, std::string_view name, int16_t width, int32_t number, int16_t byteLimit);

// Keeps the indexes in step with the working copies: a record was stored, a working copy
// was reset.
void NoteStored(int listType, int32_t index);
void ForgetList(int listType);
// Starts a run: the message list emptied.
void ClearMessages();

}  // namespace Mod_List_Conflict
