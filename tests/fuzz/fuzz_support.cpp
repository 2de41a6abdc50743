#include "fuzz_support.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <utility>
#include <filesystem>

#include "model/codeplug.h"

namespace FuzzSupport {

namespace {
// Removed again when the process ends normally.
struct Scratch {
  std::string path;
  Scratch() {
    // In memory where there is such a folder: the program's saves sync their files to disk.
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    path = (base / ("hv-fuzz-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(path);
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};
}  // namespace

namespace {
template <class T>
std::string Bytes(const char* name, const T& a, const T& b, std::size_t entry) {
  const auto* x = reinterpret_cast<const uint8_t*>(&a);
  const auto* y = reinterpret_cast<const uint8_t*>(&b);
  for (std::size_t i = 0; i < sizeof(T); ++i)
    if (x[i] != y[i])
      return std::string(name) + " " + std::to_string(entry) + " byte " + std::to_string(i) + ": " + std::to_string(x[i]) +
             " -> " + std::to_string(y[i]);
  return {};
}
template <class T, std::size_t N>
std::string Bytes(const char* name, const std::array<T, N>& a, const std::array<T, N>& b, std::size_t) {
  for (std::size_t k = 0; k < N; ++k)
    if (std::string d = Bytes(name, a[k], b[k], k); !d.empty()) return d;
  return {};
}
}  // namespace

std::string FirstDifference(const CodeplugData& from, const CodeplugData& to) {
  std::string d;
  // The first differing byte of each member, so that a difference of padding beside the one
  // that matters does not hide it.
#define HV_DIFF(m) \
  if (std::string x = Bytes(#m, from.m, to.m, 0); !x.empty()) d += (d.empty() ? "" : "; ") + x;
  HV_DIFF(DataHead) HV_DIFF(CHs) HV_DIFF(Persons) HV_DIFF(Zones) HV_DIFF(Scans) HV_DIFF(CBs) HV_DIFF(Contacts)
  HV_DIFF(PreSMSs) HV_DIFF(FMs) HV_DIFF(AMs) HV_DIFF(GCalls) HV_DIFF(EMG_Codes) HV_DIFF(AutoRepFreqs)
  HV_DIFF(Tone2_Decodes) HV_DIFF(ToneTip_S) HV_DIFF(ToneTip_E) HV_DIFF(ToneTip_O) HV_DIFF(GpsExampleText)
  HV_DIFF(AprsData) HV_DIFF(WanderCHs) HV_DIFF(RomaZones) HV_DIFF(OptionalExData) HV_DIFF(TalkAliasData)
  HV_DIFF(EMG_Code32s) HV_DIFF(ZoneBars)
#undef HV_DIFF
  const std::size_t end = std::max(from.RX_Contacts.StoredEnd(), to.RX_Contacts.StoredEnd());
  for (std::size_t i = 0; i < end; ++i)
    if (std::string x = Bytes("RX_Contacts", std::as_const(from.RX_Contacts)[i], std::as_const(to.RX_Contacts)[i], i);
        !x.empty()) {
      d += (d.empty() ? "" : "; ") + x;
      break;
    }
  return d;
}

const std::string& ScratchDir() {
  static const Scratch dir;
  return dir.path;
}

}  // namespace FuzzSupport
