#pragma once
// The contact codec: the contact list (Data.Contacts, 10,000) and the digital contact
// database (Data.RX_Contacts, 500,000) between the live data and the radio memory image.
//
// The areas of MemoryMap it uses:
//   kContactSlots       slot table: the slot of contact n, FF FF FF FF when free
//   kContactInUseBits   in-use bitmap, 1,250 bytes: bit n mod 8 of byte n div 8 is 0 in use
//   kContacts           list records of 100 bytes, ten banks of 1,000 (ContactRecordAddress)
//   kContactKeys        list key index: key, list position (both 32-bit little-endian)
//   kDatabaseKeys       database key index: key, record offset; 16,000 entries per bank
//   kDatabaseHeader     database header: record count, address after the last record
//   kDatabase           database records, packed back to back in the first 100,000 bytes of
//                       each bank (a record may continue in the next bank)
//
// Both key indexes are sorted by key in the order that a selection sort gives (the smallest
// key first; among equal keys the lowest position; the entry found is swapped into place),
// ties included, and are padded with one entry of eight 0xFF bytes to an even count.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "image/codec_result.h"
#include "image/comm.h"
#include "image/contact_prepass.h"
#include "image/memory_map.h"
#include "model/capacities.h"
#include "model/records/contact.h"
#include "model/records/fwd.h"

namespace ModComm {

inline constexpr uint32_t kContactSlotTable = MemoryMap::kContactSlots.address;
inline constexpr uint32_t kContactBitmap = MemoryMap::kContactInUseBits.address;
inline constexpr uint32_t kContactBitmapBytes = MemoryMap::kContactInUseBits.size;
inline constexpr uint32_t kContactRecords = MemoryMap::kContacts.address;
inline constexpr uint32_t kContactRecordSize = MemoryMap::kContacts.entrySize;
inline constexpr uint32_t kContactKeyIndex = MemoryMap::kContactKeys.address;
inline constexpr uint32_t kRxContactKeyIndex = MemoryMap::kDatabaseKeys.address;
inline constexpr uint32_t kRxKeysPerBank = MemoryMap::kDatabaseKeys.perBank;
inline constexpr uint32_t kRxContactHeader = MemoryMap::kDatabaseHeader.address;
inline constexpr uint32_t kRxContactRecords = MemoryMap::kDatabase.address;
inline constexpr uint32_t kRxBankSize = MemoryMap::kDatabase.bankSize;
inline constexpr uint32_t kRxBankUsed = MemoryMap::kDatabase.entrySize;
// The banks of the database area that lie inside the image, and the bytes they hold.
inline constexpr uint32_t kRxBankCount = MemoryMap::kDatabase.count;   // 307
static_assert(kRxBankCount == (kCommDataSize - kRxContactRecords) / kRxBankSize);
inline constexpr uint64_t kRxAreaCapacity = uint64_t{kRxBankCount} * kRxBankUsed;            // 30,700,000
// The largest database record: six header bytes and six texts of at most 16, 15, 8, 16, 16
// and 16 bytes, each with its end mark.
inline constexpr uint32_t kRxRecordMax = 99;

constexpr uint32_t ContactRecordAddress(uint32_t slot) { return MemoryMap::kContacts.Entry(slot); }
constexpr uint32_t RxKeyIndexAddress(uint32_t d) { return MemoryMap::kDatabaseKeys.Entry(d); }

// For each database key (positions OrderCodeCount .. ContactTotal - 1 of Order_Code): the
// linear offset of its record. Sorted with the keys by the encoder.
extern std::array<double, kOrderCodeEntries>& OrderCodeOffset;

// address + n, moved on into the next bank when it falls at or beyond the used part of its
// bank (one step).
uint32_t AddContactAddr(uint32_t address, uint32_t n);
// The linear offset of an address: (d div bankSize) * used + d mod bankSize, d = address -
// base. An address beyond the used part of its bank adds "GetContactAddr Error!" to `notes`.
uint32_t GetContactAddr(uint32_t address, uint32_t base, uint32_t bankSize, uint32_t used, Notices& notes);
// The radio address of a linear offset of the database area: its place in the used part of
// its bank.
constexpr uint32_t RxLinearToAddress(uint64_t linear) {
  return MemoryMap::kDatabase.Entry(static_cast<uint32_t>(linear / kRxBankUsed)) +
         static_cast<uint32_t>(linear % kRxBankUsed);
}

// Sorts n keys with their partners in place into the order the selection sort gives (see
// above), in O(n log n). atPosition(p) is called before each sort position p (0 .. n - 2).
// Keys must be whole numbers from -1 to below 2^43 (every contact key is); others throw
// std::domain_error.
void SortKeysSelectionOrder(double* keys, int32_t* partners, std::size_t n);
void SortKeysSelectionOrder(double* keys, double* partners, std::size_t n);

// The bytes a database record takes in the image (12 .. 99). Throws std::out_of_range for a
// record that cannot be stored (call type outside 0..255, MyFriend above 15, an ID that is
// negative or has more than eight digits).
uint32_t RxContactRecordBytes(const Contact& c);

// The progress of a large database write (more than 3,000 contacts), shown by the transfer's
// progress dialog. The calls follow the dialog's: ReadDataToWrite(0) / OrderDataToWrite(0) at
// the start, SetProgressValue(percent) whenever the whole percentage grows, (-1) at the end.
// Pending events are processed (UI::Yield) after each call.
class ContactProgress {
 public:
  virtual ~ContactProgress() = default;
  virtual void ReadDataToWrite(int state) {}
  virtual void OrderDataToWrite(int state) {}
  virtual void SetProgressValue(int percent) {}
};
// Installs the progress receiver (nullptr: none); returns the previous one.
ContactProgress* InstallContactProgress(ContactProgress* p);

// Encodes the selected lists (CommObjSel: element 1 the contact list, element 0 the
// database) from the keys of the pre-pass and marks the blocks written. Every record is
// checked before anything is written: a value that cannot be stored fails the result with
// "SetCommDataByContactError", and a database too large for its area with the same text
// followed by how many contacts and bytes fit; either way the image is unchanged.
CodecResult SetCommDataByContact();

// The message for a database that does not fit: `count` contacts need `bytes` bytes; the
// first `fitting` of them (`fittingBytes` bytes) fit.
std::string RxCapacityMessage(uint32_t count, uint64_t bytes, uint32_t fitting, uint64_t fittingBytes);

// Decodes the selected lists (nothing once `sofar` has failed). A list ID that is not
// a decimal number fails the decode; a database ID that is not ends the database there.
// Reading past the image (a header count that the image cannot hold) fails the decode.
CodecResult GetContactFromCommData(CodecResult sofar = {});

// The decoder's error text: record number, then (list selected) the list record address
// and its dump, then (database selected) the database address and its dump.
std::string ContactDecodeErrorText(int32_t record, bool list, uint32_t listAddress, bool database,
                                   uint32_t databaseAddress);

}  // namespace ModComm
