#pragma once
// What the signalling editors share: the labels they read straight from the current language
// file, and the key filters of their boxes.
#include <cstdint>
#include <string>
#include <string_view>

#include "editors/core/text_rules.h"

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

}  // namespace SignalTexts
