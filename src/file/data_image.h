#pragma once
// The data image of a codeplug file: one flat stream of sections without tags or offsets,
// built from the file image and read back into it. This program writes data version "V1050";
// the reader takes every data version from "V1000" on, each later version having only added
// fields or entries at fixed places (file/file_versions.h says from which version each is in
// the stream).
//
// The layout is described once. Every plain field of a section is an entry of a field table
// (FieldDesc: the record member, its stream form and the first data version that stores it);
// the writer, the reader and the unsaved-change test all walk the same tables. Ordinary code
// in data_image.cpp keeps the rules that are more than a field: counts and indices of the
// lists, member lists, codes whose body follows only when their count is not 0, the packed
// contact areas, the friends, the zone hide flags and AM texts that pair with the entries
// just read.
//
// Sections, in order (forms: U8 one byte, a negative value 0, otherwise modulo 256; B the
// byte; Nn an unsigned n-byte integer; S2 a 16-bit two's complement; Dn/k the value times
// 10^k in n bytes; Tm a text of at most m bytes ended by a zero byte when shorter; Fn exactly
// n bytes):
//   1 header: Model F8, Band N2, Version F4, the packed-contacts flag U8
//   2 5-tone settings            3 5-tone decode codes (sparse)   4, 5 5-tone start/end code
//   6 5-tone encode list         7 two late 5-tone settings       8 DTMF encode list
//   9 the four single DTMF codes 10 DTMF settings  11 2-tone settings  12 2-tone encode list
//   13 optional settings  14 alarm  15 quick calls  16 status messages  17 one-touch (sparse)
//   18 channels (count N2, index N2)  19 radio IDs  20 zones  21 zone hide flags
//   22 scan lists  23 address book  24 contacts (packed or field by field)
//   25 digital contact database (packed)  26 friends  27 prefabricated messages
//   28 FM channels  29 receive group lists  30 basic encryption codes (sparse)
//   31 auto-repeater offsets (sparse)  32 2-tone decode list  33 prompt tones  34 GPS text
//   35 APRS, first part  36 roaming channels  37 roaming zones  38 APRS, second part
//   39 extended optional settings  40 talker alias  41 AES keys  42 AM channels
//   43 AM channel texts  44 zone fences
// Lists carry only the entries in use, each introduced by its index; a sparse list only the
// entries that differ from the table's default.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "file/data_stream.h"
#include "model/codeplug.h"

