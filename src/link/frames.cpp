#include "link/frames.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "image/codec_all.h"
#include "image/comm.h"
#include "image/comm_log.h"
#include "link/block_plan.h"
#include "link/password.h"
#include "link/serial_port.h"
#include "link/transfer.h"
#include "model/conversions.h"
#include "model/model_identity.h"
#include "platform/bytes.h"
#include "platform/codepage.h"
#include "link/transfer_view.h"
#include "platform/ui.h"

namespace {

// The device failed or went away while a frame was sent or awaited: the transfer ends, the
// port is closed, and the user learns that the connection was lost, on which port and why
// (not that the port cannot be opened: it was open a moment ago).
// The user cancelled the transfer while it waited: it ends as failed, as a radio that does
// not answer ends it, without asking whether to try again.
void Cancelled() {
  ModCommFun::CommWaiting = false;
  Mod_basComm::TransferCancelled = false;
  if (ModFun_Pro::CommStep == ModFun_Pro::kStepEndOK) {
    // Everything had been transferred; only the end command's answer is missing.
    ModFun_Pro::CommEnd(true);
    return;
  }
  ModFun_Pro::CommEnd(false);
}

void LinkLost() {
  const std::string reason = Mod_basComm::LastError();
  ModCommFun::CommWaiting = false;
  if (ModFun_Pro::CommStep == ModFun_Pro::kStepEndOK) {
    // Everything had been transferred; only the end command's answer is missing.
    ModFun_Pro::CommEnd(true);
    return;
  }
  ModFun_Pro::View().Tell({.detail = Mod_basComm::LinkLostText(Mod_basComm::CommPortNo, reason)});
  ModFun_Pro::CommEnd(false);
}

}  // namespace

namespace ModCommFun {

std::vector<uint8_t> CommPendingFrame;
uint16_t CommReplyLen = 0;
std::array<uint8_t, kRxBufSize> CommRxBuf{};
uint16_t CommRxCount = 0;
uint16_t CommResendCount = 0;
bool CommWaiting = false;
bool AprsMode = false;

namespace {

std::function<void()> g_aprsPump;
std::vector<uint8_t> g_readBuf;

// A block frame: command letter, address (32 bits, high byte first), byte count, 16 data
// bytes, checksum, end mark; a read request stops after the count.
constexpr std::size_t kAddressAt = 1;
constexpr std::size_t kCountAt = 5;
constexpr std::size_t kDataAt = 6;
constexpr std::size_t kSumAt = 22;
constexpr std::size_t kEndAt = 23;

// A text of single-byte characters in the system's code page.
std::string AnsiText(const std::vector<uint8_t>& bytes) {
  return CodePage::ToUtf8(std::span<const uint8_t>(bytes), ModShowFreFun::SystemCodePage());
}

}  // namespace

void SetAprsPump(std::function<void()> pump) { g_aprsPump = std::move(pump); }

std::array<uint8_t, 6> BuildReadFrame(uint32_t address) {
  std::array<uint8_t, 6> f{'R'};
  ByteWriter w(f.data(), f.size());
  w.u32be(kAddressAt, address);
  w.u8(kCountAt, 0x10);
  return f;
}

std::array<uint8_t, 24> BuildWriteFrame(uint32_t address, std::span<const uint8_t, 16> data) {
  std::array<uint8_t, 24> f{};
  ByteWriter w(f.data(), f.size());
  w.u8(0, 'W');
  w.u32be(kAddressAt, address);
  w.u8(kCountAt, 0x10);
  w.bytes(kDataAt, data);
  w.u8(kSumAt, ModFun_Pro::SumChecksum(f, kAddressAt, kSumAt - 1));
  w.u8(kEndAt, kAck);
  return f;
}

bool IsOnlineReply(std::span<const uint8_t> reply) {
  return reply.size() == 3 && reply[0] == 'V' && reply[1] == 'Z' && reply[2] == kAck;
}

bool ParseModelReply(std::span<const uint8_t> reply) {
  if (reply.size() != kIdentityReplyLen || reply[0] != 'I' || reply[15] != kAck) return false;
  std::vector<uint8_t> model;
  for (std::size_t i = 1; i <= 7; ++i) {
    if (reply[i] == 0x00 || reply[i] == 0xFF) break;
    model.push_back(reply[i]);
  }
  std::vector<uint8_t> version;
  for (std::size_t i = 9; i <= 12; ++i)
    if (reply[i] != 0x00 && reply[i] != 0xFF) version.push_back(reply[i]);
  ModMain::CurModel = AnsiText(model);
  ModComm::RadioBandCode = reply[8];
  ModComm::RadioBandStr = Mod_Band::GetBandStr(reply[8]);
  ModMain::CurModelVer = AnsiText(version);
  return true;
}

uint32_t BlockFrameAddress(std::span<const uint8_t> frame) { return ByteView(frame).u32be(kAddressAt); }

bool CheckReadReply(std::span<const uint8_t> reply) {
  if (reply.size() != kReadReplyLen) return false;
  const ByteView r(reply);
  if (r.u8(0) != 'W' || r.u8(kCountAt) != 16 || r.u8(kEndAt) != kAck) return false;
  const uint32_t address = r.u32be(kAddressAt);
  if (ModCommSpeed::CommBlockAddr < 0 || address != static_cast<uint32_t>(ModCommSpeed::CommBlockAddr)) return false;
  return ModFun_Pro::VerifySumChecksum(reply, kAddressAt, kSumAt - 1, kSumAt);
}

void StoreReadBlock(std::span<const uint8_t> reply) {
  const ByteView r(reply);
  if (!r.Has(0, kDataAt)) return;
  const uint32_t address = r.u32be(kAddressAt);
  const std::size_t count = r.u8(kCountAt);
  auto image = ModComm::CommData();
  for (std::size_t i = 0; i < count && r.Has(kDataAt + i, 1); ++i) {
    const uint64_t target = static_cast<uint64_t>(address) + i;
    if (target < image.size()) image[target] = r.u8(kDataAt + i);
  }
}

}  // namespace ModCommFun

