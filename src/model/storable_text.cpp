/*
 * Finds the first character a field cannot store, and collects the texts a save would alter. Both
 * overloads of FirstNotStored end in the UTF-16 one, which tests either the 7-bit rule or two code
 * pages.
 */
#include "model/storable_text.h"

#include "model/conversions.h"
#include "platform/codepage.h"
#include "platform/utf.h"

namespace StorableText {

namespace {

// The character at text[i] as UTF-8 (a surrogate pair is one character).
std::string CharAt(std::u16string_view text, std::size_t i) {
  std::size_t n = 1;
  if (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
    n = 2;
  return Utf::ToU8(text.substr(i, n));
}

}  // namespace

std::string FirstNotStored(std::u16string_view text, Store store) {
  const std::size_t end = text.find(u'\0');
  if (end != std::u16string_view::npos) text = text.substr(0, end);
  if (store == Store::SevenBit) {
    for (std::size_t i = 0; i < text.size(); ++i)
      if (!SevenBitHolds(text[i])) return CharAt(text, i);
    return {};
  }
  std::size_t first = CodePage::FirstNotHeld(text, ModShowFreFun::SystemCodePage());
  const int image = ModShowFreFun::ImageCodePage();
  if (image != ModShowFreFun::SystemCodePage()) {
    // Only the part before the first miss is searched for the second page, so a hit here is the
    // earlier one and replaces it.
    const std::size_t other = CodePage::FirstNotHeld(text.substr(0, first == std::u16string_view::npos ? text.size() : first), image);
    if (other != std::u16string_view::npos) first = other;
  }
  return first == std::u16string_view::npos ? std::string() : CharAt(text, first);
}

std::string FirstNotStored(std::string_view utf8, Store store) {
  return FirstNotStored(std::u16string_view(Utf::ToU16(utf8)), store);
}


void ChangedTexts::Note(std::string_view where, std::u16string_view before, std::u16string_view after) {
  ++count_;
  // Texts beyond kDescribed are counted but not kept, which bounds the memory of a large save.
  if (described_.size() < kDescribed)
    described_.push_back(std::string(where) + ": \"" + Utf::ToU8(before) + "\" -> \"" + Utf::ToU8(after) + "\"");
}

std::string ChangedTexts::Lines() const {
  std::string text;
  for (const std::string& d : described_) text += (text.empty() ? "" : "\r\n") + d;
  // With 11 texts noted, eight lines are followed by 11, the total and not the remainder.
  if (count_ > described_.size()) text += "\r\n... " + std::to_string(count_) + " texts in all.";
  return text;
}

}  // namespace StorableText
