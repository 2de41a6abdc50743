/*
 * Turns a data version tag into its number with one parser for both character widths, and wraps a
 * number, unchecked, for the version-dependent queries.
 */
#include "file/file_versions.h"

namespace Mod_FileVersion {

namespace {

template <class Ch>
int NumberAfterV(std::basic_string_view<Ch> tag) {
  // Nine digits at most keep n within 999,999,999, so the int cannot overflow.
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
  // Without this, "V01034" would also pass, since it parses to 1034.
  if (tag.size() != 5) return false;
  const int n = DataVersionNumber(tag);
  return n >= kOldestDataVersion && n <= kCurrentDataVersion;
}

VersionForms FormsOf(int version) {
  VersionForms f;
  f.version = version;
  return f;
}

}  // namespace Mod_FileVersion