namespace ModFun_Pro {

using namespace ModCommFun;

uint8_t SumChecksum(std::span<const uint8_t> bytes, std::size_t first, std::size_t last) {
  if (last == 0) {
    if (bytes.size() < 3) return 0;
    last = bytes.size() - 3;
  }
  unsigned sum = 0;
  for (std::size_t i = first; i <= last && i < bytes.size(); ++i) sum += bytes[i];
  return static_cast<uint8_t>(sum & 0xFF);
}

bool VerifySumChecksum(std::span<const uint8_t> bytes, std::size_t first, std::size_t last, std::size_t position) {
  if (bytes.size() < 3) return false;
  if (last == 0) last = bytes.size() - 3;
  if (position == 0) position = bytes.size() - 2;
  if (last >= bytes.size() || position >= bytes.size() || first > last) return false;
  return SumChecksum(bytes, first, last) == bytes[position];
}

bool IsAck(std::span<const uint8_t> reply) { return reply.size() == 1 && reply[0] == kAck; }

void SendFrame(std::span<const uint8_t> frame, uint16_t replyLen, bool resend) {
  if (!resend) {
    CommReplyLen = replyLen;
    CommResendCount = 0;
    CommPendingFrame.assign(frame.begin(), frame.end());
  }
  CommRxCount = 0;
  const int handle = Mod_basComm::CommPortHandle;
  Mod_basComm::PurgeCommBuffers(handle, true, true);
  if (Mod_Log::CommLogOn) Mod_Log::Log_AddFrame(CommPendingFrame, 0);
  if (handle != 0 && Mod_basComm::WriteComm(handle, CommPendingFrame) < 0) {
    LinkLost();
    return;
  }
  CommWaiting = true;
  Mod_basComm::WaitCommReply();
}

void ResendFrame() {
  ++CommResendCount;
  SendFrame({}, 0, true);
}

}  // namespace ModFun_Pro

