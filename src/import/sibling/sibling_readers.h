#pragma once
// What the field readers of every sibling model of the second group share: the data version
// and its gates, the defaults of the tables the groups reset alike, the sparse lists of their
// streams, the packed contact blocks with their friend marks, and the one error path of a
// parse. The fields themselves are sequential descriptions (model/stored_form.h) walked by
// file/data_stream.h; a group's stream is its sections in order, each a table or a list
// described here, with plain code only where a section is more than fields.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "file/data_stream.h"
#include "file/stream_sections.h"
#include "file/version_defaults.h"
#include "import/sibling/sibling_records.h"
#include "model/capacities.h"
#include "model/notice.h"
#include "model/records/contact.h"
#include "model/stored_form.h"

namespace Sibling {

using Mod_FileVersionFun::StreamError;
using Mod_FileVersionFun::StreamReader;
using StoredForm::Field;

// The `since` of a field behind the gate "v > n": present from data version n + 1.
constexpr int After(int n) { return n + 1; }

// The number after the "V" of a data version tag ("V1274" gives 1274); -1 when the four
// characters after it are not a number.
int DataVersionOf(std::string_view tag);

// ---- defaults ------------------------------------------------------------------------------

// Every decode code: types, acknowledge and count 0, both texts empty (a zero character).
void Set5ToneDecodeDefault(std::span<SiblingInfoCode, kInfoCodes> codes);
// Key i: Kind 1, MenuType (i mod 13) + 1, CallAttr 1, the rest 0 (as many keys as the
// model has).
void SetOneKeysDefault(std::span<SiblingOneKey> keys);
// Both codes of every entry 65,535.
void SetEMG_CodesDefault(std::span<SiblingEmgCode, kEmgCodes> codes);
// Every offset frequency 0. A group whose entries are records passes the frequency member;
// the other members keep their values.
void SetAutoRepFreqDefault(std::span<double, kAutoRepFreqs> freqs);
template <class E>
void SetAutoRepFreqDefault(std::span<E, kAutoRepFreqs> entries, double E::*freq) {
  for (E& e : entries) e.*freq = 0.0;
}

// ---- sparse lists --------------------------------------------------------------------------

// The lists of the sibling streams are framed in the read-only mode of the one framing
// (file/stream_sections.h): a count, then each entry introduced by its slot index.
using ListRule = Mod_FileVersion::Sections::ReadOnlyFraming;
template <class R>
using ListSpec = Mod_FileVersion::Sections::ReadOnlyList<R>;
using Mod_FileVersion::Sections::ReadEntries;
using Mod_FileVersion::Sections::ReadList;

// ---- packed contacts -----------------------------------------------------------------------

// Decodes the packed contact at p, using the bytes of `block` only. False ("does not fit")
// when the contact needs a byte outside the block: nothing is read past it, out and p are
// left as they were. Otherwise out is the contact (a text longer than its field cut, the rest
// of the field blanks) and p the byte after it.
bool UnpackContact(std::span<const uint8_t> block, std::size_t& p, Contact& out);
// The same into a sibling contact (Valid 1, MyFriend 0).
bool File_Get_Contact(std::span<const uint8_t> block, std::size_t& p, SiblingContact& out);
SiblingContact ToSiblingContact(const Contact& c);

// Every slot reset: ID and Code slot + 1, free, call type and ring 0, texts empty.
template <class List>
void ResetContacts(List& list);

// A packed contact block at the cursor: its size S (three bytes, or sizeBytes), then contacts
// back to back and one spare byte. Each contact is filed at ID - 1 (an ID outside the list
// fails); a contact that does not end before the spare byte ends the block and is dropped; at
// most list.size() contacts are read. The cursor moves past the block; a size below 0 or
// beyond the bytes left fails. `convert` makes a list entry of a decoded contact. Returns the
// slot of the last contact filed, -1 when none.
template <class C, class Convert>
int32_t ReadPackedBlock(StreamReader& r, std::span<C> list, const char* what, Convert&& convert, int sizeBytes = 3);
inline int32_t ReadPackedBlock(StreamReader& r, std::span<SiblingContact> list, const char* what, int sizeBytes = 3) {
  return ReadPackedBlock(r, list, what, ToSiblingContact, sizeBytes);
}

// The friend marks: MyFriend := 0 everywhere, then a count (two bytes) of 0-based slot
// numbers (three bytes each), each marking its slot (outside the list fails).
template <class C>
void ReadFriendMarks(StreamReader& r, std::span<C> list);

// ---- the parse -----------------------------------------------------------------------------

// Runs a group's field stream over Mod_FileVersion::FileData_Buf with the data version of
// Mod_FileVersion::FileData_Ver: True when it read without error and ended exactly at the end
// of the block. Otherwise "Get_FileData_Ver_Error" goes to notes, with what failed on the next
// line and "at byte <position> of <block length>" on the line after, and the result is False.
// FileData_Pos is left at the position reached.
bool RunFieldStream(void (*stream)(StreamReader& r, int v), Notices& notes);
// The same for a stream that reads into records its caller names through ctx.
bool RunFieldStream(void (*stream)(StreamReader& r, int v, void* ctx), void* ctx, Notices& notes);

// ---- templates -----------------------------------------------------------------------------

[[noreturn]] void FailContactNumber(const char* what, long id);
// Reads a packed block's size; start is the block's first byte. Throws when it runs past.
std::size_t PackedRoom(StreamReader& r, const char* what, std::size_t& start, int sizeBytes = 3);

template <class List>
void ResetContacts(List& list) {
  int32_t i = 0;
  for (auto& c : list) {
    ++i;
    c.ID = i;
    c.Valid = 0;
    c.Call_Type = 0;
    c.Code = i;
    c.Ring = 0;
    c.Name.ClearNul();
    c.City.ClearNul();
    c.CallSign.ClearNul();
    c.Prov.ClearNul();
    c.Country.ClearNul();
    c.Remarks.ClearNul();
  }
}

template <class C, class Convert>
int32_t ReadPackedBlock(StreamReader& r, std::span<C> list, const char* what, Convert&& convert, int sizeBytes) {
  std::size_t start = 0;
  const std::size_t size = PackedRoom(r, what, start, sizeBytes);
  // A contact must end before the block's last byte, the spare one: the room a contact may use.
  const std::span<const uint8_t> room = r.Buffer().subspan(start, size > 0 ? size - 1 : 0);
  std::size_t p = 0;
  Contact c{};
  int32_t last = -1;
  for (std::size_t k = 0; k < list.size(); ++k) {
    if (!UnpackContact(room, p, c)) break;
    if (c.ID < 1 || static_cast<std::size_t>(c.ID) > list.size()) FailContactNumber(what, c.ID);
    list[static_cast<std::size_t>(c.ID) - 1] = convert(c);
    last = c.ID - 1;
    if (p == room.size()) break;
  }
  r.SetPos(start + size);
  return last;
}

template <class C>
void ReadFriendMarks(StreamReader& r, std::span<C> list) {
  for (C& c : list) c.MyFriend = 0;
  const int32_t n = r.File_Get_Long(2);
  for (int32_t k = 0; k < n; ++k) {
    const int32_t slot = r.File_Get_Long(3);
    if (slot < 0 || static_cast<std::size_t>(slot) >= list.size()) Mod_FileVersion::Sections::FailOutside("Friend marks", slot);
    list[static_cast<std::size_t>(slot)].MyFriend = 1;
  }
}

// A database the standard tree carries only in part: true when an entry in use lies beyond the
// first `carried`, and then the person is told once (text 302536, into notes) before the tree
// is built, so that no contact is left out without a word.
bool WarnDatabaseCut(std::span<const SiblingContact> rx, std::size_t carried, Notices& notes);

}  // namespace Sibling
