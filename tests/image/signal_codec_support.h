#pragma once
// Helpers of the 5-tone, 2-tone and DTMF codec tests: a clean image and block map,
// the set of marked blocks, image bytes as hexadecimal text and random texts.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "image/comm.h"
#include "model/conversions.h"
#include "model/codeplug.h"
#include "model/init_data.h"
#include "model/model_identity.h"
#include "platform/fixed_text.h"
#include "support/scratch_dir.h"

namespace signal_test {

// A cleared image and block map, normal use, both codec flags true, a Western code page.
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

// A new codeplug built from the start-up state of the signalling groups (the defaults leave
// some of their fields as they were), with no settings file of the machine taking part;
// then a cleared image.
inline void NewCodeplug() {
  Data.DataHead.Tone5SetData = Tone5Data{};
  Data.DataHead.DTMFSetData = DTMFData{};
  Data.DataHead.Tone2SetData = Tone2Data{};
  Data.Tone2_Decodes = {};
  {
    TestSupport::IsolatedFolders folders;
    ModMain::InitModelIdentity();
    ModInitData::InitAllData();
  }
  ResetImage();
}

// Numbers of the blocks marked in the map.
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

// Whether every byte of the range is 0.
inline bool AllZero(uint32_t address, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i)
    if (ModComm::Image().view().u8(address + i) != 0) return false;
  return true;
}

// A record text as shown: trailing blanks off, cut at the first zero character.
template <std::size_t N>
std::u16string ShowFixed(const FixedText<N>& f) {
  return std::u16string(ModShowFreFun::RTrimNulView(f.raw()));
}

inline std::u16string RandomText(std::mt19937& rng, std::u16string_view alphabet, std::size_t n) {
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::u16string s;
  for (std::size_t i = 0; i < n; ++i) s.push_back(alphabet[pick(rng)]);
  return s;
}

inline int RandomInt(std::mt19937& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

inline constexpr std::u16string_view kHexDigits = u"0123456789ABCDEF";
inline constexpr std::u16string_view kNameChars = u"ABCXYZabcxyz0189 -_#";

}  // namespace signal_test