namespace Mod_FileVersion {

using Mod_FileVersionFun::StreamError;
using Mod_FileVersionFun::StreamReader;
using Mod_FileVersionFun::StreamWriter;

// ---- shared state of the data-file readers and writers -----------------------------------

// The data version tag of the file last read or written ("V1050" after a save).
extern std::string FileData_Ver;
// The data image of the file last read or written (the bytes between the container's length
// and its trailing tag), and its length.
extern std::vector<uint8_t> FileData_Buf;
extern int32_t FileData_Pos;
// The fourth byte of the image: 1 when the 10,000-entry contact list is stored packed. The
// writer sets it from the edition ("Soft_English"), the reader from the file.
extern uint8_t PackedContactsFlag;

// ---- the field description ------------------------------------------------------------------

enum class Form : uint8_t { U8, B, N, S2, D, T, F };
// How the record holds the value.
enum class Slot : uint8_t { I16, I32, U8, F64, F32, Text };

struct FormSpec {
  Form form;
  uint16_t n;   // N, D: bytes; T: maximum bytes; F: fixed bytes
  uint8_t k;    // D: decimal places
};
inline constexpr FormSpec kU8{Form::U8, 1, 0};
inline constexpr FormSpec kB{Form::B, 1, 0};
inline constexpr FormSpec kS2{Form::S2, 2, 0};
constexpr FormSpec N(int n) { return {Form::N, static_cast<uint16_t>(n), 0}; }
constexpr FormSpec D(int n, int k) { return {Form::D, static_cast<uint16_t>(n), static_cast<uint8_t>(k)}; }
constexpr FormSpec T(int m) { return {Form::T, static_cast<uint16_t>(m), 0}; }
constexpr FormSpec F(int n) { return {Form::F, static_cast<uint16_t>(n), 0}; }

// One field of a section: a member (or an array of `count` members `stride` bytes apart) of
// the record the section walks, its stream form, and the first data version that stores it.
struct FieldDesc {
  const char* name;
  FormSpec form;
  Slot slot;
  uint16_t chars;     // Text: characters of the field
  uint32_t offset;    // of the (first) member within the record
  uint16_t count;
  uint16_t stride;
  uint16_t since;     // data version from which the field is in the stream
};

// The field tables (in stream order). Each names the record type it walks.
namespace Fields {
std::span<const FieldDesc> Tone5Settings();      // Tone5Data, section 2
std::span<const FieldDesc> Tone5Late();          // Tone5Data, section 7
std::span<const FieldDesc> Tone5Decode();        // Tone5Infomation2, section 3 entry
std::span<const FieldDesc> Tone5CodeBody();      // Tone5Info, sections 4/5 after ToneCount
std::span<const FieldDesc> Tone5Encode();        // Tone5Info, section 6 entry
std::span<const FieldDesc> DtmfCodeBody();       // DTMFCode, after Length (sections 8, 9)
std::span<const FieldDesc> DtmfSettings();       // DTMFData, section 10
std::span<const FieldDesc> Tone2Settings();      // Tone2Data, section 11
std::span<const FieldDesc> Tone2Encode();        // tone2inf, section 12 entry
std::span<const FieldDesc> Options();            // Option, section 13
std::span<const FieldDesc> Alarm();              // alert_Information, section 14
std::span<const FieldDesc> OneKey();             // OneKeys, section 17 entry
std::span<const FieldDesc> Channel();            // ChannelData, section 18 entry
std::span<const FieldDesc> Person();             // SelfCodeData, section 19 entry
std::span<const FieldDesc> ZoneTail();           // Zone, section 20 after the members
std::span<const FieldDesc> ScanHead();           // ScanList, section 22 before the members
std::span<const FieldDesc> ContactFields();      // Contact, section 24 field-by-field entry
std::span<const FieldDesc> PreSms();             // SMSData, section 27 entry
std::span<const FieldDesc> Fm();                 // Fmdata, section 28 entry
std::span<const FieldDesc> EmgCode();            // EMG_Code, section 30 entry
std::span<const FieldDesc> Tone2Decode();        // Tone2_Decode, section 32 entry
std::span<const FieldDesc> ToneTipStep();        // ToneTip, section 33
std::span<const FieldDesc> AprsFirst();          // APRS_Information, section 35
std::span<const FieldDesc> Wander();             // Wander_Channel, section 36 entry
std::span<const FieldDesc> AprsSecondHead();     // APRS_Information, section 38 up to the flag byte
std::span<const FieldDesc> AprsSecondTail();     // APRS_Information, section 38 after the list ids
std::span<const FieldDesc> OptionalEx();         // Optional_Ex, section 39
std::span<const FieldDesc> TalkAlias();          // Talk_Alias, section 40
std::span<const FieldDesc> ZoneFence();          // ZoneBarData, section 44 entry (distance apart)
}  // namespace Fields

// Walks a table over one record.
void WriteFields(StreamWriter& w, std::span<const FieldDesc> fields, const void* record);
// Fields the version lacks consume nothing and are set to 0 or an empty text.
void ReadFields(StreamReader& r, std::span<const FieldDesc> fields, void* record, int version);
// True when every field of the table is equal in the two records: numbers exactly (floating
// point as numbers), texts after cleaning (trailing blanks and what follows a zero character
// do not count).
bool SameFields(std::span<const FieldDesc> fields, const void* a, const void* b);

// ---- building and parsing ------------------------------------------------------------------

// A refusal of the data: what could not be written or read, and where.
struct ImageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The largest zone-fence radius the stream holds (16 bits); larger radii are stored as this.
inline constexpr int32_t kMaxFenceDistance = 65535;
// The most friends the stream counts (16 bits).
inline constexpr int32_t kMaxFriends = 65535;

// Appends the V1050 image of set d to w. The receive group lists of d are normalised first
// (Mod_FileVesionDefault::CheckGCallMemberCount). Values the stream cannot hold are capped
// where a cap keeps the file sound (a fence radius above 65,535 m, more than 65,535 friends),
// each cap adding a line to `warnings`; any other value a form cannot hold (a negative
// number in an unsigned form, a decimal beyond 32 bits, a contact that cannot be packed)
// throws ImageError naming the record, and w is then of no use.
void WriteImage(StreamWriter& w, CodeplugData& d, uint8_t packedContactsFlag, std::vector<std::string>* warnings);

// Parses a whole image of the given data version (1000 .. 1050) into set d. Throws
// ImageError or StreamError on anything the image cannot be (a read past its end, an index
// or a count beyond its array, a packed text without its end, bytes left after the last
// section); d is then partly overwritten. Returns the packed-contacts flag the file carries.
uint8_t ReadImage(std::span<const uint8_t> image, int version, CodeplugData& d);

// The packed-contacts flag of the running edition: 1 for "Soft_English".
uint8_t EditionPackedContactsFlag();

// Builds the V1050 image of a set (the file image unless another is given) into FileData_Buf
// (FileData_Pos its length, FileData_Ver "V1050"). False, with the reason in `error` and
// FileData_Buf empty, when the data cannot be stored; caps are listed in `warnings`.
bool Set_FileData_Ver(std::string* error = nullptr, std::vector<std::string>* warnings = nullptr,
                      CodeplugData& source = FileData);

// Parses FileData_Buf (its data version from FileData_Ver) into the file image. On any error
// the message "Get_FileData_Ver_Error" is shown and the result is false (the file image is
// then partly overwritten; the caller restores it). `mode` is passed through by the loader.
bool Get_FileData_Ver(int16_t mode = 1);

}  // namespace Mod_FileVersion
