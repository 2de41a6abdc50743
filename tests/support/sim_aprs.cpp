/*
 * Answers the APRS report download on behalf of a SimRadio. The constructor registers one handler:
 * FrameLength cuts the radio's byte stream into requests, and Answer builds each reply from two
 * lists of prepared reports, unless Fault replaces it with a NAK or busy byte. Both lists share
 * the same commands; a second byte of 0x80 selects the second list and leaves three bytes for the
 * number instead of four. Answer runs on the radio's thread while a test may call the setters from
 * its own, so the mutex guards the shared state.
 */
#include "support/sim_aprs.h"

#include <algorithm>
#include <cstring>

namespace TestSupport {

namespace {

constexpr uint8_t kAck = 0x06;

uint32_t BE(std::span<const uint8_t> f, std::size_t off, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | f[off + i];
  return v;
}

void PutBE(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Frame lengths of the download's requests.
std::size_t FrameLength(std::span<const uint8_t> b) {
  switch (b[0]) {
    case 'k': {
      static constexpr char kOnline[] = "kaprs";
      // Compares only the bytes received so far: "ka" asks for more, while "kb" is refused at once
      // and stays free for another handler.
      const std::size_t n = std::min<std::size_t>(b.size(), 5);
      if (std::memcmp(b.data(), kOnline, n) != 0) return SimRadio::kNotMine;
      return b.size() < 5 ? SimRadio::kNeedMore : 5;
    }
    case 'X':
    case 'V':
      return b.size() < 6 ? SimRadio::kNeedMore : 6;
    // One command byte, four for list and index, four for the offset and one closing byte.
    case 'M':
      return b.size() < 10 ? SimRadio::kNeedMore : 10;
    default:
      return SimRadio::kNotMine;
  }
}

}  // namespace

SimAprs::SimAprs(SimRadio& radio) {
  radio.AddHandler({"aprs", FrameLength,
                    [this](SimRadio&, std::span<const uint8_t> frame) { return Answer(frame); }});
}

void SimAprs::SetLists(std::vector<Report> list1, std::vector<Report> list2) {
  std::lock_guard<std::mutex> lock(mutex_);
  lists_[0] = std::move(list1);
  lists_[1] = std::move(list2);
}

void SimAprs::AnnounceCounts(std::optional<uint32_t> count1, std::optional<uint32_t> count2) {
  std::lock_guard<std::mutex> lock(mutex_);
  announced_[0] = count1;
  announced_[1] = count2;
}

void SimAprs::SetOnlineReply(std::vector<uint8_t> reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  online_ = std::move(reply);
}

void SimAprs::NakNext(uint8_t command, int times) {
  std::lock_guard<std::mutex> lock(mutex_);
  nakCommand_ = command;
  nakTimes_ = times;
}

void SimAprs::BusyNext(uint8_t command) {
  std::lock_guard<std::mutex> lock(mutex_);
  busyCommand_ = command;
}

void SimAprs::SetIndexSkew(int32_t delta) {
  std::lock_guard<std::mutex> lock(mutex_);
  skew_ = delta;
}

// An empty result means no fault, and Answer goes on to the real reply. NAKs are used up first, so
// a busy set for the same command waits until they are spent.
std::vector<uint8_t> SimAprs::Fault(uint8_t command) {
  if (nakTimes_ > 0 && command == nakCommand_) {
    --nakTimes_;
    return {0x0A};
  }
  if (busyCommand_ != 0 && command == busyCommand_) {
    busyCommand_ = 0;
    return {0x0B};
  }
  return {};
}

// Called with the radio's lock already held; calling a SimRadio method that takes that lock from
// here would deadlock.
std::vector<uint8_t> SimAprs::Answer(std::span<const uint8_t> frame) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (auto f = Fault(frame[0]); !f.empty()) return f;
  switch (frame[0]) {
    case 'k':
      return online_;
    case 'X': {
      const int list = frame[1] == 0x80 ? 1 : 0;
      const uint32_t count = announced_[list].value_or(static_cast<uint32_t>(lists_[list].size()));
      std::vector<uint8_t> r{'X'};
      if (list == 1) {
        r.push_back(0x80);
        PutBE(r, count & 0xFFFFFF, 3);
      } else {
        PutBE(r, count & 0x7FFFFFFF, 4);
      }
      r.push_back(kAck);
      return r;
    }
    case 'V': {
      const int list = frame[1] == 0x80 ? 1 : 0;
      const uint32_t asked = list == 1 ? BE(frame, 2, 3) : BE(frame, 1, 4);
      // Unsigned wrap-around makes negative skews work: asked 5 with skew -1 adds 0xFFFFFFFF and
      // names 4. The header itself still comes from the record asked for.
      const uint32_t named = asked + static_cast<uint32_t>(skew_);
      std::vector<uint8_t> r{'V'};
      if (list == 1) {
        r.push_back(0x80);
        PutBE(r, named & 0xFFFFFF, 3);
      } else {
        PutBE(r, named & 0x7FFFFFFF, 4);
      }
      std::array<uint8_t, 32> header{};
      if (asked < lists_[list].size()) header = lists_[list][asked].header;
      r.insert(r.end(), header.begin(), header.end());
      r.push_back(kAck);
      return r;
    }
    case 'M': {
      const int list = frame[1] == 0x80 ? 1 : 0;
      const uint32_t index = list == 1 ? BE(frame, 2, 3) : BE(frame, 1, 4);
      const uint32_t offset = BE(frame, 5, 4);
      std::vector<uint8_t> r(44, 0);
      r[0] = 'M';
      std::copy_n(frame.begin() + 1, 8, r.begin() + 1);  // list, index and offset echoed
      // A chunk is 32 bytes of a 256-byte body, so 224 is the last offset that fits. A larger
      // offset or an unknown index leaves the data zero.
      if (index < lists_[list].size() && offset <= 224)
        std::copy_n(lists_[list][index].body.begin() + offset, 32, r.begin() + 10);
      r[43] = kAck;
      return r;
    }
    default:
      return {};
  }
}

SimAprs::Report SimAprs::Analog(std::string_view call, uint8_t ssid, uint8_t type, std::string_view body) {
  Report r;
  std::memcpy(r.header.data() + 2, call.data(), std::min<std::size_t>(6, call.size()));
  r.header[8] = ssid;
  r.header[12] = 0xE8;  // 2024
  r.header[13] = 0x07;
  r.header[14] = 5;
  r.header[15] = 17;
  r.header[16] = 8;
  r.header[17] = 30;
  r.header[18] = 15;
  r.header[19] = type;
  std::memcpy(r.body.data(), body.data(), std::min<std::size_t>(256, body.size()));
  return r;
}

SimAprs::Report SimAprs::Digital(uint32_t id, uint32_t distance, uint16_t direction, std::string_view sentence) {
  Report r;
  // The id is stored high byte first, but the distance below low byte first: 300 (0x12C) becomes
  // 2C 01 00 00.
  for (int i = 0; i < 4; ++i) r.header[2 + i] = static_cast<uint8_t>(id >> (8 * (3 - i)));
  r.header[6] = 0xE8;
  r.header[7] = 0x07;
  r.header[8] = 6;
  r.header[9] = 1;
  r.header[10] = 12;
  r.header[11] = 0;
  r.header[12] = 9;
  for (int i = 0; i < 4; ++i) r.header[16 + i] = static_cast<uint8_t>(distance >> (8 * i));
  r.header[20] = static_cast<uint8_t>(direction);
  r.header[21] = static_cast<uint8_t>(direction >> 8);
  // The text starts at byte 5, which leaves 251 of the 256 bytes; longer text is cut.
  std::memcpy(r.body.data() + 5, sentence.data(), std::min<std::size_t>(251, sentence.size()));
  return r;
}

}  // namespace TestSupport
