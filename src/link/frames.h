#pragma once
// The radio's request and reply frames, the send routine that keeps the last frame for
// resending, and the polled receive pump that assembles a reply, classifies it and hands a
// good one to the transfer state machine (link/transfer.h).
//
// Frames (multi-byte numbers big-endian; ACK is 0x06):
//   online command   "PROGRAM"                                   reply "VZ" 0x06 (3 bytes)
//   identity query   0x02                                        reply 'I', 14 bytes, 0x06 (16)
//   block read       'R' address(4) 0x10                         reply 'W' address 0x10 data(16)
//                                                                      checksum 0x06 (24)
//   block write      'W' address(4) 0x10 data(16) checksum 0x06  reply 0x06 (1)
//   end command      "END"                                       reply 0x06 (1)
// The checksum is the sum of the address, length and data bytes modulo 256.
//
// One frame is outstanding at a time. The first frame of a transfer enters the pump's loop,
// which yields to the windows (UI::Yield, at most every 10 ms) and polls the port; every
// later frame is sent from inside a poll, so the whole transfer runs inside the call that
// sent the first frame and ends when the transfer's end closes the port.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace ModCommFun {

inline constexpr uint8_t kAck = 0x06;
inline constexpr uint16_t kOnlineReplyLen = 3;
inline constexpr uint16_t kIdentityReplyLen = 16;
inline constexpr uint16_t kReadReplyLen = 24;
inline constexpr uint16_t kWriteFrameLen = 24;
inline constexpr std::size_t kRxBufSize = 128;

// The last frame sent (kept for resending) and the reply length it expects.
extern std::vector<uint8_t> CommPendingFrame;
extern uint16_t CommReplyLen;
// The reply being assembled.
extern std::array<uint8_t, kRxBufSize> CommRxBuf;
extern uint16_t CommRxCount;
// Resends of the pending frame (0 after every new frame).
extern uint16_t CommResendCount;
// A reply is pending and the pump is to poll for it.
extern bool CommWaiting;
// The APRS download's receive mode: the pump below then hands over to the APRS pump.
extern bool AprsMode;
// The APRS download's pump, run by WaitCommReply while AprsMode is set.
void SetAprsPump(std::function<void()> pump);

// Frame builders.
std::array<uint8_t, 6> BuildReadFrame(uint32_t address);
// 'W', the address, 0x10, the 16 bytes, the checksum, 0x06.
std::array<uint8_t, 24> BuildWriteFrame(uint32_t address, std::span<const uint8_t, 16> data);

// Recognisers of a complete reply (each wants its exact length).
// "VZ" 0x06.
bool IsOnlineReply(std::span<const uint8_t> reply);
// 'I' ... 0x06, 16 bytes; when so, the identity is stored: ModMain::CurModel (bytes 1..7 up
// to the first 0x00 or 0xFF), ModComm::RadioBandCode (byte 8) and RadioBandStr, and
// ModMain::CurModelVer (bytes 9..12, 0x00 and 0xFF skipped).
bool ParseModelReply(std::span<const uint8_t> reply);
// The reply to the block just requested: 24 bytes, 'W', the address equal to
// ModCommSpeed::CommBlockAddr, length 16, a good checksum, 0x06.
bool CheckReadReply(std::span<const uint8_t> reply);
// The address a block frame names (bytes 1..4, high byte first); the frame holds at least
// five bytes.
uint32_t BlockFrameAddress(std::span<const uint8_t> frame);
// Copies the reply's data bytes into the memory image at the reply's address (bytes that
// would fall outside the image or the reply are skipped).
void StoreReadBlock(std::span<const uint8_t> reply);

}  // namespace ModCommFun

namespace ModFun_Pro {

// Sum of bytes first..last modulo 256; last 0 means two before the last byte (byte 21 of a
// 24-byte block frame, the last data byte). Positions outside the bytes are not summed.
uint8_t SumChecksum(std::span<const uint8_t> bytes, std::size_t first, std::size_t last);
// Whether that sum equals the byte at `position` (position 0 means the byte before the
// last one: the checksum of a block frame); false when a position lies outside the bytes.
bool VerifySumChecksum(std::span<const uint8_t> bytes, std::size_t first, std::size_t last, std::size_t position);
// Exactly one byte, 0x06.
bool IsAck(std::span<const uint8_t> reply);

// Sends a frame expecting `replyLen` bytes back and arms the receiver; with `resend` the
// pending frame goes again. A device that fails while sending ends the transfer.
void SendFrame(std::span<const uint8_t> frame, uint16_t replyLen, bool resend = false);
// The pending frame again (CommResendCount + 1).
void ResendFrame();

}  // namespace ModFun_Pro

namespace Mod_basComm {

// The receive pump: entered by the first frame of a transfer (CommPortOpen is its latch),
// it yields (at most every 10 ms) and polls until the port is closed. Later calls return at
// once.
void WaitCommReply();
// One poll: read, assemble, log, and when the reply is complete classify and dispatch it.
// A time-out or a bad reply resends the frame (at most twice), then applies the failure
// rule of the step: the Retry/Cancel question (text 2003) during a transfer, success when
// the end command of a completed transfer goes unanswered, else the end as failed with
// text 99017.
void CommReceive();

}  // namespace Mod_basComm
