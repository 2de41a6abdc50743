#pragma once
// The core's steps run the way the windows run them, so that a test reads what the person at
// the screen would read from the scripted user interface (platform/ui.h) and checks the data
// afterwards. The core hands back what it has to say (notices, a codec's failures) and asks its
// part-way questions through what the caller passes; the windows show the one and ask the other
// with message boxes, and so does everything here.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "file/container.h"
#include "file/old_layout.h"
#include "image/codec_result.h"
#include "import/sibling_load.h"
#include "model/notice.h"
#include "platform/ui_show.h"

namespace Shown {

// ---- steps that hand back notices ---------------------------------------------------------

// Runs a step that takes the list it hands its notices back in, shows them in order, and gives
// the step's result.
template <class Step>
auto Showing(Step&& step) {
  Notices notes;
  auto result = std::forward<Step>(step)(notes);
  UI::Show(notes);
  return result;
}

// The file steps as the main window runs them; the save's question is asked in a message box
// after the notices before it.
// The open is handed the program's sibling registry, as the main window hands it, and the
// step that follows an adoption (the main window's redraw), when given.
inline int16_t OpenDataFile(int16_t silent, std::function<void()> adopted = {}) {
  return Showing([&](Notices& n) {
    return Mod_FileVersion::OpenDataFile(silent, n, {SiblingImport::Registry(), std::move(adopted)});
  });
}
inline int16_t CheckDataFile() {
  return Showing([](Notices& n) { return Mod_FileVersion::CheckDataFile(n); });
}
inline int16_t IsFileData_Ver() {
  return Showing([](Notices& n) { return Mod_FileVersion::IsFileData_Ver(n); });
}
inline bool LoadFile(bool silent, const Mod_FileVersion::SiblingReader* oldFiles = nullptr,
                     const std::function<void()>& adopted = {}) {
  return Showing([&](Notices& n) { return ModPreFile::LoadFile(silent, n, oldFiles, adopted); });
}
inline bool SaveFileData() {
  UI::ShownTalk<::Talk> talk;
  return ModPreFile::SaveFileData(talk);
}
inline bool SaveFileDataAs(const std::string& path) {
  UI::ShownTalk<::Talk> talk;
  return ModPreFile::SaveFileDataAs(path, talk);
}

// ---- steps of the list exchange, which talk as they go -------------------------------------

// The talk a window passes: its questions go to the user interface after the notices so far,
// and what is left is shown when the full expression that made it ends. Pass `Shown::Talk()`
// where a step takes its talk.
class Talk {
 public:
  // Not derived from the talk, so that a temporary converts to the reference a step takes.
  operator ::Talk&() { return talk_; }

 private:
  UI::ShownTalk<::Talk> talk_;
};

// ---- the radio-image codecs ----------------------------------------------------------------
// Taken the way the program's callers take them: each failure is shown (one message box, OK
// alone) and the result is kept, so that a test reads the texts where the person would and the
// outcome from the last result.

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

}  // namespace Shown
