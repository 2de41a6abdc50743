#pragma once
// The settings kept between runs in mysetup.ini: the last file, the font, the serial port,
// the altitude unit, the same-name rule, ... This is the one place that knows the file
// (language/mysetup.ini, read from the per-user folder first and then the program folder,
// written to the per-user folder) and its section; every reader and writer of a key goes
// through it. Writes go through SettingsWrites, so a failing run of them is reported once.
#include <cstddef>
#include <string>

#include "model/notice.h"

namespace MySetup {

// Where the file is read and written.
std::string ReadPath();
std::string WritePath();

// The text of a key, cut to bufferSize - 1 bytes; `def` when the key is missing.
std::string Get(const std::string& key, const std::string& def = "", std::size_t bufferSize = 1024);
// Writes a key; false when the file could not be written (the report of it, the first of a
// failing run, in `notes`).
bool Set(const std::string& key, const std::string& value, Notices& notes);

}  // namespace MySetup
