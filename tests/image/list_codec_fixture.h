#pragma once
// Shared pieces of the message, FM, AM, group list, key, offset, fence, one-touch and alarm
// codec tests: a clean image, the marked blocks, image bytes as text, the shown messages.
#include <cstdint>
#include <initializer_list>
#include <random>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "image/comm.h"
#include "model/model_identity.h"

namespace list_codec_test {

// A cleared image, block map and production marks; normal use with every part switch on;
// both codec flags true; a Western code page for the image texts.
inline void ResetImage() {
  Mod_AutoTest::IsNormalUse = -1;
  Mod_AutoTest::IsAutoTestOpen = 0;
  for (auto& f : Mod_AutoTest::ProductionPartFlags) f = 1;
  ModComm::ClearCommData();
  ModComm::ClearBlockMap();
  Mod_AutoTest::ClearProductionData();
  ModComm::CommEncodeOK = ModComm::CommDecodeOK = -1;
  ModMain::SysLCID = "409";
}

// The factory production export's mode (marks go to ProductionBlockFlags).
inline void FactoryMode() {
  Mod_AutoTest::IsNormalUse = 0;
  Mod_AutoTest::IsAutoTestOpen = -1;
}

inline std::set<uint32_t> MarkedBlocks(std::span<const uint8_t> map) {
  std::set<uint32_t> out;
  for (uint32_t b = 0; b < map.size(); ++b)
    if (map[b]) out.insert(b);
  return out;
}
inline std::set<uint32_t> MarkedBlocks() { return MarkedBlocks(ModComm::CommBlockMap()); }

// The blocks that the ranges (address, length) touch.
inline std::set<uint32_t> BlocksOf(std::initializer_list<std::pair<uint32_t, uint32_t>> ranges) {
  std::set<uint32_t> out;
  for (auto [a, n] : ranges)
    for (uint32_t b = a / 16; b <= (a + n - 1) / 16; ++b) out.insert(b);
  return out;
}

// Image bytes as "01 02 FF".
inline std::string Hex(uint32_t address, uint32_t n) {
  static const char* d = "0123456789ABCDEF";
  std::string s;
  for (uint32_t i = 0; i < n; ++i) {
    const uint8_t b = ModComm::Image().view().u8(address + i);
    if (i) s += ' ';
    s += d[b >> 4];
    s += d[b & 15];
  }
  return s;
}

// Writes "01 02 FF" into the image.
inline void Poke(uint32_t address, std::string_view hex) {
  uint32_t i = 0;
  for (std::size_t p = 0; p < hex.size(); p += 3, ++i)
    ModComm::Image().u8(address + i, static_cast<uint32_t>(std::stoul(std::string(hex.substr(p, 2)), nullptr, 16)));
}

inline bool AllZero(uint32_t address, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i)
    if (ModComm::Image().view().u8(address + i) != 0) return false;
  return true;
}

// "A" followed by CR LF and the dump lines, as the decoders' messages show an area.
inline std::string Area(uint32_t address, uint32_t n) { return ModComm::HexAddr(address) + "\r\n" + ModComm::HexDump(address, n); }

inline int RandomInt(std::mt19937& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

// A random text of n characters from the alphabet that does not end in a blank (trailing
// blanks are trimmed by every text writer).
inline std::string RandomText(std::mt19937& rng, std::size_t n) {
  static constexpr std::string_view kChars = "ABCXYZabcxyz0189 -_#.";
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s.push_back(kChars[static_cast<std::size_t>(RandomInt(rng, 0, kChars.size() - 1))]);
  if (!s.empty() && s.back() == ' ') s.back() = 'Q';
  return s;
}

}  // namespace list_codec_test
