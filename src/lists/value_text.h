#pragma once
// Texts of stored values: frequencies, offsets, tones, colour codes and time slots, key codes,
// messages on one line, channel names and frequencies by channel index; the hidden lookup
// lists of the main window; and the cached language texts of section OTHER that the grids
// show ("text n" below means language text n of that section).
//
// All functions read the live data (Data) and never change it. A stored value outside the
// range a field can hold never stops a text from being made: where no text exists for it,
// the result is the empty text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/records/fwd.h"
#include "platform/fixed_text.h"

namespace Mod_Edit {

// ---- language texts of section OTHER -------------------------------------------------

// Text n of section OTHER (ModFunLang::GetLangText), kept once read. The cache follows the
// program folder and the language file: a change of either empties it. The reference stays
// valid until the next call.
const std::string& OtherText(int32_t n);
// Empties the cache (for a language file whose contents changed while the program runs).
void ClearTextCache();
// While a TextBatch lives, the cache checks the program folder and language file once,
// not at every lookup; the grid refills of many rows run inside one.
class TextBatch {
 public:
  TextBatch();
  ~TextBatch();
  TextBatch(const TextBatch&) = delete;
  TextBatch& operator=(const TextBatch&) = delete;
};
// Text base + value when value lies in 0..count-1 (count <= 0: any value of 0 or more),
// else the empty text. Option texts of stored selections are built so.
const std::string& OptionText(int32_t base, int32_t value, int32_t count);

// ---- frequencies and offsets ---------------------------------------------------------

// "#0.00000": 145.5 gives "145.50000".
std::string FormatFre(double value);
std::string FormatAmFre(double value);
// "#0.00": 87.5 gives "87.50".
std::string FormatFmFre(double value);
// FormatFre of the transmit frequency: receive + offset for dup 1, receive - offset for dup
// 2, the receive frequency for any other dup.
std::string FormatTxFreq(double rx, int dup, double offset);
// The same from a channel, but "0.00000" for a dup other than 0, 1 and 2.
std::string GetTxFreVar(const ChannelData& ch);
// Below 0.001 (negatives included): empty; from 1 on: "#0.00000 MHz"; else the value x 1000
// as "#0.00 KHz".
std::string FormatOffset(double offset);
// 0: text 39006; 1..250: FormatOffset of auto-repeater offset selector - 1; any other
// selector: empty.
std::string FormatAutoRepOffsetSel(int selector);

// ---- frequency correction ------------------------------------------------------------

// The text as a 16-bit whole number (half to even), divided by 10 toward zero: "1270" gives
// 127, "-15" gives -1. A text that is no number, or whose value does not fit 16 bits, gives 0.
int16_t CorrTextToValue(std::string_view text);
// value x 10 in decimal.
std::string CorrValueToText(int16_t value);

// ---- signalling ----------------------------------------------------------------------

// Decode or encode tone: type 0 text 10050; type 1 the CTCSS tone of index 0..50, the own
// tone / 10 in "#0.0" for 51 and above, empty for a negative index; type 2 "D", three octal
// digits of the code's low 9 bits, then "I" (inverted, code / 512 > 0) or "N"; any other
// type: empty.
std::string FormatToneText(int type, int ctcss, int dcs, int ownTone);
// Text 10063 + rpga for the optional signalling kinds 0..3 (none, DTMF, 2-tone, 5-tone),
// empty for any other value; the codes do not change the text.
std::string FormatOptSignalText(int rpga, int dtmfCode, int code2T, int code5T);

// ---- roaming channels ----------------------------------------------------------------

// 0..15: the decimal code; above 15: text 11912; negative: empty.
std::string FormatCcText(int cc);
// 0: text 11910; 1: text 11911; 2 and above: text 11912; negative: empty.
std::string FormatSlotText(int slot);

// ---- messages ------------------------------------------------------------------------

// RTrimNul of the text, then every CR LF pair replaced by "|" (a lone CR or LF stays).
std::string CrLfToBar(std::string_view text);
std::string CrLfToBar(std::u16string_view text);
template <std::size_t N>
std::string CrLfToBar(const FixedText<N>& field) {
  return CrLfToBar(field.raw());
}

// ---- text helpers for grid cells (no allocation once `out` has grown) -----------------

// out := the UTF-8 text of a UTF-16 text.
void AssignU8(std::string& out, std::u16string_view text);
// out := RTrimNul of a field, as UTF-8.
void AssignCleaned(std::string& out, std::u16string_view field);
template <std::size_t N>
void AssignCleaned(std::string& out, const FixedText<N>& field) {
  AssignCleaned(out, field.raw());
}
// out := CrLfToBar of a field.
void AssignCrLfToBar(std::string& out, std::u16string_view field);

// ---- hidden lookup lists of the main window --------------------------------------------

// The CTCSS choice list: the 51 tone texts in table order, then "Define" (52 items).
std::vector<std::string> ComboCTCSSItems();
// The zone list: items 0..249 the zone names as stored (16 characters, not cleaned, in use
// or not), items 250..254 empty, item 255 "Off" (256 items).
std::vector<std::string> ComboZoneItems();
// Item i of the zone list, cleaned of its padding (the fence grid shows it so); item 0 for
// an index outside 0..255.
std::string ComboZoneItemCleaned(int index);
// The scan option lists 0 and 1: "1" .. "30" each followed by text 39005, "30min", text
// 30766 (32 items); list 2: "0s" .. "30s" (31 items); no items for another list number.
std::vector<std::string> ScanOptionItems(int list);
// Item `index` of scan option list `list`, as a choice list shows a stored index: item 0
// for an index outside the list; empty for a list without items.
std::string ScanOptionItem(int list, int index);

}  // namespace Mod_Edit

namespace Mod_Show_Item {

// The octal digits of the value (a negative value as its 32-bit two's complement), the
// rightmost `digits` of them, filled with zeros in front up to `digits`.
std::string ToOctalText(int32_t value, int digits);

}  // namespace Mod_Show_Item

namespace Mod_Show_CBL {

// The first `length` characters of the cleaned text (the whole cleaned text when shorter;
// empty for a length of 0 or less).
std::string TrimToLen(std::u16string_view text, int length);
template <std::size_t N>
std::string TrimToLen(const FixedText<N>& field, int length) {
  return TrimToLen(field.raw(), length);
}

// Display name of a one-touch key code: 1..6 texts 30068..30073; 7..16 text 30304 and the
// digit k - 7; 17 text 30304 and "*"; 18 text 30304 and "#"; 19..24 "P1".."P6"; else empty.
std::string GetKeyCodeText(int32_t keyCode);

// The cleaned name of channel index 0..4001 in use; the default text otherwise.
std::string GetChannelName(int index, std::string_view defaultText);
// A scan list priority selector: 0 text 2430; 1 text 10320; n >= 2 GetChannelName(n - 2).
std::string GetChannelSelName(int selector, std::string_view defaultText);
// Receive / transmit frequency of channel index 0..4001 in use; -1 otherwise. The transmit
// frequency is read back from its "#0.00000" text.
double GetChannelRxFreq(int index);
double GetChannelTxFreq(int index);
// Those frequencies in "#0.00000" when above 0, else empty.
std::string GetChannelRxFreqText(int index);
std::string GetChannelTxFreqText(int index);

}  // namespace Mod_Show_CBL
