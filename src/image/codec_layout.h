#pragma once
// Image texts of the list codecs (channels, radio IDs, zones, scan lists, address book,
// contacts), moved between record fields and the image without a heap allocation for plain
// ASCII. The whole-number fields of an entry are rows of the image field engine
// (image_fields.h). The pieces every codec shares (error type, traps, marks, bitmaps, ...)
// come from codec_common.h and are visible through this namespace as well.
#include <cstdint>
#include <string>
#include <string_view>

#include "image/codec_common.h"
#include "image/comm.h"
#include "image/comm_text.h"
#include "model/conversions.h"
#include "platform/bytes.h"
#include "platform/fixed_text.h"

namespace ModComm::RecordCodec {

using namespace Codec;

// ---- texts ---------------------------------------------------------------------------

// The field cleaned in place (the way the encoders tidy the live record): the text, then
// blanks. A text that ends in blanks (a name read from the radio as "My ") can only end so
// before a zero character, which stays: without it the blanks would read as padding.
template <std::size_t N>
void CleanInPlace(FixedText<N>& f) {
  std::size_t i = Clean(f).size();
  if (i > 0 && f[i - 1] == u' ') ++i;
  for (; i < N; ++i) f[i] = u' ';
}

// Writes `width` bytes at the address: the text in the image code page, then 0x00 bytes.
void WriteText(uint32_t address, std::u16string_view text, int width);

// How a text read from the image becomes a record field.
enum class TextForm {
  WithEnd,  // the text, one zero character, blanks (cut to the field's length)
  Cleaned,  // the text cleaned, blanks
};

// Reads `width` bytes of image text into the field.
void ReadText(char16_t* field, std::size_t fieldLength, uint32_t address, int width, TextForm form);
template <std::size_t N>
void ReadText(FixedText<N>& f, uint32_t address, int width, TextForm form) {
  ReadText(f.c.data(), N, address, width, form);
}

}  // namespace ModComm::RecordCodec
