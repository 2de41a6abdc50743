/*
 * Builds the image of a whole file in memory. The buffer starts as zeros at its full size, so
 * unused slots and bytes between fields need no writing. The two counts go in first, then the
 * packets and the weather reports into their own tables, each entry at a fixed offset. Entries
 * past the 513th are dropped.
 */
#include "support/aprs_dat_fixture.h"

namespace TestSupport {

namespace {

// Lowest byte first: the value 513 in 4 bytes becomes 01 02 00 00. Negative numbers arrive as
// their two's complement, so -1 in 2 bytes is FF FF.
void Le(std::vector<uint8_t>& b, std::size_t at, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}
// A text longer than its field is cut at the width, so it cannot run into the next field.
void Text(std::vector<uint8_t>& b, std::size_t at, const std::string& t, std::size_t width) {
  if (t.empty()) return;
  for (std::size_t i = 0; i < width; ++i) b[at + i] = i < t.size() ? static_cast<uint8_t>(t[i]) : ' ';
}

}  // namespace

std::vector<uint8_t> AprsDatBytes(int32_t packetCount, int32_t weatherCount, const std::vector<DatPacket>& packets,
                                  const std::vector<DatWeather>& weather) {
  std::vector<uint8_t> b(kDatBytes, 0);
  Le(b, 0, static_cast<uint32_t>(packetCount), 4);
  Le(b, 4, static_cast<uint32_t>(weatherCount), 4);
  for (std::size_t i = 0; i < packets.size() && i < 513; ++i) {
    const DatPacket& p = packets[i];
    const std::size_t e = 8 + i * 387;
    Le(b, e + 0, static_cast<uint16_t>(p.valid), 2);
    Text(b, e + 2, p.callSign, 8);
    b[e + 10] = p.ssid;
    b[e + 11] = p.info;
    b[e + 12] = p.symbolCode;
    Le(b, e + 13, static_cast<uint16_t>(p.direction), 2);
    Le(b, e + 15, static_cast<uint32_t>(p.distance), 4);
    Text(b, e + 19, p.percent, 2);
    b[e + 21] = p.symbolTable;
    Text(b, e + 22, p.temperature, 3);
    Text(b, e + 25, p.rxTime, 20);
    for (std::size_t k = 0; k < 4; ++k) Text(b, e + 45 + 9 * k, p.path[k], 9);
    Text(b, e + 81, p.text, 203);
    Text(b, e + 284, p.course, 5);
    Text(b, e + 289, p.speed, 5);
    Text(b, e + 294, p.altitude, 6);
    Text(b, e + 300, p.latitude, 20);
    Text(b, e + 320, p.longitude, 20);
    Le(b, e + 385, static_cast<uint16_t>(p.kind), 2);
  }
  for (std::size_t i = 0; i < weather.size() && i < 513; ++i) {
    const DatWeather& w = weather[i];
    // The weather table starts right behind the packets: 8 + 513 * 387 = 198539. Its own 513 * 67
    // bytes end exactly at kDatBytes.
    const std::size_t e = 198539 + i * 67;
    Le(b, e + 0, static_cast<uint16_t>(w.valid), 2);
    Text(b, e + 2, w.callSign, 8);
    b[e + 10] = w.ssid;
    Text(b, e + 11, w.rxTime, 20);
    Text(b, e + 31, w.wxTime, 8);
    const std::string* values[] = {&w.windDir, &w.windSpeed, &w.gust, &w.temp, &w.rain1h, &w.rain24h, &w.rainMidnight};
    for (std::size_t k = 0; k < 7; ++k) Text(b, e + 39 + 3 * k, *values[k], 3);
    Text(b, e + 60, w.humidity, 2);
    Text(b, e + 62, w.pressure, 5);
  }
  return b;
}

}  // namespace TestSupport
