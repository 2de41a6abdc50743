/*
 * Converts the live APRS lists to and from a file image of fixed size. Save serialises the live
 * lists and hands the bytes to an atomic write. Load goes the other way in three steps: read the
 * file, Parse it into separate lists, then Adopt them, so a refused file leaves the live lists as
 * they were. The same two layouts drive both directions, which lets the reader check each record
 * by writing it back.
 */
#include "aprs/core/aprs_info_file.h"

#include <cstddef>

#include "platform/bytes.h"
#include "platform/paths.h"

namespace AprsInfoFile {

using namespace StoredForm;


const Layout& PacketLayout() {
  using R = AprsPacketRecord;
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid.
  static const Layout layout = MakeLayout(
      "AprsPacketRecord", sizeof(R), alignof(R),
      {HV_STORED(R, Valid), HV_STORED(R, CallSign), HV_STORED(R, Ssid), HV_STORED(R, InfoByte),
       HV_STORED(R, SymbolCode), HV_STORED(R, Direction), HV_STORED(R, Distance), HV_STORED(R, Percent),
       HV_STORED(R, SymbolTable), HV_STORED(R, Temperature), HV_STORED(R, RxTime), HV_STORED(R, Path),
       HV_STORED(R, Text), HV_STORED(R, Course), HV_STORED(R, Speed), HV_STORED(R, Altitude),
       HV_STORED(R, Latitude), HV_STORED(R, Longitude), HV_STORED(R, Reserved), HV_STORED(R, Kind)});
  return layout;
}

const Layout& WeatherLayout() {
  using R = AprsWeatherRecord;
  static const Layout layout = MakeLayout(
      "AprsWeatherRecord", sizeof(R), alignof(R),
      {HV_STORED(R, Valid), HV_STORED(R, CallSign), HV_STORED(R, Ssid), HV_STORED(R, RxTime), HV_STORED(R, WxTime),
       HV_STORED(R, WindDir), HV_STORED(R, WindSpeed), HV_STORED(R, Gust), HV_STORED(R, Temp), HV_STORED(R, Rain1h),
       HV_STORED(R, Rain24h), HV_STORED(R, RainMidnight), HV_STORED(R, Humidity), HV_STORED(R, Pressure)});
  return layout;
}

namespace {

// The two 4-byte counts come first. The weather block starts at 8 + 513 * 387 = 198,539.
constexpr std::size_t kPacketsAt = 8;
constexpr std::size_t kWeatherAt = kPacketsAt + ModAprs::kAprsSlots * kPacketBytes;

template <class R>
void WriteAll(const Layout& l, const std::array<R, ModAprs::kAprsSlots>& list, std::span<uint8_t> out,
              std::size_t size) {
  // Record i starts at i * size within the span, so packet 2 begins 774 bytes in. The span may run
  // on past this list; the list's own length ends the loop.
  for (std::size_t i = 0; i < list.size(); ++i) Write(l, &list[i], out.subspan(i * size, size));
}

// Reads every record; false when one of them does not come back as the same bytes.
template <class R>
bool ReadAll(const Layout& l, std::array<R, ModAprs::kAprsSlots>& list, std::span<const uint8_t> in,
             std::size_t size) {
  // Sized for the larger record; weather records use only the first 67 bytes of it.
  std::array<uint8_t, kPacketBytes> again{};
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto stored = in.subspan(i * size, size);
    if (Read(l, &list[i], stored) != size) return false;
    const std::span<uint8_t> back(again.data(), size);
    Write(l, &list[i], back);
    // Catches bytes that Read accepts but Write would store differently. On failure the list is
    // left partly filled, so the caller has to discard it.
    if (!std::equal(back.begin(), back.end(), stored.begin())) return false;
  }
  return true;
}

}  // namespace

std::vector<uint8_t> Serialise() {
  // All slots are written whatever the counts say, which keeps the file length constant.
  std::vector<uint8_t> out(kFileBytes);
  ByteWriter w(out.data(), out.size());
  w.u32le(0, static_cast<uint32_t>(ModAprs::AprsPacketCount));
  w.u32le(4, static_cast<uint32_t>(ModAprs::AprsWeatherCount));
  const std::span<uint8_t> all(out);
  WriteAll(PacketLayout(), ModAprs::AprsPacketList, all.subspan(kPacketsAt), kPacketBytes);
  WriteAll(WeatherLayout(), ModAprs::AprsWeatherList, all.subspan(kWeatherAt), kWeatherBytes);
  return out;
}

std::unique_ptr<Lists> Parse(std::span<const uint8_t> bytes) {
  // This exact length check comes first because the fixed offsets below rely on it to stay inside
  // the bytes.
  if (bytes.size() != kFileBytes) return nullptr;
  const ByteView v(bytes);
  auto lists = std::make_unique<Lists>();
  lists->packetCount = v.i32le(0);
  lists->weatherCount = v.i32le(4);
  // Counts of 0 and 513 are both valid; -1 or 514 refuses the file before any record is read.
  if (lists->packetCount < 0 || lists->packetCount > ModAprs::kAprsSlots || lists->weatherCount < 0 ||
      lists->weatherCount > ModAprs::kAprsSlots)
    return nullptr;
  if (!ReadAll(PacketLayout(), lists->packets, bytes.subspan(kPacketsAt), kPacketBytes)) return nullptr;
  if (!ReadAll(WeatherLayout(), lists->weather, bytes.subspan(kWeatherAt), kWeatherBytes)) return nullptr;
  return lists;
}

// Lists and counts are replaced together, so the counts match the records. A Grids object built
// earlier needs Build again, as its slot numbers belong to the old lists.
void Adopt(const Lists& lists) {
  ModAprs::AprsPacketList = lists.packets;
  ModAprs::AprsWeatherList = lists.weather;
  ModAprs::AprsPacketCount = lists.packetCount;
  ModAprs::AprsWeatherCount = lists.weatherCount;
}

bool Load(const std::string& path, std::string* error) {
  std::string bytes;
  // An empty path is refused here without trying to read, with the same message as an unreadable
  // file.
  if (path.empty() || !Paths::ReadFile(path, bytes)) {
    if (error) *error = "cannot be read";
    return false;
  }
  const auto lists = Parse(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  if (!lists) {
    if (error) *error = "not an APRS information file";
    return false;
  }
  Adopt(*lists);
  return true;
}

bool Save(const std::string& path, std::string* error) {
  const std::vector<uint8_t> bytes = Serialise();
  return Paths::WriteFileAtomic(path, bytes.data(), bytes.size(), error);
}

}  // namespace AprsInfoFile
