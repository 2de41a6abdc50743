#pragma once
// The software edition, read once at start-up from CountryData.ini. It decides the language
// the program starts in and which functions the main window offers.
#include <string>
#include <string_view>

namespace ModTestData {

// Known edition names.
inline constexpr const char* SoftEnglish = "Soft_English";
inline constexpr const char* SoftGerman = "Soft_German";
inline constexpr const char* SoftRussian = "Soft_Russian";
inline constexpr const char* SoftTChina = "Soft_TChina";
inline constexpr const char* SoftChina = "Soft_China";

// The edition name read from CountryData.ini; empty when the file is missing or unreadable.
extern std::string SoftCountry;
// True when there is no usable CountryData.ini or when it names exactly "Soft_China"
// (case-sensitive); false when it names anything else.
extern bool IsChinaSoft;

// Reads CountryData.ini (the per-user copy, else the program folder's). A missing file, an
// empty one, or one without a first field leaves IsChinaSoft true and SoftCountry empty.
// Never shows a message.
void ReadSoftwareEdition();

// The first field of a comma-delimited text line, as the edition file is read: leading
// blanks skipped, then either a field in double quotes (taken without them) or the
// characters up to the first comma or the end of the line (trailing blanks dropped).
// Returns false when the text holds no field at all (nothing but blanks and line ends).
bool FirstDelimitedField(std::string_view text, std::string& field);

}  // namespace ModTestData
