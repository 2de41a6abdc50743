#include "image/comm_log.h"

#include <ctime>

#include "platform/paths.h"

namespace Mod_Log {
namespace {

std::vector<std::string> g_lines;  // grows as lines come; never more than kMaxLogLines
bool g_fullShown = false;
Teller g_teller = nullptr;

void Tell(const char* text) {
  if (g_teller) g_teller({.detail = text});
}

std::string TimeOfDay() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[16];
  std::strftime(buf, sizeof buf, "%H:%M:%S", &tm);
  return buf;
}

bool Full() {
  if (static_cast<int32_t>(g_lines.size()) < kMaxLogLines) return false;
  if (!g_fullShown) {
    g_fullShown = true;
    Tell("Out Log!");
  }
  return true;
}

}  // namespace

int16_t CommLogOn = 0;

void TellTo(Teller teller) { g_teller = teller; }

int32_t LogCount() { return static_cast<int32_t>(g_lines.size()); }

const std::string& LogLine(int32_t index) {
  static const std::string empty;
  if (index < 0 || index >= LogCount()) return empty;
  return g_lines[static_cast<std::size_t>(index)];
}

void Log_Clear() {
  g_lines.clear();
  g_fullShown = false;
}

void Log_AddText(const std::string& text) {
  if (Full()) return;
  g_lines.push_back(text + ":" + TimeOfDay());
}

void Log_AddFrame(std::span<const uint8_t> bytes, int direction) {
  if (Full()) return;
  static const char* hex = "0123456789ABCDEF";
  std::string line = direction == 0 ? "PC Tx:" : "PC Rx:";
  line.reserve(6 + bytes.size() * 3);
  for (uint8_t b : bytes) {
    line.push_back(hex[b >> 4]);
    line.push_back(hex[b & 15]);
    line.push_back(' ');
  }
  g_lines.push_back(std::move(line));
}

std::string LogFilePath() { return Paths::ForWrite("Log_Str.txt"); }

bool Save_Log() {
  // UTF-8, the one encoding that holds the step texts of every language (the Chinese steps
  // read "??????" in a Western code page, German umlauts in a Cyrillic one); the byte-order
  // mark lets editors that would guess the system's code page see that it is UTF-8.
  std::string out = "\xEF\xBB\xBF";
  for (const auto& l : g_lines) {
    out += '"';
    out += l;
    out += "\"\r\n";
  }
  if (!Paths::WriteFileAtomic(LogFilePath(), out.data(), out.size())) {
    Tell("Save_Log Error!");
    return false;
  }
  return true;
}

}  // namespace Mod_Log
