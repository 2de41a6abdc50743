#include "image/codec_layout.h"

#include <algorithm>

#include "platform/codepage.h"
#include "platform/utf.h"

namespace ModComm::RecordCodec {

namespace {

// Copies the text into the field, cut to its length, and fills the rest with blanks.
void Fill(char16_t* field, std::size_t length, std::u16string_view text) {
  const std::size_t n = std::min(length, text.size());
  std::copy_n(text.data(), n, field);
  std::fill(field + n, field + length, u' ');
}

}  // namespace

void WriteText(uint32_t address, std::u16string_view text, int width) {
  if (width > 0) ModShowFreFun::SetCommDataByStr(address, text, width);
}

void ReadText(char16_t* field, std::size_t fieldLength, uint32_t address, int width, TextForm form) {
  if (width <= 0) {
    Fill(field, fieldLength, form == TextForm::WithEnd ? std::u16string_view(u"\0", 1) : std::u16string_view());
    return;
  }
  const std::span<const uint8_t> bytes = Image().view().sub(address, static_cast<std::size_t>(width));
  std::size_t n = 0;
  while (n < bytes.size() && bytes[n] != 0x00 && bytes[n] != 0xFF) ++n;
  const std::span<const uint8_t> text = bytes.first(n);

  if (!CodePage::IsAscii(text)) {
    // Double-byte texts go through the code page conversion.
    const std::u16string s = Utf::ToU16(ModShowFreFun::GetStrFromCommData(address, width));
    if (form == TextForm::WithEnd) Fill(field, fieldLength, s);
    else Fill(field, fieldLength, ModShowFreFun::RTrimNulView(std::u16string_view(s)));
    return;
  }

  // ASCII: the bytes are the characters. A text that fills the whole width loses its
  // trailing blanks (as the image text reader does); the cleaned form loses them anyway.
  std::size_t keep = n;
  if (n == bytes.size() || form == TextForm::Cleaned)
    while (keep > 0 && text[keep - 1] == ' ') --keep;
  const std::size_t m = std::min(fieldLength, keep);
  for (std::size_t i = 0; i < m; ++i) field[i] = static_cast<char16_t>(text[i]);
  std::size_t next = m;
  if (form == TextForm::WithEnd && next < fieldLength) field[next++] = u'\0';
  std::fill(field + next, field + fieldLength, u' ');
}

}  // namespace ModComm::RecordCodec
