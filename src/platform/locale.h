#pragma once
// The locale as the old platform saw it: a locale identifier and its ANSI code page,
// taken from LC_ALL / LANG (zh_CN 804/936, zh_TW and zh_HK 404/950, de 407/1252,
// ru 419/1251, anything else 409/1252). HV4100_LCID (hexadecimal, e.g. "419")
// overrides it, for tests. The operating system version is fixed at 10: every
// supported system is of the newer generation.
#include <string>

namespace Locale {

// The system default locale identifier as hexadecimal text without leading zeros ("804").
std::string SystemLCID();
int SystemLCIDValue();
// The ANSI code page of the system locale.
int SystemCodePage();
// The ANSI code page of a locale identifier (0x804 -> 936, 0x404 -> 950, ...).
int CodePageOfLCID(int lcid);
// Major version of the operating system.
int OSMajorVersion();
// Forces a locale identifier (hexadecimal text) for the rest of the run; "" returns to the environment.
void OverrideLCID(const std::string& lcidHex);
// The identifier forced by OverrideLCID, "" when none is.
std::string OverriddenLCID();

}  // namespace Locale
