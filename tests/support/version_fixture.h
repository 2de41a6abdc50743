#pragma once
// Writers of codeplug files of every data version and of the older own layouts, for tests.
//
// They are written by hand, byte by byte (the section and field order of the data image, the
// versions that introduced each field, the whole records of the older files member by
// member), and share no code with the program's readers, writers or record descriptions, so
// a fault there does not hide itself in a fixture. Only the packed contact stream
// (model/packed_contact.h) of the data model is used as given.
//
// Every writer takes the codeplug set to write and never changes it.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/codeplug_fwd.h"
#include "model/records/fwd.h"

namespace VersionFixture {

// "V" and the four digits of a data version.
std::string Tag(int version);

// The data image of `d` as a program writing data version `version` (1000 .. 1050) would
// have written it. `packedContacts` is the fourth byte of the image and selects the form of
// the 10,000-entry contact list. Lists carry the entries in use (Valid > 0) as they are,
// without any normalisation, so a test can write what a damaged file holds.
std::vector<uint8_t> WriteImage(const CodeplugData& d, int version, bool packedContacts = false);

// The .rdt container around an image: tag, 32-bit length, image, trailing tag (the leading
// tag again when none is given).
std::vector<uint8_t> Container(std::string_view tag, std::span<const uint8_t> image, std::string_view trailTag = {});

// ---- older own layouts (no version tag) ------------------------------------------------

struct OldLayoutOptions {
  bool contactCompression = false;      // the 10,000 contacts as a packed stream
  bool rxContactCompression = false;    // the digital contact database as a packed stream
  bool groupCallsExt = true;            // receive group lists as current records, else old ones
  bool scanPriCurrent = true;           // scan priority channels already in the current numbering
  bool oldestHeader = false;            // the oldest settings record (200 values, 18 one-touch keys)
  // Pad the file with zero bytes to this length (0: no padding). The oldest layout is told
  // by a file of exactly 33,032,348 bytes.
  std::size_t padTo = 0;
};

inline constexpr std::size_t kOldestLayoutLength = 33032348;

// The optimised layout: the settings record (File_Optimization 1 and the flags of the
// options), the 100 record counts, the records in use of tables 0..16 in ascending position,
// then the complete tables (encryption codes, auto-repeater offsets, 2-tone decodes, prompt
// tones, GPS text) and the extended optional settings.
std::vector<uint8_t> WriteOptimisedLayout(const CodeplugData& d, const OldLayoutOptions& o = {});

// The plain layout: the settings record (File_Optimization 0), then every array whole, the
// receive group lists as old records (at most 14 members each).
std::vector<uint8_t> WritePlainLayout(const CodeplugData& d, bool oldestHeader = false);

// An old receive group list record: ID, Valid, a 20-character name, the member count and 14
// member positions.
std::vector<uint8_t> OldGroupListRecord(const GCall_List& g);

// One record in the whole form the older layouts hold it in (every member in declared order,
// packed), written member by member: for the record types those layouts carry.
template <class R>
std::vector<uint8_t> WholeRecord(const R& record);

// Writes bytes to a file (replacing it).
void WriteFile(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace VersionFixture
