#pragma once
// Fixtures shared by the tests of the list codecs: a reset image and codeplug, the set of
// marked blocks, expected block sets from address ranges, byte helpers and random values.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "image/comm.h"
#include "image/comm_log.h"
#include "model/codeplug.h"
#include "platform/fixed_text.h"

namespace ListCodecTest {

// A cleared image and block map, normal use, both codec flags true, the given arrays zero.
inline void ResetImage() {
  Mod_AutoTest::IsNormalUse = -1;
  Mod_AutoTest::IsAutoTestOpen = 0;
  for (auto& f : Mod_AutoTest::ProductionPartFlags) f = 1;
  ModComm::ClearCommData();
  ModComm::ClearBlockMap();
  Mod_AutoTest::ClearProductionData();
  ModComm::CommEncodeOK = ModComm::CommDecodeOK = -1;
  Mod_Log::CommLogOn = 0;
}

inline void ResetLists() {
  Data.CHs.fill(ChannelData{});
  Data.Persons.fill(SelfCodeData{});
  Data.Zones.fill(Zone{});
  Data.Scans.fill(ScanList{});
  Data.CBs.fill(CommunicationUnit{});
  Data.EMG_Codes.fill(EMG_Code{});
}

inline void Reset() {
  ResetImage();
  ResetLists();
}

// Block numbers whose marker is set in the map.
inline std::set<uint32_t> MarkedBlocks(std::span<const uint8_t> map) {
  std::set<uint32_t> out;
  const uint8_t* p = map.data();
  const uint8_t* end = p + map.size();
  while (p < end) {
    // Skip zero bytes eight at a time.
    if (end - p >= 8) {
      uint64_t w;
      std::memcpy(&w, p, 8);
      if (w == 0) {
        p += 8;
        continue;
      }
    }
    if (*p) out.insert(static_cast<uint32_t>(p - map.data()));
    ++p;
  }
  return out;
}
inline std::set<uint32_t> MarkedBlocks() { return MarkedBlocks(ModComm::CommBlockMap()); }

// The blocks that the address ranges (address, length) touch.
inline std::set<uint32_t> BlocksOf(const std::vector<std::pair<uint32_t, uint32_t>>& ranges) {
  std::set<uint32_t> out;
  for (auto [a, n] : ranges)
    for (uint32_t b = a / 16; n && b <= (a + n - 1) / 16; ++b) out.insert(b);
  return out;
}

inline std::vector<uint8_t> Bytes(uint32_t address, uint32_t length) {
  auto s = ModComm::Image().view().sub(address, length);
  return {s.begin(), s.end()};
}
inline void Put(uint32_t address, const std::vector<uint8_t>& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) ModComm::Image().u8(address + i, bytes[i]);
}
inline uint8_t At(uint32_t address) { return ModComm::Image().view().u8(address); }

// The text a decoder leaves in a field: the text, one zero character when there is room,
// blanks.
template <std::size_t N>
FixedText<N> WithEnd(std::u16string_view text) {
  FixedText<N> f;
  std::u16string s(text);
  s.push_back(u'\0');
  f.Set(std::u16string_view(s));
  return f;
}
// The field's text cleaned (trailing blanks off, cut at the first zero character).
template <std::size_t N>
std::u16string_view Clean16(const FixedText<N>& f) {
  std::u16string_view v = f.raw();
  while (!v.empty() && v.back() == u' ') v.remove_suffix(1);
  return v.substr(0, v.find(u'\0'));
}
template <std::size_t N>
FixedText<N> Plain(std::u16string_view text) {
  FixedText<N> f;
  f.Set(text);
  return f;
}

struct Random {
  std::mt19937 gen;
  explicit Random(uint32_t seed) : gen(seed) {}
  int64_t In(int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(gen); }
  // Printable ASCII, 1..maxLength characters, no blank at either end.
  std::u16string Name(std::size_t maxLength) {
    const std::size_t n = static_cast<std::size_t>(In(1, static_cast<int64_t>(maxLength)));
    std::u16string s;
    for (std::size_t i = 0; i < n; ++i) {
      const bool edge = i == 0 || i + 1 == n;
      s.push_back(static_cast<char16_t>(In(edge ? 0x21 : 0x20, 0x7E)));
    }
    return s;
  }
};

// The log lines without the time of day (the clock fixed to "T" by the test).
inline std::vector<std::string> LogLines() {
  std::vector<std::string> out;
  for (int32_t i = 0; i < Mod_Log::LogCount(); ++i) {
    std::string l = Mod_Log::LogLine(i);
    if (l.size() >= 2 && l.compare(l.size() - 2, 2, ":T") == 0) l.resize(l.size() - 2);
    out.push_back(l);
  }
  return out;
}

}  // namespace ListCodecTest
