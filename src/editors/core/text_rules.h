#pragma once
// The rules that every text box of the editors applies to what enters it: the key filters of
// the number boxes and the byte limit. A dialog runs the key filter on each key typed and
// the text rules on every change of the text, so that what a paste, a drop or an input
// method brings in passes the same rules as typing.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/fixed_text.h"

namespace TextRules {

// Which characters a box takes. DtmfCode: the digits, "*", "#" and "A" to "D" (lower-case
// letters become upper case). Name: every printable character but "~" and "\". DigitsA: the
// digits and "A" ("a" becomes "A"). AlphaNum: letters and digits, in upper case. Ascii: every
// character below 128, copy, paste, cut and Enter included. Printable: every printable
// character up to code 126, with the usual handling of copy, paste, cut and Enter.
enum class Keys { Any, Digits, Decimal, Hex, DtmfCode, Name, DigitsA, AlphaNum, Ascii, Printable };

// What a key press does after the filter.
inline constexpr int32_t kSwallowed = 0;
// Enter: the focus moves on to the next control and nothing is inserted.
inline constexpr int32_t kNextControl = -1;

// The key filter of a number box for the key code typed: Ctrl+C, Ctrl+V and Ctrl+X (3, 22,
// 24) are swallowed, Enter (13) moves the focus on, codes above 127 or below 0 and the
// printable characters the box does not take are swallowed; a lower-case hexadecimal
// letter (or DTMF letter) becomes its upper case. Other control codes (Backspace among them) and 127 pass.
// A box of Keys::Any takes every key.
int32_t KeyPress(Keys keys, int32_t code);

// The text with every character left out that the filter would swallow (hexadecimal
// letters in upper case); control characters are left out too. Keys::Any: unchanged.
std::string FilterText(Keys keys, std::string_view text);

// The byte limit of a box, counted in the system's ANSI code page: when the text, trimmed of
// blanks at both ends, takes more than maxBytes, that trimmed text cut to maxBytes (never in
// the middle of a character); otherwise the text as it stands, blanks included. maxBytes of
// 0 or less: no limit.
std::string LimitBytes(std::string_view text, int maxBytes);

// Only the characters that take one byte in the system's ANSI code page, in their order.
std::string OneByteChars(std::string_view text);

// The number of bytes the text takes in the system's ANSI code page.
int ByteLength(std::string_view text);

// A fixed-width field written as the text and one zero character, left-aligned and padded
// with blanks (a text of the full width loses its zero character; a longer one is cut).
template <std::size_t N>
void StoreWithNul(FixedText<N>& field, std::string_view text) {
  std::u16string u = Utf::ToU16(text);
  u.push_back(u'\0');
  field.Set(std::u16string_view(u));
}

}  // namespace TextRules
