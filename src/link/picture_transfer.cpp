/*
 * Steps a picture through the radio's block frames in either direction, driven by two entries it
 * places in the table of transfer kinds. PicIndex and PicCommOffset are the shared state: the
 * next-block functions advance the offset before building a frame, and the reply check derives the
 * expected address from the same two values. A transfer therefore has to start from PicCommReset
 * and keep its slot until the end handler has run. Open dialogs are reached through two installed
 * pointers and may be absent.
 */
#include "link/picture_transfer.h"

#include <algorithm>

#include "image/comm.h"
#include "link/frames.h"
#include "link/picture.h"
#include "link/transfer.h"
#include "link/transfer_view.h"
#include "platform/numfmt.h"

namespace Mod_Pic_Comm {

int16_t PicIndex = 0;
int32_t PicCommOffset = -16;
int32_t PicCommPercent = 0;

namespace {

constexpr int32_t kBlock = 16;
constexpr int32_t kPicBytes = static_cast<int32_t>(Mod_Pic::kPicBytes);

// Borrowed pointers, never deleted here: a dialog must be uninstalled before it is destroyed, or
// the next progress step calls into freed memory.
PicDialogView* g_dialogs[2] = {nullptr, nullptr};

PicDialogView* DialogOf(int flag) { return g_dialogs[flag == 0 ? 0 : 1]; }
bool Visible(int flag) {
  const PicDialogView* v = DialogOf(flag);
  return v && v->IsVisible();
}

void EndPicRead() {
  // The copy comes first because the preview is expanded from PicData, not from the memory image.
  CopyImageToPic();
  ReShowBin_Pic(ReadTargetDialog());
  ModFun_Pro::View().Tell({.text = 2004});
}

void EndPicWrite() { ModFun_Pro::View().Tell({.text = 2005}); }

// The picture kinds are in the table as soon as this part of the program is linked in.
[[maybe_unused]] const bool g_registered = [] {
  RegisterPictureTransfer();
  return true;
}();

}  // namespace

uint32_t PicBaseAddress(int16_t picIndex) {
  switch (picIndex) {
    case 0: return kSlotBase0;
    case 1: return kSlotBase1;
    default: return kSlotBase2;
  }
}

uint32_t PicBlockAddress() {
  // The clamp keeps the address inside the slot: offset -16 gives the slot's base, and 40,960
  // gives the last block at 40,944.
  return PicBaseAddress(PicIndex) + static_cast<uint32_t>(std::clamp(PicCommOffset, 0, kPicBytes - kBlock));
}

void PicCommReset() { PicCommOffset = -kBlock; }

std::vector<uint8_t> PicReadFrame(uint32_t address) {
  const auto f = ModCommFun::BuildReadFrame(address);
  return {f.begin(), f.end()};
}

std::vector<uint8_t> PicWriteFrame(uint32_t address, std::span<const uint8_t> data16) {
  // Fewer than 16 bytes are padded with zeros, and bytes past the sixteenth are dropped.
  std::array<uint8_t, 16> data{};
  std::copy_n(data16.begin(), std::min<std::size_t>(16, data16.size()), data.begin());
  const auto f = ModCommFun::BuildWriteFrame(address, std::span<const uint8_t, 16>(data));
  return {f.begin(), f.end()};
}

namespace {

// Moves to the next block; false when the picture is complete (the end command is then on
// its way).
bool NextBlock() {
  // The step from -16 lands on 0, the first block; the step from 40,944 lands on 40,960, which
  // ends the session without sending another block.
  PicCommOffset += kBlock;
  if (PicCommOffset < 0) PicCommOffset = 0;
  if (PicCommOffset >= kPicBytes) {
    ModCommFun::FinishSession(true);
    return false;
  }
  ShowPicProgress();
  return true;
}

}  // namespace

void PicReadNext() {
  if (!NextBlock()) return;
  const auto frame = ModCommFun::BuildReadFrame(PicBlockAddress());
  ModFun_Pro::SendFrame(frame, ModCommFun::kReadReplyLen);
}

void PicWriteNext() {
  if (!NextBlock()) return;
  // The buffer is read afresh for every block, so changing PicData during a write would send a
  // mixture of two pictures.
  const auto data = std::span<const uint8_t>(Mod_Pic::PicData).subspan(static_cast<std::size_t>(PicCommOffset)).first<16>();
  const auto frame = ModCommFun::BuildWriteFrame(PicBlockAddress(), data);
  ModFun_Pro::SendFrame(frame, 1);
}

bool IsPicAddress(uint32_t address, uint8_t length) {
  // The range test is needed because PicBlockAddress clamps: without it, offset -16 would accept a
  // reply for block 0.
  return PicCommOffset >= 0 && PicCommOffset < kPicBytes && address == PicBlockAddress() && length == kBlock;
}

bool IsPicReply(std::span<const uint8_t> reply) {
  // The size is tested first, which makes the fixed indexes up to 23 valid.
  if (reply.size() != ModCommFun::kReadReplyLen || reply[0] != 'W' || reply[23] != ModCommFun::kAck) return false;
  if (!IsPicAddress(ModCommFun::BlockFrameAddress(reply), reply[5])) return false;
  return ModFun_Pro::VerifySumChecksum(reply, 1, 21, 22);
}

void ShowPicProgress() {
  // The last block still rounds up to full: 40,944 / 40,960 is 99.96 percent, shown as 100.
  const double p = NumFmt::RoundHalfEven(static_cast<double>(PicCommOffset) / kPicBytes * 100.0);
  const int32_t percent = static_cast<int32_t>(std::clamp(p, 0.0, 100.0));
  if (percent == PicCommPercent) return;
  PicCommPercent = percent;
  for (int flag : {0, 1})
    if (Visible(flag)) DialogOf(flag)->SetProgressValue(percent);
}

void CopyImageToPic() {
  const ByteView image = ModComm::Image().view();
  const auto slot = image.sub(PicBaseAddress(PicIndex), Mod_Pic::kPicBytes);
  std::copy(slot.begin(), slot.end(), Mod_Pic::PicData.begin());
}

PicDialogView* InstallPicDialog(int dialogFlag, PicDialogView* view) {
  PicDialogView*& slot = g_dialogs[dialogFlag == 0 ? 0 : 1];
  PicDialogView* old = slot;
  slot = view;
  return old;
}

int ReadTargetDialog() {
  if (Visible(0)) return 0;
  if (Visible(1)) return 1;
  return PicIndex == 0 ? 0 : 1;
}

void ReShowBin_Pic(int dialogFlag) {
  Mod_Pic::RadioToPic(dialogFlag);
  if (PicDialogView* v = DialogOf(dialogFlag)) v->RedrawPreview();
}

void RegisterPictureTransfer() {
  // Both directions take the same replies and start over the same way; they differ in their
  // frames, their failure text and their end (entries as in the table of transfer kinds).
  using ModFun_Pro::TransferKind;
  ModFun_Pro::SetTransferKind(ModFun_Pro::kReadPicture,
                              TransferKind{2006, false, false, PicReadNext, IsPicReply, PicCommReset, EndPicRead, nullptr});
  ModFun_Pro::SetTransferKind(ModFun_Pro::kWritePicture,
                              TransferKind{2007, false, false, PicWriteNext, IsPicReply, PicCommReset, EndPicWrite, nullptr});
}

}  // namespace Mod_Pic_Comm
