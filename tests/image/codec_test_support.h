#pragma once
// Helpers of the radio-image codec tests: a reset image and codeplug, the sets of marked
// blocks, image bytes as hexadecimal text or byte lists, record texts and random values.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <random>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "image/codec_option.h"
#include "image/comm.h"
#include "image/comm_log.h"
#include "model/codeplug_access.h"
#include "model/conversions.h"
#include "model/extended_flags.h"
#include "model/init_data.h"
#include "model/model_identity.h"
#include "model/records/aprs.h"
#include "model/records/channel.h"
#include "model/records/data_head.h"
#include "platform/fixed_text.h"
#include "platform/utf.h"
#include "support/shown.h"
#include "support/log_time.h"
#include "support/scratch_dir.h"

namespace codec_test {

using namespace Shown;

// ---- state ---------------------------------------------------------------------------

// A cleared image, block map and production marks; normal use with every part switch on;
// both codec results cleared; logging off; a Western code page for the image texts.
inline void ResetImage() {
  Mod_AutoTest::IsNormalUse = -1;
  Mod_AutoTest::IsAutoTestOpen = 0;
  for (auto& f : Mod_AutoTest::ProductionPartFlags) f = 1;
  ModComm::ClearCommData();
  ModComm::ClearBlockMap();
  Mod_AutoTest::ClearProductionData();
  ClearResults();
  Mod_Log::CommLogOn = 0;
  ModMain::SysLCID = "409";
}

// The factory production export's mode (marks go to ProductionBlockFlags).
inline void FactoryMode() {
  Mod_AutoTest::IsNormalUse = 0;
  Mod_AutoTest::IsAutoTestOpen = -1;
}

// The list arrays of the channel, radio ID, zone, scan list, address book and encryption
// code codecs, empty.
inline void ResetListRecords() {
  Codeplug::CHs(Data).fill(ChannelData{});
  Codeplug::Persons(Data).fill(SelfCodeData{});
  Codeplug::Zones(Data).fill(Zone{});
  Codeplug::Scans(Data).fill(ScanList{});
  Codeplug::CBs(Data).fill(CommunicationUnit{});
  Codeplug::EMG_Codes(Data).fill(EMG_Code{});
}

// Every record and switch the optional-settings, APRS and roaming codecs touch, empty.
inline void ResetSettingsRecords() {
  Mod_Extended::ExtendedFlags.fill(0);
  ModMain::WinMajorVer = 10;
  Codeplug::DataHead(Data).OptionData = {};
  Codeplug::DataHead(Data).DTMFSetData = {};
  Codeplug::OptionalExData(Data) = {};
  Codeplug::TalkAliasData(Data) = {};
  Codeplug::ToneTip_S(Data) = {};
  Codeplug::ToneTip_E(Data) = {};
  Codeplug::ToneTip_O(Data) = {};
  Codeplug::GpsExampleText(Data) = {};
  Codeplug::AprsData(Data) = {};
  Codeplug::WanderCHs(Data) = {};
  Codeplug::RomaZones(Data) = {};
}

// A cleared image with the list and settings records empty.
inline void Reset() {
  ResetImage();
  ResetListRecords();
  ResetSettingsRecords();
}

// A new codeplug built from the start-up state of the signalling groups (the defaults leave
// some of their fields as they were), with no settings file of the machine taking part;
// then a cleared image.
inline void NewCodeplug() {
  Codeplug::DataHead(Data).Tone5SetData = Tone5Data{};
  Codeplug::DataHead(Data).DTMFSetData = DTMFData{};
  Codeplug::DataHead(Data).Tone2SetData = Tone2Data{};
  Codeplug::Tone2_Decodes(Data) = {};
  {
    TestSupport::IsolatedFolders folders;
    ModMain::InitModelIdentity();
    ModInitData::InitAllData();
  }
  ResetImage();
}

// ---- refusals ------------------------------------------------------------------------

// The first lines of encoder refusals (the encoders' own texts). Each refusal must say on a
// second line where and why; one that does not fails the test.
inline std::vector<std::string> FirstLines(const std::vector<std::string>& texts) {
  std::vector<std::string> out;
  for (const std::string& t : texts) {
    const std::size_t end = t.find("\r\n");
    if (end == std::string::npos || end + 2 >= t.size()) ADD_FAILURE() << "a refusal without its place: " << t;
    out.push_back(t.substr(0, end));
  }
  return out;
}
// The second line of a refusal (empty when it has none).
inline std::string Place(const std::string& text) {
  const std::size_t end = text.find("\r\n");
  return end == std::string::npos ? std::string() : text.substr(end + 2);
}

// ---- block marks ---------------------------------------------------------------------

// Block numbers whose marker is set in the map (the block map or ProductionBlockFlags).
inline std::set<uint32_t> MarkedBlocks(std::span<const uint8_t> map) {
  std::set<uint32_t> out;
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
    if (map[i]) out.insert(static_cast<uint32_t>(i));
    ++i;
  }
  return out;
}
inline std::set<uint32_t> MarkedBlocks() { return MarkedBlocks(ModComm::CommBlockMap()); }

// Whether the block holding this address is marked for writing.
inline bool Marked(uint32_t address) { return ModComm::CommBlockMap()[address / 16] != 0; }

// Adds the blocks that the range touches.
inline void AddRange(std::set<uint32_t>& s, uint32_t address, uint32_t length) {
  for (uint32_t b = address / 16; length && b <= (address + length - 1) / 16; ++b) s.insert(b);
}

// The blocks that the ranges (address, length) touch.
inline std::set<uint32_t> BlocksOf(const std::vector<std::pair<uint32_t, uint32_t>>& ranges) {
  std::set<uint32_t> out;
  for (auto [a, n] : ranges) AddRange(out, a, n);
  return out;
}

