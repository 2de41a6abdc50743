#pragma once
// The byte-field table of the 5-tone, 2-tone and DTMF settings: settings bytes at fixed
// radio addresses described once, with the fallback rules some of them have, so that the
// encoder and the decoder walk the same list. The pieces every codec shares come from
// codec_common.h and are visible through this namespace as well.
#include <cstdint>
#include <span>

#include "image/codec_common.h"

namespace ModComm::SignalCodec {

using namespace Codec;

// One settings field stored as one byte of the image. A field with a rule stores and reads
// `fallback` for a value outside lo..hi; `scrubImage` also puts the fallback into the image
// byte when a read finds a value outside (the radio's copy is corrected in the mirror).
// Without a rule, a value outside 0..255 cannot be written.
template <class R>
struct ByteField {
  uint32_t address;
  uint8_t R::*u8 = nullptr;
  int16_t R::*i16 = nullptr;
  int lo = 0;
  int hi = 255;
  int fallback = -1;  // -1: no rule
  bool scrubImage = false;

  constexpr ByteField(uint32_t a, uint8_t R::*m) : address(a), u8(m) {}
  constexpr ByteField(uint32_t a, int16_t R::*m) : address(a), i16(m) {}
  constexpr ByteField(uint32_t a, int16_t R::*m, int low, int high, int fb, bool scrub)
      : address(a), i16(m), lo(low), hi(high), fallback(fb), scrubImage(scrub) {}
};

template <class R>
void WriteByteFields(const R& r, std::span<const ByteField<R>> fields) {
  for (const auto& f : fields) {
    int v = f.u8 ? static_cast<int>(r.*(f.u8)) : static_cast<int>(r.*(f.i16));
    if (f.fallback >= 0 && (v < f.lo || v > f.hi)) v = f.fallback;
    PutByte(f.address, v);
  }
}

template <class R>
void ReadByteFields(R& r, std::span<const ByteField<R>> fields) {
  for (const auto& f : fields) {
    int v = GetByte(f.address);
    if (f.fallback >= 0 && (v < f.lo || v > f.hi)) {
      v = f.fallback;
      if (f.scrubImage) PutByte(f.address, v);
    }
    if (f.u8) r.*(f.u8) = static_cast<uint8_t>(v);
    else r.*(f.i16) = static_cast<int16_t>(v);
  }
}

}  // namespace ModComm::SignalCodec
