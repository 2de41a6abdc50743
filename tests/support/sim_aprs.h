#pragma once
// The APRS side of the simulated radio: the two lists of received reports (analog list 1,
// digital list 2) and the frames of their download ("kaprs", 'X' count, 'V' header, 'M'
// chunk), added to a SimRadio through its handler table. It can answer the online command
// the other way ('r', status, 0x06), announce more records than it holds, answer NAK (0x0A)
// or busy (0x0B), and answer a header request with another index.
#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "support/sim_radio.h"

namespace TestSupport {

class SimAprs {
 public:
  struct Report {
    std::array<uint8_t, 32> header{};
    std::array<uint8_t, 256> body{};
  };

  // Installs the handlers into the radio; the object must outlive the radio's use of them.
  explicit SimAprs(SimRadio& radio);

  void SetLists(std::vector<Report> list1, std::vector<Report> list2);
  // Counts announced instead of the list sizes (records beyond a list are answered with
  // zero bytes). nullopt: the list's size.
  void AnnounceCounts(std::optional<uint32_t> count1, std::optional<uint32_t> count2);
  // The reply to "kaprs".
  void SetOnlineReply(std::vector<uint8_t> reply);
  // The next `times` frames starting with `command` ('k', 'X', 'V', 'M') get 0x0A.
  void NakNext(uint8_t command, int times);
  // The next frame starting with `command` gets 0x0B.
  void BusyNext(uint8_t command);
  // Header replies name index + `delta` instead of the index asked for (0: correct).
  void SetIndexSkew(int32_t delta);

  // A list-1 report: callsign at header bytes 2..7, SSID, time, packet type; the body text.
  static Report Analog(std::string_view call, uint8_t ssid, uint8_t type, std::string_view body);
  // A list-2 report: the id bytes at header 2..5, time, distance, direction; the body from
  // its sixth byte on.
  static Report Digital(uint32_t id, uint32_t distance, uint16_t direction, std::string_view sentence);

 private:
  std::vector<uint8_t> Answer(std::span<const uint8_t> frame);
  std::vector<uint8_t> Fault(uint8_t command);

  std::mutex mutex_;
  std::vector<Report> lists_[2];
  std::optional<uint32_t> announced_[2];
  std::vector<uint8_t> online_{'V', 'Z', 0x06};
  uint8_t nakCommand_ = 0;
  int nakTimes_ = 0;
  uint8_t busyCommand_ = 0;
  int32_t skew_ = 0;
};

}  // namespace TestSupport
