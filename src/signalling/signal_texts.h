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

// The key filter of a signalling box (see TextRules::KeyPress): Ctrl+C, Ctrl+V, Ctrl+X and
// codes above 127 swallowed, Enter moves the focus on, printable characters by `keys`.
inline int32_t KeyPress(TextRules::Keys keys, int32_t code) { return TextRules::KeyPress(keys, code); }

// A text about to enter a box (typed, pasted or dropped): the characters the key filter
// would swallow are left out, then the text is cut to `maxChars` characters.
std::string BoxText(TextRules::Keys keys, std::string_view text, std::size_t maxChars);

}  // namespace SignalTexts
