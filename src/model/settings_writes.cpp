/*
 * Sends the result of settings writes through Note, which keeps one process-wide flag so that only
 * the first failure of a run adds a notice.
 */
#include "model/settings_writes.h"

#include <atomic>

#include "model/lang.h"
#include "platform/ini.h"
#include "platform/paths.h"

namespace SettingsWrites {
namespace {

std::atomic<bool> g_failing{false};

}  // namespace

bool Note(bool ok, const std::string& path, const std::string& reason, Notices& notes) {
  if (ok) {
    // A success rearms the report, so the next failure is shown again.
    g_failing = false;
    return true;
  }
  // The exchange sets the flag and reads its old value in one step: of two threads failing
  // together, one reports.
  if (g_failing.exchange(true)) return false;
  std::string detail = path;
  if (!reason.empty()) detail += "\r\n" + reason;
  detail += "\r\n" + ModFunLang::GetLangText(99851, "OTHER");
  notes.push_back({.text = 99850, .detail = detail, .icon = UI::Icon::Warning});
  return false;
}

bool WriteKey(const std::string& section, const std::string& key, const std::string& value,
              const std::string& path, Notices& notes) {
  std::string error;
  const bool ok = Ini::WriteString(section, key, value, path, 0, &error);
  return Note(ok, path, error, notes);
}

bool WriteFile(const std::string& path, const std::string& bytes, Notices& notes) {
  std::string error;
  const bool ok = Paths::WriteFileAtomic(path, bytes.data(), bytes.size(), &error);
  return Note(ok, path, error, notes);
}

bool Failing() { return g_failing; }

}  // namespace SettingsWrites
