#pragma once
// The packed contact stream of codeplug files: each used contact as a 6-byte header and its
// six texts in 7-bit characters, records back to back from byte 0 with nothing between them.
//
//   P+0..P+2  Code, 24 bits little-endian (a larger Code cannot be packed)
//   P+3..P+4  ID bits 0..15 little-endian
//   P+5       bits 0..3 ID bits 16..19, bits 4..5 Call_Type, bits 6..7 Ring
//   P+6..     Name, City, CallSign, Prov, Country, Remarks: each character as 7 bits (its own
//             code for 1..127, the codes a reader gives back; "?" for anything else), then the
//             character 0;
//             character k of the record takes stream bits 7k..7k+6, bit 0 of a byte first
//
// A record takes 6 + ceil(7c / 8) bytes (c characters with the six end characters): 12 with
// all texts empty, 88 with all full. Valid, MyFriend and the reserved texts are not stored.
//
// One stream at a time lives in the process-wide buffer; the file layer writes
// ContactCompressLen bytes of it, and before unpacking fills it and sets the length.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/codeplug_fwd.h"
#include "model/notice.h"
#include "model/records/contact.h"
#include "model/records/fwd.h"

namespace Mod_Contact_Compression {

inline constexpr std::size_t kContactCompressSize = 44500001;   // indices 0 .. 44,500,000
// The highest code the record header holds (24 bits): a larger one would come back as
// another code, so it cannot be packed.
inline constexpr int32_t kMostPackedCode = 0xFFFFFF;

// The buffer (taken once, on first use, and reused).
std::span<uint8_t> ContactCompressData();
// The stream's length: the position after the last record plus one (1 for no record).
extern int32_t ContactCompressLen;

// 2 to the power n for n = 0..7; any other n gives 1 and adds "Get_2Deep Error" to `notes`.
int32_t Get_2Deep(int n, Notices& notes);

// Whether a record can be packed: Code and ID not negative, Code within 24 bits, and
// Call_Type * 16 + (ID / 65,536) mod 16 + Ring * 64 from 0 to 255. Fills `why` when it cannot.
bool CanPack(const Contact& c, std::string* why = nullptr);

// Packs one record at the position and advances the position past it. A record that cannot
// be packed, or that would run past the buffer, is left out (the position stays), gives false
// and adds "SetContacts_Compression_Error" to `notes`.
bool SetContacts_Compression(int32_t& position, const Contact& c, Notices& notes);
// Appends one text and its end character at (position, bit offset) and advances both. The
// bytes the text reaches must be 0 beforehand (the record packer clears them).
void SetStr_Compression(int32_t& position, int& bit, std::u16string_view text);
// Unpacks the record at the position and advances the position past it. Throws
// ByteRangeError when a text has no end character before the end of the buffer.
Contact GetContacts_Compression(int32_t& position);
// Reads a text (its end character included as the last character) and advances both.
std::u16string GetStr_Compression(int32_t& position, int& bit);

// The one decoder of the packed form, over any bytes (the buffer here, a file's data image):
// unpacks the record at pos into c (Valid 1, the rest of each text field filled with `pad`
// after its end character, MyFriend and the reserved texts zero) and advances pos past it;
// reads one text (its end character included as the last character) and advances pos and
// the bit offset. Both throw ByteRangeError when the record or a text runs past the bytes.
void UnpackRecord(std::span<const uint8_t> bytes, std::size_t& pos, Contact& c, char16_t pad);
std::u16string UnpackText(std::span<const uint8_t> bytes, std::size_t& pos, int& bit);

// The result of packing a list. When ok is false nothing usable is in the buffer and the save
// must fail as a whole: `message` says which entry cannot be packed and why (the caller shows
// it), and ContactCompressLen is 0.
struct PackResult {
  bool ok = true;
  int32_t entry = -1;       // 0-based entry that cannot be packed
  int32_t packed = 0;       // records in the stream
  std::string message;
};

// Every used entry of the file image's contact list / digital contact database (all 500,000,
// or the first 200,000 for the .dcf layout) into a new stream. Every entry is checked first.
// Texts that become "?" are noted by the active StorableText::ChangedTexts, if any.
// The packed bytes of each whole chunk of the database are kept under the chunk's stamp
// (ChunkedList::StampOf) and copied, not packed again, while the stamp is unchanged: a save
// after a small change packs only the chunks written since (the kept bytes, some 25 MB for a
// full database, stay with the process).
PackResult SetCompressionByContacts(const CodeplugData& d = FileData);
PackResult SetCompressionByRxContacts(const CodeplugData& d = FileData);
PackResult SetCompressionByRxContacts200K(const CodeplugData& d = FileData);

// Whether packing c gives back `record`, the bytes c was just unpacked from (UnpackRecord):
// every text ends within its field, and the bits after the last character are zero. A file
// written by this program always gives its records back; a text cut by its field, or stray
// bits, does not.
bool PacksBackTo(const Contact& c, std::span<const uint8_t> record);
// Keeps `bytes` as the packed form of chunk c of the database while the chunk carries
// `stamp` (ChunkedList::StampOf), so that the next packing copies them: for a reader that has
// just unpacked exactly these bytes, `records` records in rising order each of which
// PacksBackTo its bytes, into chunk c of a list whose other entries of the chunk are free.
void KeepPackedChunk(std::size_t c, uint64_t stamp, std::span<const uint8_t> bytes, int32_t records);

// The result of unpacking a list.
enum class UnpackStatus {
  Ok,
  // The stream ended before `count` records: the entries from the first missing one to
  // count - 1 were set free, and the result's notes hold "Open file RX_Contact Error!" for
  // the file layer to show.
  ShortStream,
  // An error of the file (a count beyond the list, a length beyond the buffer, a text without
  // its end character before the end of the buffer): unpacking stopped; the file layer's
  // error handling takes over (the entries unpacked so far are not to be used).
  BadFile,
};
struct UnpackResult {
  UnpackStatus status = UnpackStatus::Ok;
  int32_t unpacked = 0;     // records unpacked in use
  std::string message;      // for BadFile
  Notices notes;            // for ShortStream
};

// Unpacks `count` records from the start of the buffer into entries 0 .. count - 1 of the
// file image's contact list / digital contact database; entries from count on are untouched.
// Only the stream's own ContactCompressLen bytes count: past them it reads as zero bytes,
// whatever an earlier stream left in the buffer.
UnpackResult GetContactsFromCompression(int32_t count, CodeplugData& d = FileData);
UnpackResult GetRxContactsFromCompression(int32_t count, CodeplugData& d = FileData);

// Called once per record unpacked (the file layer's progress window); nullptr for none.
extern void (*ProgressItem)();

}  // namespace Mod_Contact_Compression
