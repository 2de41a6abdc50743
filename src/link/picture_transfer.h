#pragma once
// Moving a picture between the picture buffer (Mod_Pic::PicData) and one of the radio's three
// picture slots: transfer kinds 7 (read) and 8 (write) of the transfer state machine
// (link/transfer.h). After "PROGRAM" and the identity query, the 40,960 bytes of the slot go
// in 2,560 consecutive 16-byte blocks with the ordinary block frames; there is no password
// step and no band check. A read passes through the memory image and is copied into the
// buffer only when the whole picture has arrived.
#include <cstdint>
#include <span>
#include <vector>

#include "image/memory_map.h"

namespace Mod_Pic_Comm {

// The current slot: 0 boot picture, 1 and 2 standby pictures (any other value is slot 2).
extern int16_t PicIndex;
// Byte offset of the current block in the picture: -16 before the first block.
extern int32_t PicCommOffset;
// The percentage shown last (kept from one transfer to the next).
extern int32_t PicCommPercent;

inline constexpr uint32_t kSlotBase0 = MemoryMap::kPicture0.address;
inline constexpr uint32_t kSlotBase1 = MemoryMap::kPicture1.address;
inline constexpr uint32_t kSlotBase2 = MemoryMap::kPicture2.address;

// The radio address of a slot's first byte.
uint32_t PicBaseAddress(int16_t picIndex);
// The address of the current block (slot base + PicCommOffset).
uint32_t PicBlockAddress();

// Back before the first block.
void PicCommReset();
// The next block's read request (or write), or the end of the conversation after the last.
void PicReadNext();
void PicWriteNext();
// The reply to the current block read: 24 bytes, 'W', the current block's address, length
// 16, a good checksum, 0x06.
bool IsPicReply(std::span<const uint8_t> reply);
bool IsPicAddress(uint32_t address, uint8_t length);
// The progress of the current block: the dialogs' bars follow when the percentage changes.
void ShowPicProgress();
// The slot's area of the memory image into the picture buffer.
void CopyImageToPic();
// The frames of a block (used by the state machine and by tests).
std::vector<uint8_t> PicReadFrame(uint32_t address);
std::vector<uint8_t> PicWriteFrame(uint32_t address, std::span<const uint8_t> data16);

// A picture dialog as the desktop program draws it: Frm_Pic (flag 0) and Frm_Pic1 (flag 1).
class PicDialogView {
 public:
  virtual ~PicDialogView() = default;
  virtual bool IsVisible() const { return true; }
  // SetProgressValue: the dialog's progress bar.
  virtual void SetProgressValue(int percent) {}
  // The dialog's stored preview changed: redraw it (the second half of ReShowBin_Pic).
  virtual void RedrawPreview() {}
};
// Installs a dialog while it is open (nullptr when it closes). Returns the previous one.
PicDialogView* InstallPicDialog(int dialogFlag, PicDialogView* view);

// The dialog that shows a picture just read: Frm_Pic when it is visible, else Frm_Pic1 when
// it is visible, else the dialog of the current slot.
int ReadTargetDialog();
// ReShowBin_Pic of that dialog: the buffer expanded into its preview (its ready mark set),
// then the dialog redraws.
void ReShowBin_Pic(int dialogFlag);

// Fills the entries of transfer kinds 7 and 8 in the state machine's table. Done once when
// the program starts (and by the tests); calling it again changes nothing.
void RegisterPictureTransfer();

}  // namespace Mod_Pic_Comm
