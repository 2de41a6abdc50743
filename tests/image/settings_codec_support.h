#pragma once
// Shared helpers of the optional-settings, APRS and roaming codec tests: the reset, block
// mark sets, golden-byte comparison and random values.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "image/codec_option.h"
#include "image/comm.h"
#include "model/codeplug.h"
#include "model/extended_flags.h"
#include "model/model_identity.h"
#include "platform/utf.h"

namespace settings_test {

// Clears the image, the marks, the codec flags and every record the three codecs touch.
inline void Reset() {
  ModComm::ClearCommData();
  ModComm::ClearBlockMap();
  ModComm::CommEncodeOK = ModComm::CommDecodeOK = -1;
  Mod_AutoTest::IsNormalUse = -1;
  Mod_AutoTest::IsAutoTestOpen = 0;
  for (auto& f : Mod_AutoTest::ProductionPartFlags) f = 1;
  Mod_Extended::ExtendedFlags.fill(0);
  ModMain::SysLCID = "409";
  ModMain::WinMajorVer = 10;
  ModComm::OptionDecodeProbe = nullptr;
  Data.DataHead.OptionData = {};
  Data.DataHead.DTMFSetData = {};
  Data.OptionalExData = {};
  Data.TalkAliasData = {};
  Data.ToneTip_S = {};
  Data.ToneTip_E = {};
  Data.ToneTip_O = {};
  Data.GpsExampleText = {};
  Data.AprsData = {};
  Data.WanderCHs = {};
  Data.RomaZones = {};
}

// The blocks marked in the block map (or the factory export's flags).
inline std::set<uint32_t> MarkedBlocks(bool production = false) {
  std::set<uint32_t> s;
  auto map = production ? Mod_AutoTest::ProductionBlockFlags() : ModComm::CommBlockMap();
  const std::size_t n = map.size();
  std::size_t i = 0;
  while (i < n) {
    if (i + 8 <= n) {  // skip unmarked stretches a word at a time
      uint64_t w;
      std::memcpy(&w, map.data() + i, 8);
      if (w == 0) {
        i += 8;
        continue;
      }
    }
    if (map[i]) s.insert(static_cast<uint32_t>(i));
    ++i;
  }
  return s;
}

// Whether the block holding this address is marked for writing.
inline bool Marked(uint32_t addr) { return ModComm::CommBlockMap()[addr / 16] != 0; }

// The blocks an address range touches.
inline void AddRange(std::set<uint32_t>& s, uint32_t addr, uint32_t len) {
  for (uint32_t b = addr / 16; b <= (addr + len - 1) / 16; ++b) s.insert(b);
}

inline std::vector<uint8_t> ImageBytes(uint32_t addr, uint32_t len) {
  auto v = ModComm::Image().view().sub(addr, len);
  return {v.begin(), v.end()};
}

inline std::vector<uint8_t> Hex(const std::string& text) {
  std::vector<uint8_t> out;
  unsigned v;
  int n;
  const char* p = text.c_str();
  while (std::sscanf(p, " %2x%n", &v, &n) == 1) {
    out.push_back(static_cast<uint8_t>(v));
    p += n;
  }
  return out;
}

inline std::string Dump(const std::vector<uint8_t>& v) {
  std::string s;
  char buf[4];
  for (uint8_t b : v) {
    std::snprintf(buf, sizeof buf, "%02X ", b);
    s += buf;
  }
  return s;
}

// Compares the image at addr with the expected bytes, showing both as hex on failure.
inline void ExpectImage(uint32_t addr, const std::vector<uint8_t>& expected) {
  EXPECT_EQ(Dump(ImageBytes(addr, static_cast<uint32_t>(expected.size()))), Dump(expected))
      << "at " << std::hex << addr;
}

inline std::vector<uint8_t> Repeat(uint8_t b, std::size_t n) { return std::vector<uint8_t>(n, b); }

inline std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The cleaned text of a field, as UTF-8.
template <std::size_t N>
std::string Clean(const FixedText<N>& t) {
  std::u16string_view s = t.raw();
  std::size_t e = s.size();
  while (e > 0 && s[e - 1] == u' ') --e;
  s = s.substr(0, e);
  std::size_t z = s.find(u'\0');
  return Utf::ToU8(z == std::u16string_view::npos ? s : s.substr(0, z));
}

class Random {
 public:
  explicit Random(uint32_t seed) : g_(seed) {}
  long long In(long long lo, long long hi) { return std::uniform_int_distribution<long long>(lo, hi)(g_); }
  bool Coin() { return In(0, 1) == 1; }
  // A text of up to n characters from the printable ASCII range without blanks.
  std::u16string Word(std::size_t maxLen, std::size_t minLen = 0) {
    std::u16string s;
    const std::size_t len = static_cast<std::size_t>(In(static_cast<long long>(minLen), static_cast<long long>(maxLen)));
    for (std::size_t i = 0; i < len; ++i) s.push_back(static_cast<char16_t>(In(0x21, 0x7E)));
    return s;
  }
  // Random bytes over a whole record (fields that a decode must leave alone).
  template <class T>
  void Scramble(T& rec) {
    auto* p = reinterpret_cast<unsigned char*>(&rec);
    for (std::size_t i = 0; i < sizeof(T); ++i) p[i] = static_cast<unsigned char>(In(0, 255));
  }
  std::mt19937& engine() { return g_; }

 private:
  std::mt19937 g_;
};

// A text the way an image-text decode stores it: the text, one zero character, blanks.
template <std::size_t N>
void SetDecodedForm(FixedText<N>& t, std::u16string s) {
  if (s.size() < N) s.push_back(u'\0');
  t.Set(s);
}

}  // namespace settings_test
