#pragma once
// Private-profile (INI) files as the old platform read and wrote them.
// Reading: section and key names match without regard to case; the value is the text after
// the first '=' with leading and trailing blanks removed; a value enclosed in one pair of
// matching quotes (" or ') loses them; a missing file, section or key gives the default;
// an empty value gives the empty text (not the default). The value is cut to bufferSize-1
// characters, as a fixed buffer would. Files are read in the code page given; without one, a
// file of valid UTF-8 is read as UTF-8 and any other in the system's ANSI code page. A file
// with a UTF-8 byte-order mark is always read as UTF-8.
// Writing replaces or adds the key, creating the file and the section when missing; the file
// is written with a temporary file and a rename, so a failure leaves the old file.
#include <string>
#include <vector>

namespace Ini {

std::string GetString(const std::string& section, const std::string& key, const std::string& def,
                      const std::string& path, std::size_t bufferSize = 1024, int codePage = 0);
int GetInt(const std::string& section, const std::string& key, int def, const std::string& path);
// Returns false when the file could not be written (error receives the step and the reason).
bool WriteString(const std::string& section, const std::string& key, const std::string& value,
                 const std::string& path, int codePage = 0, std::string* error = nullptr);
// The key names of a section, in file order.
std::vector<std::string> Keys(const std::string& section, const std::string& path, int codePage = 0);

// Drops every cached parse (files are cached by path and modification time).
void ClearCache();

}  // namespace Ini
