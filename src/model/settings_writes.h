#pragma once
// Every write of the settings kept between runs (mysetup.ini, Setting.ini, Init.EXT, the
// window placement) goes through here, so that none fails unnoticed. A failure hands back one
// message naming the file and the reason (in `notes`, for the window that wrote to show); the
// failures that follow it (a read-only settings folder fails every write at exit) say nothing
// until a settings write succeeds again, so a failing run of writes is reported once.
#include <string>

#include "model/notice.h"

namespace SettingsWrites {

// Writes one key of the settings file `path` (Ini::WriteString).
bool WriteKey(const std::string& section, const std::string& key, const std::string& value,
              const std::string& path, Notices& notes);
// Replaces a whole settings file safely.
bool WriteFile(const std::string& path, const std::string& bytes, Notices& notes);
// Notes the result of a settings write made another way; reports it as above. Returns ok.
bool Note(bool ok, const std::string& path, const std::string& reason, Notices& notes);
// Whether the last settings write failed (and was reported or kept silent).
bool Failing();

}  // namespace SettingsWrites
