#pragma once
// Data versions of the codeplug data image. All versions share one stream: every later
// version only added fields or entries at fixed places and widened three fields. This module
// holds, for every field the current version has and an older one lacks, the version from
// which the field is in the stream, and the version-dependent forms of the widened fields, so
// that the image reader asks one place ("is this field in the file?") and never compares
// version numbers of its own. A field that a file lacks consumes nothing from the stream and
// is set to 0 (empty for texts), unless a rule below says otherwise.
//
// Data versions ("V1000" .. "V1050", five characters) are not model versions ("V110").
#include <cstdint>
#include <string_view>

#include "model/data_versions.h"

namespace Mod_FileVersion {

inline constexpr int kOldestDataVersion = 1000;
inline constexpr int kCurrentDataVersion = 1050;
inline constexpr const char* kCurrentDataVersionTag = "V1050";

// The number after "V" of a data version tag ("V1034" -> 1034); -1 when the tag is not a "V"
// followed by one to nine decimal digits.
int DataVersionNumber(std::string_view tag);
int DataVersionNumber(std::u16string_view tag);
// True for the 51 tags "V1000" .. "V1050" exactly.
bool IsKnownDataVersion(std::string_view tag);

// The version from which each group of fields is in the stream: model/data_versions.h
// (Mod_FileVersion::Since), where the records' descriptions take them from.


// The stream order of ExOpt01 .. ExOpt38 in the extended optional settings: 1..33, 36, 35,
// 34, 37, 38.
inline constexpr int kExOptStreamOrder[38] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                              14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26,
                                              27, 28, 29, 30, 31, 32, 33, 36, 35, 34, 37, 38};

// The version-dependent forms of one data version. Built once per parse from the tag.
struct VersionForms {
  int version = kCurrentDataVersion;

  bool Has(int since) const { return version >= since; }

  // Bytes of the AES key text: 0 (no AES key section), 32 or 64.
  int AesKeyTextBytes() const { return Has(Since::AesKeyText64) ? 64 : Has(Since::AesKeys) ? 32 : 0; }
  // Bytes and decimal places of an AM channel frequency: (0, 0) when the file has no AM
  // channels, (2, 2) in 10 kHz units, (4, 5) in 10 Hz units.
  int AmFreqBytes() const { return Has(Since::AmFreq45_Texts) ? 4 : Has(Since::AmChannels) ? 2 : 0; }
  int AmFreqDecimals() const { return Has(Since::AmFreq45_Texts) ? 5 : Has(Since::AmChannels) ? 2 : 0; }
  bool HasAmTexts() const { return Has(Since::AmFreq45_Texts); }
  // Bytes of the digital contact database's packed length.
  int RxContactLenBytes() const { return Has(Since::RxContactLen4) ? 4 : 3; }
  bool HasZoneHide() const { return Has(Since::ZoneHide); }
  // Zone fence entries the file carries: 0, 16 or 32.
  int ZoneFenceEntries() const { return Has(Since::ZoneFences32) ? 32 : Has(Since::ZoneFences16) ? 16 : 0; }
  // A file older than V1031 has AprsExtFlag 0 whatever it stores (a V1030 file stores one,
  // which is read and then replaced).
  bool KeepsAprsExtFlag() const { return Has(Since::Aprs_DigiListType); }
};

VersionForms FormsOf(int version);

}  // namespace Mod_FileVersion
