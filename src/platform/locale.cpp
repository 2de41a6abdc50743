/*
 * Resolves one locale number and derives the rest from it: a forced text wins, otherwise the
 * environment is read afresh on each call, and the hexadecimal text and the code page are both
 * computed from that number. The forced text is the only stored state, guarded by one mutex, so a
 * change made through OverrideLCID shows in the next call.
 */
#include "platform/locale.h"

#include "platform/numfmt.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace Locale {
namespace {

std::mutex g_mutex;
std::string g_override;

int FromEnvironment() {
  const char* forced = std::getenv("HV4100_LCID");
  if (forced && *forced) return static_cast<int>(NumFmt::HexValue(forced));
  const char* names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
  std::string v;
  // The first variable that is set and not empty decides alone: LC_ALL "C" with LANG "de_DE" gives
  // 0x409.
  for (const char* n : names) {
    const char* e = std::getenv(n);
    if (e && *e) { v = e; break; }
  }
  auto starts = [&](const char* p) { return v.rfind(p, 0) == 0; };
  if (starts("zh_CN") || starts("zh_SG") || v == "zh") return 0x804;
  if (starts("zh_TW") || starts("zh_HK") || starts("zh_MO")) return 0x404;
  if (starts("de")) return 0x407;
  if (starts("ru")) return 0x419;
  return 0x409;
}

}  // namespace

int SystemLCIDValue() {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (!g_override.empty()) return static_cast<int>(NumFmt::HexValue(g_override));
  return FromEnvironment();
}

// Takes no lock itself: SystemLCIDValue locks g_mutex, which is not recursive.
std::string SystemLCID() {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%X", SystemLCIDValue());
  return buf;
}

int CodePageOfLCID(int lcid) {
  // The low ten bits are the language: 0x419 & 0x3FF is 0x19, which gives 1251.
  switch (lcid & 0x3FF) {
    case 0x04:  // Chinese: Traditional for 0x404, 0xC04, 0x1404; Simplified otherwise.
      return (lcid == 0x404 || lcid == 0xC04 || lcid == 0x1404) ? 950 : 936;
    case 0x11: return 932;
    case 0x12: return 949;
    case 0x19: case 0x22: case 0x23: case 0x02: case 0x1C: return 1251;
    case 0x05: case 0x0E: case 0x15: case 0x18: case 0x1A: case 0x1B: case 0x24: return 1250;
    case 0x08: return 1253;
    case 0x1F: return 1254;
    default: return 1252;
  }
}

int SystemCodePage() { return CodePageOfLCID(SystemLCIDValue()); }

int OSMajorVersion() { return 10; }

void OverrideLCID(const std::string& lcidHex) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_override = lcidHex;
}

std::string OverriddenLCID() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_override;
}

}  // namespace Locale