// ---- image bytes ---------------------------------------------------------------------

// Bytes as "01 02 FF".
inline std::string Dump(std::span<const uint8_t> bytes) {
  static const char* d = "0123456789ABCDEF";
  std::string s;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i) s += ' ';
    s += d[bytes[i] >> 4];
    s += d[bytes[i] & 15];
  }
  return s;
}
// Image bytes as "01 02 FF".
inline std::string Hex(uint32_t address, uint32_t n) { return Dump(ModComm::Image().view().sub(address, n)); }

// The bytes of a text like "01 02 FF" (blanks between them optional).
inline std::vector<uint8_t> HexBytes(const std::string& text) {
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

inline std::vector<uint8_t> Bytes(uint32_t address, uint32_t length) {
  auto s = ModComm::Image().view().sub(address, length);
  return {s.begin(), s.end()};
}
inline void Put(uint32_t address, const std::vector<uint8_t>& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) ModComm::Image().u8(address + i, bytes[i]);
}
// Writes "01 02 FF" into the image.
inline void Poke(uint32_t address, const std::string& hex) { Put(address, HexBytes(hex)); }
inline uint8_t At(uint32_t address) { return ModComm::Image().view().u8(address); }

// Whether every byte of the range is 0.
inline bool AllZero(uint32_t address, uint32_t n) {
  for (uint8_t b : ModComm::Image().view().sub(address, n))
    if (b != 0) return false;
  return true;
}

// Compares the image at the address with the expected bytes, showing both as hex on failure.
inline void ExpectImage(uint32_t address, const std::vector<uint8_t>& expected) {
  EXPECT_EQ(Hex(address, static_cast<uint32_t>(expected.size())), Dump(expected)) << "at " << std::hex << address;
}

inline std::vector<uint8_t> Repeat(uint8_t b, std::size_t n) { return std::vector<uint8_t>(n, b); }

inline std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// ---- record texts --------------------------------------------------------------------

// The field's text cleaned (trailing blanks off, cut at the first zero character).
template <std::size_t N>
std::u16string Clean16(const FixedText<N>& f) {
  return std::u16string(ModShowFreFun::RTrimNulView(f.raw()));
}
// The same as UTF-8.
template <std::size_t N>
std::string Clean(const FixedText<N>& f) {
  return Utf::ToU8(Clean16(f));
}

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
template <std::size_t N>
void SetDecodedForm(FixedText<N>& f, std::u16string_view text) {
  f = WithEnd<N>(text);
}
template <std::size_t N>
FixedText<N> Plain(std::u16string_view text) {
  FixedText<N> f;
  f.Set(text);
  return f;
}

// ---- random values -------------------------------------------------------------------

inline int RandomInt(std::mt19937& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

// A random text of n characters from the alphabet.
inline std::u16string RandomText(std::mt19937& rng, std::u16string_view alphabet, std::size_t n) {
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::u16string s;
  for (std::size_t i = 0; i < n; ++i) s.push_back(alphabet[pick(rng)]);
  return s;
}
// A random text of n characters that does not end in a blank (trailing blanks are trimmed
// by every text writer).
inline std::string RandomText(std::mt19937& rng, std::size_t n) {
  static constexpr std::string_view kChars = "ABCXYZabcxyz0189 -_#.";
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s.push_back(kChars[static_cast<std::size_t>(RandomInt(rng, 0, kChars.size() - 1))]);
  if (!s.empty() && s.back() == ' ') s.back() = 'Q';
  return s;
}

inline constexpr std::u16string_view kHexDigits = u"0123456789ABCDEF";
inline constexpr std::u16string_view kNameChars = u"ABCXYZabcxyz0189 -_#";

class Random {
 public:
  explicit Random(uint32_t seed) : g_(seed) {}
  long long In(long long lo, long long hi) { return std::uniform_int_distribution<long long>(lo, hi)(g_); }
  bool Coin() { return In(0, 1) == 1; }
  // Printable ASCII, 1..maxLength characters, no blank at either end.
  std::u16string Name(std::size_t maxLength) {
    const std::size_t n = static_cast<std::size_t>(In(1, static_cast<long long>(maxLength)));
    std::u16string s;
    for (std::size_t i = 0; i < n; ++i) {
      const bool edge = i == 0 || i + 1 == n;
      s.push_back(static_cast<char16_t>(In(edge ? 0x21 : 0x20, 0x7E)));
    }
    return s;
  }
  // Printable ASCII without blanks, minLength..maxLength characters.
  std::u16string Word(std::size_t maxLength, std::size_t minLength = 0) {
    std::u16string s;
    const std::size_t n = static_cast<std::size_t>(In(static_cast<long long>(minLength), static_cast<long long>(maxLength)));
    for (std::size_t i = 0; i < n; ++i) s.push_back(static_cast<char16_t>(In(0x21, 0x7E)));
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

// ---- log -----------------------------------------------------------------------------

// The text lines of the log without their time of day; a line without a well-formed one
// keeps what it has, followed by " (no time of day)".
inline std::vector<std::string> LogLines() {
  const std::string suffix = std::string(":") + TestSupport::kTimeOfDay;
  std::vector<std::string> out;
  for (int32_t i = 0; i < Mod_Log::LogCount(); ++i) {
    std::string l = TestSupport::MaskTimeOfDay(Mod_Log::LogLine(i));
    if (l.size() >= suffix.size() && l.compare(l.size() - suffix.size(), suffix.size(), suffix) == 0)
      l.resize(l.size() - suffix.size());
    else
      l += " (no time of day)";
    out.push_back(l);
  }
  return out;
}

}  // namespace codec_test