namespace Mod_basComm {

using namespace ModCommFun;
using ModFun_Pro::CommEnd;
using ModFun_Pro::CommStep;

namespace {

// No good reply after the frame went out three times.
void FailureRule() {
  if (CommStep >= ModFun_Pro::kStepOnline && CommStep <= ModFun_Pro::kStepWrite) {
    if (ModFun_Pro::View().Ask({.text = 2003, .icon = UI::Icon::Warning}, UI::Buttons::RetryCancel) ==
        UI::Answer::Retry)
      RestartSession();
    else
      CommEnd(false);
    return;
  }
  if (CommStep == ModFun_Pro::kStepEndOK) {
    // The transfer was complete; the radio merely did not confirm the end.
    CommEnd(true);
    return;
  }
  // Any other step (the end command after a failure): the transfer is closed like every
  // other, then the user is told that the radio did not answer.
  CommEnd(false);
  ModFun_Pro::View().Tell({.text = 99017});
}

void TimeOut() {
  if (CommResendCount <= 1) ModFun_Pro::ResendFrame();
  else FailureRule();
}

void BadReply() {
  if (CommResendCount < 2) ModFun_Pro::ResendFrame();
  else FailureRule();
}

// A good block reply for the password block: the password must fit before anything
// further happens (on a write, before anything is written).
bool PasswordAccepted(std::span<const uint8_t> reply) {
  if (ModPassWord::CheckRadioPassword(reply)) return true;
  ModPassWord::PromptPassword();
  return ModPassWord::CheckRadioPassword(reply);
}

void Dispatch(std::span<const uint8_t> reply) {
  if (IsOnlineReply(reply)) {
    CommStepNext();
    return;
  }
  CommRxCount = 0;
  if (ModFun_Pro::IsAck(reply)) {
    CommStepNext();
    return;
  }
  if (ParseModelReply(reply)) {
    if (ModFun_Pro::CheckRadioModel()) CommStepNext();
    else CommEnd(false);
    return;
  }
  const auto& kind = ModFun_Pro::TransferKindOf(ModFun_Pro::CommType);
  if (kind.isReply && kind.isReply(reply)) {
    StoreReadBlock(reply);
    CommStepNext();
    return;
  }
  if (CheckReadReply(reply)) {
    StoreReadBlock(reply);
    if (ModCommSpeed::CommBlockAddr == static_cast<int32_t>(ModCommSpeed::kPasswordBlock) && !PasswordAccepted(reply)) {
      CommEnd(false);
      return;
    }
    CommStepNext();
    return;
  }
  BadReply();
}

// The pump lets the windows run (the progress drawn, Cancel and Escape answered) at most this
// often. A block's reply comes in a fraction of a millisecond, and letting them run twice
// around every frame added two system calls to the four of the frame's own exchange with the
// port (the window system's connection polled each time), for a window that has nothing new
// to draw between most frames. While a reply is awaited the port's wait lets them run between
// its slices (Mod_basComm::WhileWaiting).
constexpr auto kYieldInterval = std::chrono::milliseconds(10);

void YieldWhenDue() {
  static std::chrono::steady_clock::time_point last{};
  const auto now = std::chrono::steady_clock::now();
  if (now - last < kYieldInterval) return;
  last = now;
  UI::Yield();
}

}  // namespace

void WaitCommReply() {
  if (AprsMode) {
    if (g_aprsPump) g_aprsPump();
    return;
  }
  if (!CommPortOpen) return;
  CommPortOpen = false;
  while (CommPortHandle != 0) {
    YieldWhenDue();
    if (TransferCancelled && CommPortHandle != 0) {
      Cancelled();
      break;
    }
    if (CommWaiting) CommReceive();
    // Nothing pending and nothing ended it: a step that sends no frame would leave the
    // port open for ever, so the transfer ends as failed instead.
    if (CommPortHandle != 0 && !CommWaiting) CommEnd(false);
  }
}

void CommReceive() {
  YieldWhenDue();
  // Read what is still missing of the reply (the whole reply when assembly starts over).
  const std::size_t want = CommRxCount < CommReplyLen ? CommReplyLen - CommRxCount : CommReplyLen;
  const int n = ReadComm(CommPortHandle, std::max<std::size_t>(want, 1), g_readBuf);
  if (n < 0) {
    LinkLost();
    return;
  }
  if (TransferCancelled) {
    Cancelled();
    return;
  }
  if (n == 0) {
    CommWaiting = false;
    TimeOut();
    return;
  }
  if (CommRxCount + static_cast<std::size_t>(n) > kRxBufSize - 1) CommRxCount = 0;
  const std::size_t take = std::min<std::size_t>(static_cast<std::size_t>(n), kRxBufSize - CommRxCount);
  std::memcpy(CommRxBuf.data() + CommRxCount, g_readBuf.data(), take);
  CommRxCount = static_cast<uint16_t>(CommRxCount + take);
  if (Mod_Log::CommLogOn) Mod_Log::Log_AddFrame(std::span<const uint8_t>(CommRxBuf.data(), CommRxCount), 1);
  if (CommRxCount < CommReplyLen) return;  // more to come
  CommWaiting = false;
  Dispatch(std::span<const uint8_t>(CommRxBuf.data(), CommRxCount));
}

}  // namespace Mod_basComm
