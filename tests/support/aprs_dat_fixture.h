#pragma once
// Writes APRS information files (.dat) byte by byte from the offsets of the file's layout,
// independently of the program's reader and writer: two counts, then 513 report entries of
// 387 bytes and 513 weather entries of 67 bytes. Texts are ASCII, written left-aligned and
// blank-padded like a download does; an empty text stays zero bytes.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport {

struct DatPacket {
  int16_t valid = 1;
  std::string callSign;
  uint8_t ssid = 0, info = 0, symbolCode = 0;
  int16_t direction = 0;
  int32_t distance = 0;
  std::string percent;
  uint8_t symbolTable = 0;
  std::string temperature, rxTime;
  std::array<std::string, 4> path;
  std::string text, course, speed, altitude, latitude, longitude;
  int16_t kind = 0;
};

struct DatWeather {
  int16_t valid = 1;
  std::string callSign;
  uint8_t ssid = 0;
  std::string rxTime, wxTime, windDir, windSpeed, gust, temp, rain1h, rain24h, rainMidnight, humidity, pressure;
};

inline constexpr std::size_t kDatBytes = 232910;

// The entries are written from slot 0 on; the counts are written as given.
std::vector<uint8_t> AprsDatBytes(int32_t packetCount, int32_t weatherCount, const std::vector<DatPacket>& packets,
                                  const std::vector<DatWeather>& weather);

}  // namespace TestSupport
