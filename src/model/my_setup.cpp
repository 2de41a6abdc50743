/*
 * Binds the settings helpers to one INI file and section. The paths are asked for at every call
 * and not kept, and the file read can differ from the one written.
 */
#include "model/my_setup.h"

#include "model/settings_writes.h"
#include "platform/ini.h"
#include "platform/paths.h"

namespace MySetup {
namespace {

constexpr const char* kFile = "language/mysetup.ini";
constexpr const char* kSection = "language";

}  // namespace

std::string ReadPath() { return Paths::ForRead(kFile); }
std::string WritePath() { return Paths::ForWrite(kFile); }

std::string Get(const std::string& key, const std::string& def, std::size_t bufferSize) {
  return Ini::GetString(kSection, key, def, ReadPath(), bufferSize);
}

bool Set(const std::string& key, const std::string& value, Notices& notes) {
  return SettingsWrites::WriteKey(kSection, key, value, WritePath(), notes);
}

}  // namespace MySetup
