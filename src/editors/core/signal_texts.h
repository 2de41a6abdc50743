#pragma once
// What the signalling editors share: the labels they read straight from the current language
// file, and the key filters of their boxes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "editors/core/text_rules.h"

struct DTMFCode;
struct Tone5Info;

namespace SignalTexts {

// Key `key` of section OPTION of the current language file, read directly: no English
// fallback, so a key the file lacks gives "" (and an empty label). At most 255 characters.
std::string OptionText(int key);
// Any key of any section read the same way, at most bufferSize - 1 characters.
std::string DirectText(const std::string& section, const std::string& key, std::size_t bufferSize);

// The key filter of a signalling box (see TextRules::KeyPress): Ctrl+C, Ctrl+V, Ctrl+X and
// codes above 127 swallowed, Enter moves the focus on, printable characters by `keys`.
inline int32_t KeyPress(TextRules::Keys keys, int32_t code) { return TextRules::KeyPress(keys, code); }

// A text about to enter a box (typed, pasted or dropped): the characters the key filter
// would swallow are left out, then the text is cut to `maxChars` characters.
std::string BoxText(TextRules::Keys keys, std::string_view text, std::size_t maxChars);

// The same for a box whose limit binds typing only: the text the box held before (which code
// may have made longer than the limit) does not lose characters; what comes in is cut so that
// the box holds no more than the larger of the limit and that earlier length.
std::string TypedText(TextRules::Keys keys, std::string_view text, std::size_t maxChars, std::string_view before);

// ---- codes ----------------------------------------------------------------------------
// The DTMF and 5-tone codes as the editors store them, for the editors and for every other way
// a code comes in (a list file): a code the editor could not have stored is refused there, as
// the file open would refuse it later.

// A DTMF code in the boxes' notation ("*", "#" and "A" to "D", letters in either case), or in
// the stored one (E and F for "*" and "#"), given in the boxes' notation and cut to maxChars
// as a box cuts it; nothing when a character is neither.
std::optional<std::string> DtmfCodeShown(std::string_view text, std::size_t maxChars);
// A code in the boxes' notation into its record: "*" and "#" as E and F, the length its count
// of digits.
void PutDtmfCode(DTMFCode& code, std::string_view shown);

// The 5-tone code of an encode ID as its box takes it: the tones "0" to "F" (letters in either
// case), cut to maxChars; nothing when a character is no tone.
std::optional<std::string> FiveToneCodeTyped(std::string_view text, std::size_t maxChars);
// A code of the encode ID box into its record: a tone that repeats the one before it becomes
// the repeat tone E (ModPubFun::Compress5Tone), at most 40 tones kept; the count of tones and
// whether the entry is in use follow the code.
void PutFiveToneCode(Tone5Info& entry, std::string_view typed);
// The tone length (ms) of a 5-tone encode ID as its cell takes it: a number's whole part when it
// is 30..100; an empty cell, a text that is no number and any other number are the default 70.
uint8_t FiveToneLength(std::string_view text);

}  // namespace SignalTexts
