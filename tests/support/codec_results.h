#pragma once
// The results the radio-image codecs hand back, taken the way the program's callers take
// them: each failure is shown (one message box, OK alone) and the result is kept, so that a
// test reads the texts where the person would and the outcome from the last result.
#include <utility>

#include "image/codec_result.h"
#include "platform/ui_show.h"

namespace codec_results {

// The result of the last encode (decode) a test ran through Encoded (Decoded).
inline ModComm::CodecResult& LastEncode() {
  static ModComm::CodecResult r;
  return r;
}
inline ModComm::CodecResult& LastDecode() {
  static ModComm::CodecResult r;
  return r;
}

// Takes an encode's result after the encodes before it (a failure stays until ClearResults,
// as one failed record kind fails a write of everything). Whether this encode went through.
inline bool Encoded(ModComm::CodecResult r) {
  UI::Show(r.failures);
  const bool ok = r.ok();
  LastEncode() += std::move(r);
  return ok;
}
// The same for an encode of everything, which starts afresh.
inline bool EncodedAll(ModComm::CodecResult r) {
  LastEncode() = {};
  return Encoded(std::move(r));
}
// Takes the result of a whole decode. Whether it went through.
inline bool Decoded(ModComm::CodecResult r) {
  UI::Show(r.failures);
  LastDecode() = std::move(r);
  return LastDecode().ok();
}
// Runs one decoder after the decoders before it, as a decode of everything does: it does
// nothing once one of them has failed. A failure of its own is shown. Whether the decode
// has gone through so far.
inline bool RunDecoder(ModComm::CodecResult (*decoder)(ModComm::CodecResult)) {
  const bool before = LastDecode().ok();
  LastDecode() = decoder(std::move(LastDecode()));
  if (before) UI::Show(LastDecode().failures);
  return LastDecode().ok();
}

// Both results back to "went through", as at the start of a transfer.
inline void ClearResults() {
  LastEncode() = {};
  LastDecode() = {};
}

// A decode that an earlier decoder has already failed.
inline ModComm::CodecResult EarlierFailure() { return ModComm::CodecResult::Failed("an earlier decoder failed"); }

}  // namespace codec_results
