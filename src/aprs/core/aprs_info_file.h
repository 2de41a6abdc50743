#pragma once
// The APRS information file (.dat) of the viewer: both counts, then all 513 report records and
// all 513 weather records in their whole-record stored form, 232,910 bytes with no header.
// One description per record (StoredForm) is walked by the reader and the writer alike.
//
// The reader checks the length and the counts and reads into lists of its own; the live
// lists (ModAprs) are replaced only when the whole file was sound. A text that does not
// survive the code page (bytes it cannot hold, a character cut by the field's end) makes the
// file damaged too, so that an accepted file always saves to the same bytes.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "link/aprs_download.h"
#include "model/stored_form.h"

namespace AprsInfoFile {

inline constexpr std::size_t kPacketBytes = 387;
inline constexpr std::size_t kWeatherBytes = 67;
inline constexpr std::size_t kFileBytes =
    8 + ModAprs::kAprsSlots * kPacketBytes + ModAprs::kAprsSlots * kWeatherBytes;  // 232,910

const StoredForm::Layout& PacketLayout();
const StoredForm::Layout& WeatherLayout();

// The viewer's lists and counts as one value (what a file holds).
struct Lists {
  std::array<AprsPacketRecord, ModAprs::kAprsSlots> packets{};
  std::array<AprsWeatherRecord, ModAprs::kAprsSlots> weather{};
  int32_t packetCount = 0;
  int32_t weatherCount = 0;
};

// The file's bytes of the live lists.
std::vector<uint8_t> Serialise();
// The lists a file's bytes hold; null when the bytes are no sound file.
std::unique_ptr<Lists> Parse(std::span<const uint8_t> bytes);
// Replaces the live lists and counts.
void Adopt(const Lists& lists);

// Reads a file into the live lists. False (the lists untouched) when it cannot be read or
// is no sound file; error receives the reason.
bool Load(const std::string& path, std::string* error = nullptr);
// Writes the live lists; an old file is replaced only by a complete new one. False with the
// system's reason otherwise.
bool Save(const std::string& path, std::string* error = nullptr);

}  // namespace AprsInfoFile
