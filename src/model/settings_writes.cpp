#include "model/settings_writes.h"

#include <atomic>

#include "model/lang.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/ui.h"

namespace SettingsWrites {
namespace {

std::atomic<bool> g_failing{false};

}  // namespace

bool Note(bool ok, const std::string& path, const std::string& reason) {
  if (ok) {
    g_failing = false;
    return true;
  }
  if (g_failing.exchange(true)) return false;
  std::string text = ModFunLang::GetLangText(99850, "OTHER") + "\r\n" + path;
  if (!reason.empty()) text += "\r\n" + reason;
  text += "\r\n" + ModFunLang::GetLangText(99851, "OTHER");
  UI::MsgBox(text, UI::Buttons::OK, UI::Icon::Warning);
  return false;
}

bool WriteKey(const std::string& section, const std::string& key, const std::string& value,
              const std::string& path) {
  std::string error;
  const bool ok = Ini::WriteString(section, key, value, path, 0, &error);
  return Note(ok, path, error);
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::string error;
  const bool ok = Paths::WriteFileAtomic(path, bytes.data(), bytes.size(), &error);
  return Note(ok, path, error);
}

bool Failing() { return g_failing; }

}  // namespace SettingsWrites
