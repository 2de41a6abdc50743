#include "file/file_versions.h"

namespace Mod_FileVersion {

namespace {

template <class Ch>
int NumberAfterV(std::basic_string_view<Ch> tag) {
  if (tag.size() < 2 || tag.size() > 10 || tag[0] != Ch('V')) return -1;
  int n = 0;
  for (std::size_t i = 1; i < tag.size(); ++i) {
    const Ch c = tag[i];
    if (c < Ch('0') || c > Ch('9')) return -1;
    n = n * 10 + static_cast<int>(c - Ch('0'));
  }
  return n;
}

}  // namespace

int DataVersionNumber(std::string_view tag) { return NumberAfterV(tag); }
int DataVersionNumber(std::u16string_view tag) { return NumberAfterV(tag); }

bool IsKnownDataVersion(std::string_view tag) {
  if (tag.size() != 5) return false;
  const int n = DataVersionNumber(tag);
  return n >= kOldestDataVersion && n <= kCurrentDataVersion;
}

int ExOptSince(int n) {
  if (n < 1 || n > 38) return 0;
  if (n == 1) return 1023;
  if (n <= 4) return 1024;
  if (n == 5) return 1026;
  if (n <= 7) return 1028;
  if (n == 8) return 1034;
  if (n <= 13) return 1037;
  if (n <= 23) return 1040;
  if (n == 24) return 1041;
  if (n <= 26) return 1043;
  if (n <= 28) return 1044;
  if (n <= 33) return 1046;
  if (n == 36) return 1047;
  if (n == 34 || n == 35) return 1049;
  return 1050;   // 37, 38
}

VersionForms FormsOf(int version) {
  VersionForms f;
  f.version = version;
  return f;
}

}  // namespace Mod_FileVersion
