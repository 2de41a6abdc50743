/*
 * Decides which characters may enter a text box and how long its text may grow. KeyPress judges
 * one key code and FilterText a whole text; for the restricted sets both raise letters with Upper
 * before asking Takes, so typing and pasting accept the same printable characters. The texts are
 * UTF-8, but the byte functions count in the system's ANSI code page.
 */
#include "editors/core/text_rules.h"

#include <algorithm>

#include "model/conversions.h"
#include "platform/codepage.h"
#include "platform/utf.h"

namespace TextRules {

namespace {

// Expects a character that has been through Upper, since Hex and the other letter sets refuse
// lower case, and that lies in 32 to 126, since Ascii and Printable accept whatever comes.
bool Takes(Keys keys, char c) {
  const bool digit = c >= '0' && c <= '9';
  switch (keys) {
    case Keys::Any: return true;
    case Keys::Digits: return digit;
    case Keys::Decimal: return digit || c == '.';
    case Keys::Hex: return digit || (c >= 'A' && c <= 'F');
    case Keys::DtmfCode: return digit || c == '*' || c == '#' || (c >= 'A' && c <= 'D');
    case Keys::Name: return c != '~' && c != '\\';
    case Keys::DigitsA: return digit || c == 'A';
    case Keys::AlphaNum: return digit || (c >= 'A' && c <= 'Z');
    case Keys::Ascii:
    case Keys::Printable: return true;
  }
  return false;
}

char Upper(Keys keys, char c) {
  if (keys == Keys::Hex && c >= 'a' && c <= 'f') return static_cast<char>(c - 'a' + 'A');
  if (keys == Keys::DtmfCode && c >= 'a' && c <= 'd') return static_cast<char>(c - 'a' + 'A');
  if (keys == Keys::DigitsA && c == 'a') return 'A';
  if (keys == Keys::AlphaNum && c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  return c;
}

// The length of the UTF-8 sequence that starts with this byte (1 for a stray byte).
std::size_t SequenceLength(unsigned char b) { return static_cast<std::size_t>(std::max(1, Utf::LeadLength(b))); }

}  // namespace

int32_t KeyPress(Keys keys, int32_t code) {
  if (keys == Keys::Any) return code;
  // Has to come before the tests for 3, 22, 24 and 13, because Ascii lets those codes through.
  if (keys == Keys::Ascii) return code > 127 || code < 0 ? kSwallowed : code;
  if (code == 3 || code == 22 || code == 24) return kSwallowed;
  if (code == 13) return kNextControl;
  if (code > 127 || code < 0) return kSwallowed;
  if (code >= 32 && code <= 126) {
    const char c = Upper(keys, static_cast<char>(code));
    return Takes(keys, c) ? c : kSwallowed;
  }
  return code;
}

// With DtmfCode, "1a-e#" gives "1A#": "a" is raised, while "-" and "e" are refused.
std::string FilterText(Keys keys, std::string_view text) {
  if (keys == Keys::Any) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (char raw : text) {
    // Bytes of a multi-byte character are above 127: none of them passes.
    if (static_cast<unsigned char>(raw) < 32 || static_cast<unsigned char>(raw) > 126) continue;
    const char c = Upper(keys, raw);
    if (Takes(keys, c)) out.push_back(c);
  }
  return out;
}

std::string LimitBytes(std::string_view text, int maxBytes) {
  if (maxBytes <= 0) return std::string(text);
  std::size_t a = 0, b = text.size();
  while (a < b && text[a] == ' ') ++a;
  while (b > a && text[b - 1] == ' ') --b;
  // With maxBytes 5, " abcde " comes back whole because its trimmed text fits, while " abcdef "
  // becomes "abcde".
  const std::string_view trimmed = text.substr(a, b - a);
  if (!ModShowFreFun::IsStrTooLong(trimmed, maxBytes)) return std::string(text);
  return ModPubFun::LeftByteStr(trimmed, maxBytes);
}

std::string OneByteChars(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const int cp = ModShowFreFun::SystemCodePage();
  for (std::size_t i = 0; i < text.size();) {
    // A sequence cut off by the end of the text counts only the bytes that are left, so the step
    // never passes the end.
    const std::size_t n = std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
    const std::string_view ch = text.substr(i, n);
    // A single byte of 0x80 or more is not a whole UTF-8 character and is dropped.
    if (n == 1 ? static_cast<unsigned char>(ch[0]) < 0x80 : CodePage::ByteCount(ch, cp) == 1) out.append(ch);
    i += n;
  }
  return out;
}

int ByteLength(std::string_view text) {
  return static_cast<int>(CodePage::ByteCount(text, ModShowFreFun::SystemCodePage()));
}

}  // namespace TextRules
