#pragma once
// The default channel template: the channel record that every new codeplug's channels and
// every channel the editor or a CSV import creates start from. It is kept between runs in
// Default.ini, a binary file (not an INI file) holding the stored form of one channel record
// (221 bytes). Reads look in the per-user folder first, then in the program folder; saves go
// to the per-user folder.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "model/notice.h"
#include "model/records/channel.h"

namespace Mod_Default {

inline constexpr const char* DefaultFileName = "Default.ini";
// Bytes of the stored form of a channel record.
inline constexpr std::size_t StoredChannelSize = 221;

// The template, valid for the whole run.
extern ChannelData DefaultCHData;

// Loads the template from Default.ini. A missing file, a file shorter than one record, a
// file that cannot be read and a record whose values no channel can hold (see
// IsUsableTemplate) all give the built-in template (a cleared record made up by
// ResetDefaultChannel). No message is shown. Returns true when the file was used.
bool LoadDefaultChannel();

// Writes the template in its stored form as the first 221 bytes of the per-user Default.ini,
// keeping any bytes a longer file held beyond them. The file is replaced safely (a failed
// save leaves the previous file whole). A failure gives false and adds a warning that names
// the file and the reason to `notes`; the template in memory keeps its contents either way.
bool SaveDefaultChannel(Notices& notes);

// The built-in template on top of the current one: receive frequency the middle of band 0,
// simplex, no offset, name "Channel 1", the channel defaults, in use. ID and the fields that
// SetChannelDefaults leaves alone keep their values.
void ResetDefaultChannel();

// The channel defaults of a new channel (mode, power, tones, colour code, no scan list, ...);
// ID, Valid, RX_Fre, Dup, Offset_Fre, Reserved_EMG_Code, Name, Call_ID_Index, GroupID_Index,
// R2ToneDecGroup, the fields from roam_forbid to AprsReportFreq and the reserved span are
// left as they are.
void SetChannelDefaults(ChannelData& ch);

// Channel record n (1..4002) := the template with record number n, the given receive
// frequency, offset direction and offset, name "Channel " followed by the entry label of
// channel n, in use. An n outside 1..4002 changes nothing.
void NewChannelFromDefault(int n, double rx, int16_t dup, double offset);

// The entry label of a channel record number: the number for 1..4000, "VFO A" and "VFO B"
// for 4001 and 4002.
std::string ChannelEntryLabel(int n);

// The stored form of a channel record (221 bytes, texts in the system's ANSI code page).
std::array<uint8_t, StoredChannelSize> ToStoredBytes(const ChannelData& ch);
// Reads the stored form of a channel record. False (record untouched) when fewer than 221
// bytes are given; bytes beyond the first 221 are ignored.
bool FromStoredBytes(std::span<const uint8_t> bytes, ChannelData& ch);

// True when every selection and reference of a template record lies within the values a
// channel can hold (finite frequencies, offset direction, mode, power, tone kinds and tone
// positions, scan list, receive group list, signalling codes, colour code, time slot), so
// that a channel made from it never indexes outside a table.
bool IsUsableTemplate(const ChannelData& ch);

}  // namespace Mod_Default
