#pragma once
// The transfer state machine: one conversation of single frames with the radio, steered by
// ModCommFun::CommStepNext, which is called once for every good reply and sends the next
// frame; and the end handler ModFun_Pro::CommEnd, which closes the port and finishes each
// kind of transfer.
//
// Transfer kinds (CommType, link/transfer_kind.h): read the codeplug, write it, read the radio
// information, read a picture, write a picture. What is particular to a kind (whether the block plan
// drives it, its own frames, its end) is one entry of the table that TransferKindOf returns;
// the picture transfer and the radio information fill their entries with SetTransferKind.
//
// Steps (CommStep): 0 port opened, 1 online command sent, 2 identity query sent, 3 block
// reads (and picture blocks), 4 block writes, 68 end command sent after a failure, 69 end
// command sent after success.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "link/transfer_kind.h"

namespace ModFun_Pro {

extern Transfer CommType;
extern int16_t CommStep;

inline constexpr int16_t kStepOnline = 1;
inline constexpr int16_t kStepIdentity = 2;
inline constexpr int16_t kStepRead = 3;
inline constexpr int16_t kStepWrite = 4;
inline constexpr int16_t kStepEndFailed = 68;
inline constexpr int16_t kStepEndOK = 69;

// Whether the last transfer ended as successful (set by CommEnd; a read whose data cannot
// be decoded counts as failed).
extern bool LastTransferOK;

// What a transfer kind adds to the common conversation ("PROGRAM", identity, ..., "END").
struct TransferKind {
  // Language text (section OTHER) shown when the transfer fails.
  int failText = 0;
  // The block plan (link/block_plan.h) drives steps 2 and 3: planned before the first frame
  // and after a Retry, blocks read with 'R' (a write's pass 1 written with 'W').
  bool planned = false;
  // The memory image is cleared before the plan starts.
  bool clearImage = false;
  // Steps 2 and 3 of a kind the plan does not drive: send the kind's next frame, or end the
  // conversation with ModCommFun::FinishSession.
  std::function<void()> next;
  // A reply of the kind's own (checked before the block-read reply): when it returns true
  // the reply's block is stored into the image and the state machine takes its next step.
  std::function<bool(std::span<const uint8_t>)> isReply;
  // Before the first frame and again when Retry starts the conversation over: back to the
  // kind's first block.
  std::function<void()> restart;
  // After a successful end, the port closed: take over the result and tell the user.
  std::function<void()> succeeded;
  // After a failed end, the port closed and the failure text shown.
  std::function<void()> failed;
};

// The entry of a kind (kinds without an entry get an empty one).
const TransferKind& TransferKindOf(Transfer commType);
// Replaces the entry of a kind.
void SetTransferKind(Transfer commType, TransferKind kind);

// Opens and configures CommPortNo for a transfer of kinds 1 to 8 (921600 8N1, time-outs);
// on failure shows text 2002 with the path and the system's reason and returns false, the
// port closed. CommStep := 0.
bool OpenCommPort();
// Whether the radio just identified fits: R440MB with "V110" or R440MB2 with "V100"
// (else text 99107, or 99110 for R440MB with another version); a write also needs the
// radio's band to be the data's band (else 99111), a read a band the program knows.
bool CheckRadioModel();
// Ends the transfer: closes the transfer dialogs and the port; on failure shows the kind's
// failure text, puts the model identity back as it was before the transfer, and runs the
// kind's failed handler; on success runs the kind's succeeded handler (a read decodes the
// image into the live data, a write reports). CommType and CommStep := 0.
void CommEnd(bool successful);

// The start of a transfer without windows (the radio commands of the main window do the
// same around their dialogs): sets CommType, checks the object selection of a read or write
// (text 99022 when nothing is selected) and, for a write of the other data, that the radio
// ID, contact, zone and roaming zone lists are not empty (list title and text 99125); opens
// the port; clears the image and plans the blocks as the kind asks. False (CommType 0) when
// the transfer cannot start.
bool PrepareTransfer(Transfer commType);
// PrepareTransfer, then the whole conversation. Returns whether it succeeded.
bool RunTransfer(Transfer commType);

}  // namespace ModFun_Pro

namespace ModCommFun {

// The state machine: one step for a good reply.
void CommStepNext();
// CommStep := 1, "PROGRAM" expecting 3 bytes.
void SendOnlineCommand();
// 0x02 expecting 16 bytes.
void SendModelQuery();
// The next planned block ('R'), or the next pass, or the end.
void ReadNextBlock();
// The next block of a write's pass 1 ('W' with the image's bytes), or the end.
void WriteNextBlock();
// CommStep := 69 (successful) or 68, then "END".
void FinishSession(bool successful);
// "END" expecting 1 byte (1 ms after the last reply).
void SendEndCommand();
// Retry: re-plans the blocks of the kind, sends the kind back to its first block, and
// sends "PROGRAM" again.
void RestartSession();

}  // namespace ModCommFun
