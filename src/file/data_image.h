#pragma once
// The data image of a codeplug file: one flat stream of sections without tags or offsets,
// built from the file image and read back into it. This program writes data version "V1050";
// the reader takes every data version from "V1000" on, each later version having only added
// fields or entries at fixed places (file/file_versions.h says from which version each is in
// the stream).
//
// The layout is described once. Every plain field of a section is an entry of a field table
// (model/stored_form.h: the record member, its stream form and the first data version that
// stores it; its range is the one the record's own description gives, which the radio
// encoders and the editors share), and every list section is one description (the widths of its count and index,
// the index of its first entry, which entries it stores, the defaults of the entries a file
// does not list, the entry's fields and member list); the writer and the reader both walk
// them. Ordinary code in data_image.cpp keeps the rules that are more than a field or a list:
// the packed contact areas, the AES key text and the AM frequency that were widened, the
// zone-fence radius cap.
//
// The stream, in order (forms as in model/stored_form.h):
//   header: Model F8, Band N2, Version F4, the packed-contacts flag U8
//   5-tone: settings, the decode codes (sparse), the start and end codes, the encode list,
//     two late settings
//   DTMF: the encode list, the start, end, kill and stun codes, the settings
//   2-tone: the settings, the encode list
//   optional settings, alarm, quick calls, status messages, one-touch keys (sparse)
//   channels (count N2, index N2), radio IDs, zones, the zones' hide flags, scan lists,
//   address book, contacts (packed or field by field), the digital contact database (packed),
//   its friends, prefabricated messages, FM channels, receive group lists, basic encryption
//   codes (sparse), auto-repeater offsets (sparse), the 2-tone decode list, prompt tones, the
//   GPS text, APRS (first part), roaming channels, roaming zones, APRS (second part), extended
//   optional settings, talker alias, AES keys, AM channels, the AM channels' texts, zone fences
// Lists carry only the entries in use, each introduced by its index; a sparse list only the
// entries that differ from the table's default.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "file/data_stream.h"
#include "file/stream_sections.h"
#include "model/codeplug_fwd.h"
#include "model/notice.h"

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

// ---- building and parsing ------------------------------------------------------------------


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

// Sets every value of d that lies outside its field's range to the field's default, noting
// each in `found` (the walk of the writer, which then stores nothing). For sets that did not
// come through the current reader: older layouts, radio reads.
void NormaliseValues(CodeplugData& d, Mod_FileVersionFun::OutOfRange& found);
// The same over the live data, for a set that has just become them (an older layout, a
// sibling model's file, a radio read) after the file image was taken from them, so that each
// correction is an unsaved change. Returns the message to show once the open or read has said
// it is done; empty when nothing was reset.
std::string NormaliseLiveData();

// Gives a set that did not come through the reader (the older layouts, whose records carry
// every entry as it was) what the reader would give it: the entries the image does not store
// take their list's defaults, the entries it stores the reader's marks, and decimals the places
// the file keeps. Without this a save would silently change what such a set holds (an unused
// auto-repeater offset of a tiny amount reopens as 0, a Valid of 2 as 1, an offset of
// 0.000001 MHz as 0). Values outside their range are left as they are, for the open's check.
void ApplyReaderDefaults(CodeplugData& d);

// The part of that a converted set needs as well: the empty codes (5-tone start and end, the
// DTMF codes and list entries, quick calls, address book numbers) lose their bodies, which no file stores, so what another codeplug
// held there does not outlive the conversion and a save reopens to the same set.
void SettleUnstored(CodeplugData& d);

// Parses a whole image of the given data version (1000 .. 1050) into set d. Throws
// ImageError or StreamError on anything the image cannot be (a read past its end, an index
// or a count beyond its array, a packed text without its end, bytes left after the last
// section), with the reason and the byte the reading stood at; d is then partly overwritten.
// Returns the packed-contacts flag the file carries. The reader's complaints go to notes.
uint8_t ReadImage(std::span<const uint8_t> image, int version, CodeplugData& d, Notices* notes = nullptr);

// The packed-contacts flag of the running edition: 1 for "Soft_English".
uint8_t EditionPackedContactsFlag();

// Builds the V1050 image of a set (the file image unless another is given) into FileData_Buf
// (FileData_Pos its length, FileData_Ver "V1050"). False, with the reason in `error` and
// FileData_Buf empty, when the data cannot be stored; caps are listed in `warnings`, the
// writer's complaints go to notes.
bool Set_FileData_Ver(std::string* error = nullptr, std::vector<std::string>* warnings = nullptr,
                      CodeplugData& source = FileData, Notices* notes = nullptr);

// Gives the storage of an image that is done with back for the next Set_FileData_Ver (the
// largest one is kept, so that each save writes into pages the process holds already).
void KeepImageStorage(std::vector<uint8_t>&& storage);

// Parses FileData_Buf (its data version from FileData_Ver) into the file image. On any error
// the message "Get_FileData_Ver_Error", with what failed and where on the lines after it, goes
// to `notes` and the result is false (the file image is then partly overwritten; the caller
// restores it). `mode` is passed through by the loader.
bool Get_FileData_Ver(Notices& notes, int16_t mode = 1);

}  // namespace Mod_FileVersion
