/*
 * Turns stored codeplug values into display text, reading the live data and returning strings or
 * filling a caller's buffer. Language texts go through one process-wide cache, which is compared
 * with the program folder and language file before a lookup, or once per outermost TextBatch. The
 * cache takes no lock, so its users must not run concurrently. Channel texts first resolve an
 * index to a channel in use, then compute the frequency and format it with the same helpers the
 * other frequency texts use.
 */
#include "lists/value_text.h"
#include "platform/utf.h"

#include <charconv>
#include <cmath>
#include <unordered_map>

#include "model/codeplug_access.h"
#include "model/conversions.h"
#include "model/ctcss.h"
#include "model/lang.h"
#include "model/records/channel.h"
#include "model/records/lists.h"
#include "platform/numfmt.h"
#include "platform/paths.h"

namespace Mod_Edit {
namespace {

// Language texts of section OTHER, read once per program folder and language file. Reading
// a text from the file costs far more than a grid row may, and the grids show the same few
// option texts on thousands of rows.
struct TextCache {
  std::string dir;       // program folder and language file the texts belong to
  std::string langFile;
  bool valid = false;
  std::unordered_map<int32_t, std::string> texts;
  // Counts the live TextBatch objects, since batches may nest.
  int batchDepth = 0;
  bool checkedInBatch = false;
};

// Built on first use, so a caller does not depend on the order in which static objects are
// initialised.
TextCache& Cache() {
  static TextCache cache;
  return cache;
}

void CheckStamp(TextCache& c) {
  if (c.batchDepth > 0 && c.checkedInBatch) return;
  // The program folder is found once per run (Paths::ProgramDir keeps it): no file-system
  // call here, which runs for every grid cell and every imported field.
  const std::string dir = Paths::ProgramDir();
  // The valid flag forces the first stamp even if folder and language file are both empty strings
  // and so equal the initial members.
  if (!c.valid || dir != c.dir || ModFunLang::LangFile != c.langFile) {
    c.texts.clear();
    c.dir = dir;
    c.langFile = ModFunLang::LangFile;
    c.valid = true;
  }
  // Set only inside a batch; outside one, the next lookup has to compare the stamp again.
  if (c.batchDepth > 0) c.checkedInBatch = true;
}

// Returned by reference from OptionText, so it must be an object that outlives the call.
const std::string kEmpty;

std::string Decimal(long long v) {
  // The longest 64-bit value takes 20 characters with its sign, so the conversion cannot run out
  // of room and its error code is not examined.
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// The field is signed: negative values count as unused, just like 0.
bool InUse(int16_t valid) { return valid > 0; }

// Returns null both for an index out of range and for an unused slot, so callers need a single
// test. The pointer refers to the live record, not to a copy.
const ChannelData* ChannelAt(int index) {
  if (index < 0 || index >= static_cast<int>(kChannelSlots)) return nullptr;
  const ChannelData& ch = Codeplug::CHs(Data)[static_cast<std::size_t>(index)];
  return InUse(ch.Valid) ? &ch : nullptr;
}

void AppendU8(std::string& out, std::u16string_view s) { Utf::AppendU8(out, s); }

// Replaces every CR LF pair of a UTF-8 text by "|".
void ReplaceCrLf(std::string& s) {
  // Compacts in place: w never passes r, so no unread byte is overwritten. "a", CR, LF, "b"
  // shrinks from four bytes to three, "a|b". Working on bytes is enough because UTF-8 never uses
  // CR or LF inside a longer sequence.
  std::size_t w = 0;
  for (std::size_t r = 0; r < s.size(); ++r) {
    if (s[r] == '\r' && r + 1 < s.size() && s[r + 1] == '\n') {
      s[w++] = '|';
      ++r;
    } else {
      s[w++] = s[r];
    }
  }
  s.resize(w);
}

}  // namespace

// ---- language texts ------------------------------------------------------------------

const std::string& OtherText(int32_t n) {
  TextCache& c = Cache();
  // Must come before the search, because a changed stamp empties the map and would invalidate the
  // iterator.
  CheckStamp(c);
  auto it = c.texts.find(n);
  if (it == c.texts.end()) it = c.texts.emplace(n, ModFunLang::GetLangText(n, "OTHER")).first;
  return it->second;
}

void ClearTextCache() {
  TextCache& c = Cache();
  c.texts.clear();
  c.dir.clear();
  c.langFile.clear();
  c.valid = false;
  // Lets the next lookup in an open batch stamp the cache again. batchDepth is left alone because
  // the live TextBatch objects will still decrement it.
  c.checkedInBatch = false;
}

TextBatch::TextBatch() { ++Cache().batchDepth; }

TextBatch::~TextBatch() {
  TextCache& c = Cache();
  // Only the outermost batch ends the skipping; an inner one leaves the check already made in
  // force.
  if (--c.batchDepth == 0) c.checkedInBatch = false;
}

const std::string& OptionText(int32_t base, int32_t value, int32_t count) {
  if (value < 0 || (count > 0 && value >= count)) return kEmpty;
  return OtherText(base + value);
}

// ---- frequencies and offsets ---------------------------------------------------------

std::string FormatFre(double value) { return NumFmt::Format(value, "#0.00000"); }
std::string FormatAmFre(double value) { return NumFmt::Format(value, "#0.00000"); }
std::string FormatFmFre(double value) { return NumFmt::Format(value, "#0.00"); }

std::string FormatTxFreq(double rx, int dup, double offset) {
  if (dup == 1) return FormatFre(rx + offset);
  if (dup == 2) return FormatFre(rx - offset);
  return FormatFre(rx);
}

std::string GetTxFreVar(const ChannelData& ch) {
  if (ch.Dup < 0 || ch.Dup > 2) return "0.00000";
  return FormatTxFreq(ch.RX_Fre, ch.Dup, ch.Offset_Fre);
}

std::string FormatOffset(double offset) {
  // The finite test is needed for NaN, which fails both range comparisons and would otherwise
  // reach the KHz branch. An offset of 0.6 becomes "600.00 KHz", and 7.6 becomes "7.60000 MHz".
  if (!std::isfinite(offset) || offset < 0.001) return std::string();
  if (offset >= 1) return NumFmt::Format(offset, "#0.00000") + " MHz";
  return NumFmt::Format(offset * 1000, "#0.00") + " KHz";
}

std::string FormatAutoRepOffsetSel(int selector) {
  if (selector == 0) return OtherText(39006);
  if (selector < 1 || selector > static_cast<int>(kAutoRepFreqs)) return std::string();
  return FormatOffset(Codeplug::AutoRepFreqs(Data)[static_cast<std::size_t>(selector - 1)]);
}

// ---- frequency correction ------------------------------------------------------------

int16_t CorrTextToValue(std::string_view text) {
  auto v = NumFmt::ParseNumber(text);
  if (!v) return 0;
  auto whole = NumFmt::CInt(*v);
  if (!whole) return 0;
  // The last digit is lost, so text does not always survive the round trip: "1275" is stored as
  // 127 and shown as "1270".
  return static_cast<int16_t>(*whole / 10);
}

std::string CorrValueToText(int16_t value) { return Decimal(static_cast<long long>(value) * 10); }

// ---- signalling ----------------------------------------------------------------------

std::string FormatToneText(int type, int ctcss, int dcs, int ownTone) {
  switch (type) {
    case 0:
      return OtherText(10050);
    case 1:
      if (ctcss < 0) return std::string();
      // From the table's end on, the index means the own tone, held in tenths: 1005 gives "100.5".
      if (ctcss < Mod_CTCSS::CTCSSCount) return Mod_CTCSS::CTCSSText[static_cast<std::size_t>(ctcss)];
      return NumFmt::Format(ownTone / 10.0, "#0.0");
    case 2: {
      std::string s = "D";
      // The low nine bits are the code and the next bit upward marks inversion: 531 is 512 + 19,
      // and 19 is octal 023, giving "D023I".
      s += Mod_Show_Item::ToOctalText(dcs & 0x1FF, 3);
      s += (dcs / 512) > 0 ? 'I' : 'N';
      return s;
    }
    default:
      return std::string();
  }
}

std::string FormatOptSignalText(int rpga, int /*dtmfCode*/, int /*code2T*/, int /*code5T*/) {
  return OptionText(10063, rpga, 4);
}

// ---- roaming channels ----------------------------------------------------------------

std::string FormatCcText(int cc) {
  if (cc < 0) return std::string();
  if (cc <= 15) return Decimal(cc);
  return OtherText(11912);
}

std::string FormatSlotText(int slot) {
  if (slot < 0) return std::string();
  if (slot == 0) return OtherText(11910);
  if (slot == 1) return OtherText(11911);
  return OtherText(11912);
}

// ---- messages and text helpers -------------------------------------------------------

void AssignU8(std::string& out, std::u16string_view text) {
  out.clear();
  AppendU8(out, text);
}

void AssignCleaned(std::string& out, std::u16string_view field) {
  AssignU8(out, ModShowFreFun::RTrimNulView(field));
}

void AssignCrLfToBar(std::string& out, std::u16string_view field) {
  AssignCleaned(out, field);
  ReplaceCrLf(out);
}

std::string CrLfToBar(std::u16string_view text) {
  std::string out;
  AssignCrLfToBar(out, text);
  return out;
}

std::string CrLfToBar(std::string_view text) {
  std::string out(ModShowFreFun::RTrimNulView(text));
  ReplaceCrLf(out);
  return out;
}

// ---- hidden lookup lists -------------------------------------------------------------

std::vector<std::string> ComboCTCSSItems() {
  std::vector<std::string> items(Mod_CTCSS::CTCSSText.begin(), Mod_CTCSS::CTCSSText.end());
  // Lands just past the tone table, at the index where FormatToneText switches to the own tone.
  items.emplace_back("Define");
  return items;
}

std::vector<std::string> ComboZoneItems() {
  std::vector<std::string> items;
  items.reserve(256);
  for (const Zone& z : Codeplug::Zones(Data)) {
    items.emplace_back();
    AssignU8(items.back(), z.ZoneName.raw());
  }
  // Pads the 250 names with five empty items so that "Off" falls on index 255, the position
  // ComboZoneItemCleaned tests for.
  items.resize(255);
  items.emplace_back("Off");
  return items;
}

std::string ComboZoneItemCleaned(int index) {
  if (index < 0 || index > 255) index = 0;
  if (index == 255) return "Off";
  std::string out;
  if (index < static_cast<int>(kZones)) AssignCleaned(out, Codeplug::Zones(Data)[static_cast<std::size_t>(index)].ZoneName);
  return out;
}

std::vector<std::string> ScanOptionItems(int list) {
  std::vector<std::string> items;
  if (list == 0 || list == 1) {
    // The reference is last used before the lookup of 30766, which could otherwise invalidate it.
    const std::string& unit = OtherText(39005);
    for (int k = 1; k <= 30; ++k) items.push_back(Decimal(k) + unit);
    items.emplace_back("30min");
    items.push_back(OtherText(30766));
  } else if (list == 2) {
    for (int k = 0; k <= 30; ++k) items.push_back(Decimal(k) + "s");
  }
  return items;
}

// Computes one item without building the list, so its index mapping must stay in step with
// ScanOptionItems: 29 is the "30" entry, 30 is "30min" and 31 is text 30766.
std::string ScanOptionItem(int list, int index) {
  if (list == 0 || list == 1) {
    if (index < 0 || index > 31) index = 0;
    if (index < 30) return Decimal(index + 1) + OtherText(39005);
    if (index == 30) return "30min";
    return OtherText(30766);
  }
  if (list == 2) {
    if (index < 0 || index > 30) index = 0;
    return Decimal(index) + "s";
  }
  return std::string();
}

}  // namespace Mod_Edit

namespace Mod_Show_Item {

std::string ToOctalText(int32_t value, int digits) {
  // Unsigned, so the shift brings in zeros and the loop ends for negative values too; 32 bits
  // yield at most 11 digits.
  uint32_t v = static_cast<uint32_t>(value);
  char buf[16];
  int n = 0;
  do {
    buf[n++] = static_cast<char>('0' + (v & 7u));
    v >>= 3;
  } while (v != 0);
  if (digits < 0) digits = 0;
  // buf holds the least significant digit first: keep the rightmost `digits`, fill with zeros.
  std::string out(static_cast<std::size_t>(digits), '0');
  // For 19 with three digits, buf holds '3', '2'; they go to positions 2 and 1, and the prefilled
  // zero stays in front: "023".
  for (int i = 0; i < n && i < digits; ++i) out[static_cast<std::size_t>(digits - 1 - i)] = buf[i];
  return out;
}

}  // namespace Mod_Show_Item

namespace Mod_Show_CBL {

std::string TrimToLen(std::u16string_view text, int length) {
  if (length <= 0) return std::string();
  std::u16string_view t = ModShowFreFun::RTrimNulView(text);
  // The length counts UTF-16 units before conversion, so the UTF-8 result can take more bytes than
  // that.
  if (t.size() > static_cast<std::size_t>(length)) t = t.substr(0, static_cast<std::size_t>(length));
  std::string out;
  Mod_Edit::AssignU8(out, t);
  return out;
}

std::string GetKeyCodeText(int32_t k) {
  if (k >= 1 && k <= 6) return Mod_Edit::OtherText(30067 + k);
  if (k >= 7 && k <= 16) return Mod_Edit::OtherText(30304) + static_cast<char>('0' + (k - 7));
  if (k == 17) return Mod_Edit::OtherText(30304) + "*";
  if (k == 18) return Mod_Edit::OtherText(30304) + "#";
  if (k >= 19 && k <= 24) return "P" + std::to_string(k - 18);
  return std::string();
}

// An in-use channel with a blank name gives the empty text, not the default.
std::string GetChannelName(int index, std::string_view defaultText) {
  const ChannelData* ch = Mod_Edit::ChannelAt(index);
  if (!ch) return std::string(defaultText);
  std::string out;
  Mod_Edit::AssignCleaned(out, ch->Name);
  return out;
}

std::string GetChannelSelName(int selector, std::string_view defaultText) {
  if (selector == 0) return Mod_Edit::OtherText(2430);
  if (selector == 1) return Mod_Edit::OtherText(10320);
  // Two fixed choices precede the channels, so selector 2 is channel index 0. A negative selector
  // stays negative and ends in the default text.
  return GetChannelName(selector - 2, defaultText);
}

double GetChannelRxFreq(int index) {
  const ChannelData* ch = Mod_Edit::ChannelAt(index);
  return ch ? ch->RX_Fre : -1;
}

double GetChannelTxFreq(int index) {
  const ChannelData* ch = Mod_Edit::ChannelAt(index);
  if (!ch) return -1;
  // Going through the text rounds the sum or difference to five decimals, so the number matches
  // what is displayed.
  auto v = NumFmt::ParseNumber(Mod_Edit::FormatTxFreq(ch->RX_Fre, ch->Dup, ch->Offset_Fre));
  return v ? *v : -1;
}

std::string GetChannelRxFreqText(int index) {
  double f = GetChannelRxFreq(index);
  return f > 0 ? Mod_Edit::FormatFre(f) : std::string();
}

std::string GetChannelTxFreqText(int index) {
  double f = GetChannelTxFreq(index);
  // Besides the -1 for no channel, this blanks a result of zero or below, as when a subtracted
  // offset exceeds the receive frequency.
  return f > 0 ? Mod_Edit::FormatFre(f) : std::string();
}

}  // namespace Mod_Show_CBL
