/*
 * Plays the radio's end of the serial link on a pseudo-terminal, so that a program can open the
 * slave path like a real port. One thread reads the master side, lets the handlers cut the bytes
 * into frames, applies the injected faults and writes the reply. Memory is a sparse map of 16-byte
 * blocks, shared by the read and write commands and by the test's own access methods. The mutex
 * guards memory, handlers, rules and recorded frames; methods ending in Locked expect the caller
 * to hold it.
 */
#include "support/sim_radio.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "image/codec_all.h"
#include "image/comm.h"
#include "model/model_identity.h"

namespace TestSupport {

namespace {

constexpr uint8_t kAck = 0x06;
constexpr uint8_t kNak = 0x15;
constexpr uint32_t kPasswordAddress = 0x2FA0028;

uint32_t BigEndian32(std::span<const uint8_t> b, std::size_t off) {
  return (static_cast<uint32_t>(b[off]) << 24) | (static_cast<uint32_t>(b[off + 1]) << 16) |
         (static_cast<uint32_t>(b[off + 2]) << 8) | b[off + 3];
}

// Both ends are included: Sum(f, 1, 21) covers address, length byte and the 16 data bytes of a
// block frame, but not the leading 'W'.
uint8_t Sum(std::span<const uint8_t> b, std::size_t first, std::size_t last) {
  unsigned s = 0;
  for (std::size_t i = first; i <= last; ++i) s += b[i];
  return static_cast<uint8_t>(s);
}

// A fixed text command: its length once complete, kNeedMore while the bytes so far could
// still become it.
std::size_t TextCommand(std::span<const uint8_t> bytes, std::string_view command) {
  // Only the common prefix is compared: "PRO" may still become "PROGRAM" and waits, "PRX" is
  // rejected.
  const std::size_t n = std::min(bytes.size(), command.size());
  if (!std::equal(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n), command.begin()))
    return SimRadio::kNotMine;
  return bytes.size() >= command.size() ? command.size() : SimRadio::kNeedMore;
}

std::size_t FixedFrame(std::span<const uint8_t> bytes, uint8_t first, std::size_t length) {
  if (bytes.empty() || bytes[0] != first) return SimRadio::kNotMine;
  return bytes.size() >= length ? length : SimRadio::kNeedMore;
}

}  // namespace

// ---- filters ----

SimRadio::FrameFilter SimRadio::AnyFrame() {
  return [](std::span<const uint8_t>, std::size_t) { return true; };
}
SimRadio::FrameFilter SimRadio::Command(uint8_t first) {
  return [first](std::span<const uint8_t> f, std::size_t) { return !f.empty() && f[0] == first; };
}
// Matches the address exactly as sent. The length test keeps other frames that begin with the same
// letter from matching. Filters run under the radio's lock, so they must not call its locking
// methods.
SimRadio::FrameFilter SimRadio::ReadOf(uint32_t address) {
  return [address](std::span<const uint8_t> f, std::size_t) {
    return f.size() == 6 && f[0] == 'R' && BigEndian32(f, 1) == address;
  };
}
SimRadio::FrameFilter SimRadio::WriteOf(uint32_t address) {
  return [address](std::span<const uint8_t> f, std::size_t) {
    return f.size() == 24 && f[0] == 'W' && BigEndian32(f, 1) == address;
  };
}
SimRadio::FrameFilter SimRadio::EndCommand() {
  return [](std::span<const uint8_t> f, std::size_t) {
    return f.size() == 3 && f[0] == 'E' && f[1] == 'N' && f[2] == 'D';
  };
}
// Counts from 0 and starts again after ClearFrames. Frames that are swallowed by a fault count
// too.
SimRadio::FrameFilter SimRadio::FrameNumber(std::size_t index) {
  return [index](std::span<const uint8_t>, std::size_t i) { return i == index; };
}

// ---- life ----

SimRadio::SimRadio() {
  SetIdentity("R440MB", 0, "V110");
  InstallBuiltins();
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0) return;
  char name[128];
  if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0 || ::ptsname_r(master_, name, sizeof name) != 0) {
    ::close(master_);
    master_ = -1;
    return;
  }
  // The slave is kept open here as well: on Linux the master reports a hang-up once the last slave
  // descriptor closes, which would happen each time the program under test closed its port.
  slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave_ < 0) {
    ::close(master_);
    master_ = -1;
    return;
  }
  // Without raw mode the terminal layer would echo input, hold it back until a line end and
  // translate control bytes, which breaks a binary protocol.
  termios tio{};
  if (::tcgetattr(slave_, &tio) == 0) {
    ::cfmakeraw(&tio);
    ::tcsetattr(slave_, TCSANOW, &tio);
  }
  path_ = name;
  thread_ = std::thread([this] { Run(); });
}

// The thread must have ended before the descriptors are closed, since it polls and reads them. It
// notices the stop flag within about one poll timeout.
SimRadio::~SimRadio() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  CloseDevice();
}

// Setting the descriptors to -1 makes a second call harmless: the Vanish fault closes them first
// and the destructor calls this again.
void SimRadio::CloseDevice() {
  if (master_ >= 0) ::close(master_);
  if (slave_ >= 0) ::close(slave_);
  master_ = -1;
  slave_ = -1;
}

void SimRadio::InstallBuiltins() {
  handlers_.push_back({"online", [](std::span<const uint8_t> b) { return TextCommand(b, "PROGRAM"); },
                       [](SimRadio&, std::span<const uint8_t>) { return std::vector<uint8_t>{'V', 'Z', kAck}; }});
  handlers_.push_back({"identity", [](std::span<const uint8_t> b) { return FixedFrame(b, 0x02, 1); },
                       [](SimRadio& r, std::span<const uint8_t>) {
                         return std::vector<uint8_t>(r.identity_.begin(), r.identity_.end());
                       }});
  // A request is 'R', a four-byte address and the length; a length other than 16 bytes gets a NAK.
  handlers_.push_back({"read", [](std::span<const uint8_t> b) { return FixedFrame(b, 'R', 6); },
                       [](SimRadio& r, std::span<const uint8_t> f) {
                         if (f[5] != 0x10) return std::vector<uint8_t>{kNak};
                         return r.ReadReplyLocked(BigEndian32(f, 1));
                       }});
  handlers_.push_back({"write", [](std::span<const uint8_t> b) { return FixedFrame(b, 'W', 24); },
                       [](SimRadio& r, std::span<const uint8_t> f) {
                         // A write frame has the data at bytes 6 to 21, the checksum at 22 and
                         // 0x06 at 23. A frame that fails a check is refused before memory or the
                         // written list changes.
                         if (f[5] != 0x10 || f[23] != kAck || Sum(f, 1, 21) != f[22])
                           return std::vector<uint8_t>{kNak};
                         const uint32_t address = BigEndian32(f, 1);
                         r.PokeLocked(address, f.subspan(6, 16));
                         r.written_.push_back(address);
                         return std::vector<uint8_t>{kAck};
                       }});
  handlers_.push_back({"end", [](std::span<const uint8_t> b) { return TextCommand(b, "END"); },
                       [](SimRadio&, std::span<const uint8_t>) { return std::vector<uint8_t>{kAck}; }});
  // Remembered so that AddHandler can tell where the built-in handlers begin.
  builtinCount_ = handlers_.size();
}

void SimRadio::AddHandler(Handler handler) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Inserted after earlier additions but before the built-ins. The first handler that does not
  // return kNotMine wins, so an added one can take over a built-in command.
  handlers_.insert(handlers_.end() - static_cast<std::ptrdiff_t>(builtinCount_), std::move(handler));
}

// ---- the radio's thread ----

void SimRadio::Run() {
  std::vector<uint8_t> pending;
  uint8_t buf[4096];
  while (!stop_) {
    pollfd p{master_, POLLIN, 0};
    // The timeout lets the loop look at the stop flag even when no bytes arrive.
    const int r = ::poll(&p, 1, 20);
    if (r <= 0) continue;
    if (!(p.revents & POLLIN)) {
      // A hang-up makes poll return immediately, so the short sleep keeps this loop from spinning.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      continue;
    }
    const ssize_t n = ::read(master_, buf, sizeof buf);
    if (n <= 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      continue;
    }
    pending.insert(pending.end(), buf, buf + n);
    // Cut the bytes into frames; a byte no handler knows is dropped.
    while (!pending.empty() && !stop_) {
      const Handler* found = nullptr;
      std::size_t length = kNotMine;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const Handler& h : handlers_) {
          // kNeedMore also ends the search: a handler that recognises a partial frame holds the
          // line, and later handlers are not asked.
          length = h.length(pending);
          if (length != kNotMine) {
            found = &h;
            break;
          }
        }
      }
      // The partial frame stays in pending until the next read completes it; there is no timeout
      // that discards it.
      if (length == kNeedMore) break;
      if (!found) {
        // Dropping a single byte and trying again finds the next frame start after stray bytes.
        pending.erase(pending.begin());
        continue;
      }
      std::vector<uint8_t> frame(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(length));
      pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(length));
      HandleFrame(frame, *found);
      if (master_ < 0) return;  // vanished
    }
  }
}

void SimRadio::HandleFrame(std::span<const uint8_t> frame, const Handler& h) {
  std::vector<uint8_t> reply;
  bool split = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Counted before any fault is considered, so frame numbers and recordings include frames that
    // get no answer, even after the line was cut.
    const std::size_t index = frameIndex_++;
    if (recording_) frames_.emplace_back(frame.begin(), frame.end());
    if (cut_) return;
    // Indexed by the Fault value, so the array must cover the highest one.
    bool faults[7] = {};
    // Every matching rule fires and is used up by one, even if a stronger fault then hides its
    // effect. A negative count never runs down.
    for (Rule& rule : rules_) {
      if (rule.times == 0 || !rule.when(frame, index)) continue;
      faults[static_cast<int>(rule.fault)] = true;
      if (rule.times > 0) --rule.times;
    }
    std::erase_if(rules_, [](const Rule& r) { return r.times == 0; });
    // These first three faults return before the handler runs, so a write that meets them does not
    // reach memory.
    if (faults[static_cast<int>(Fault::Vanish)]) {
      cut_ = true;
      CloseDevice();
      return;
    }
    if (faults[static_cast<int>(Fault::CutLine)]) {
      cut_ = true;
      return;
    }
    if (faults[static_cast<int>(Fault::Silence)]) return;
    // The handler runs under the lock and must use the Locked methods. It also runs before the NAK
    // fault, so a write answered with an injected NAK has still been stored.
    reply = h.answer(*this, frame);
    const bool blockReply = reply.size() == 24 && reply[0] == 'W';
    // The reply is rebuilt for the next block with a valid checksum, so only the address gives it
    // away. BadChecksum comes after it, so that both can apply to one reply.
    if (faults[static_cast<int>(Fault::WrongAddress)] && blockReply) reply = ReadReplyLocked(BigEndian32(reply, 1) + 16);
    if (faults[static_cast<int>(Fault::BadChecksum)] && blockReply) ++reply[22];
    if (faults[static_cast<int>(Fault::Nak)]) reply = {kNak};
    split = faults[static_cast<int>(Fault::Split)];
  }
  // Sent after the lock is released, because SendReply takes it for the split settings and may
  // sleep between pieces.
  SendReply(reply, split);
  ++answered_;
}

void SimRadio::SendReply(const std::vector<uint8_t>& reply, bool split) {
  if (reply.empty() || master_ < 0) return;
  int pieces = 1, pauseMs = 0;
  if (split) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Limited to between one piece and one piece per byte.
    pieces = std::max(1, std::min<int>(splitPieces_, static_cast<int>(reply.size())));
    pauseMs = splitPauseMs_;
  }
  std::size_t sent = 0;
  for (int k = 0; k < pieces; ++k) {
    // Cumulative ends spread the remainder: 24 bytes in 5 pieces end at 4, 9, 14, 19 and 24.
    const std::size_t end = (k == pieces - 1) ? reply.size() : reply.size() * static_cast<std::size_t>(k + 1) / pieces;
    while (sent < end) {
      // A write may accept only part of the piece, so the loop continues from what was sent.
      // Errors other than an interrupted call give up the rest of the reply.
      const ssize_t w = ::write(master_, reply.data() + sent, end - sent);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return;
      sent += static_cast<std::size_t>(w);
    }
    if (k + 1 < pieces) std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
  }
}

// ---- memory ----

void SimRadio::SetFill(uint8_t fill) {
  std::lock_guard<std::mutex> lock(mutex_);
  fill_ = fill;
}

// Works at any address, byte by byte. Address 0x2FA0028, for instance, falls in block 0x2FA002 at
// offset 8; if that block is new, its other bytes get the fill value.
void SimRadio::PokeLocked(uint32_t address, std::span<const uint8_t> bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const uint32_t a = address + static_cast<uint32_t>(i);
    auto it = memory_.find(a / 16);
    if (it == memory_.end()) {
      std::array<uint8_t, 16> block;
      block.fill(fill_);
      it = memory_.emplace(a / 16, block).first;
    }
    it->second[a % 16] = bytes[i];
  }
}

// Reading does not create blocks, so BlockAddresses lists only what was stored.
std::vector<uint8_t> SimRadio::PeekLocked(uint32_t address, std::size_t count) const {
  std::vector<uint8_t> out(count, fill_);
  for (std::size_t i = 0; i < count; ++i) {
    const uint32_t a = address + static_cast<uint32_t>(i);
    auto it = memory_.find(a / 16);
    if (it != memory_.end()) out[i] = it->second[a % 16];
  }
  return out;
}

// A read is answered with a frame of the same shape as a write request: 'W', address, length,
// data, checksum and 0x06.
std::vector<uint8_t> SimRadio::ReadReplyLocked(uint32_t address) const {
  std::vector<uint8_t> r(24);
  r[0] = 'W';
  r[1] = static_cast<uint8_t>(address >> 24);
  r[2] = static_cast<uint8_t>(address >> 16);
  r[3] = static_cast<uint8_t>(address >> 8);
  r[4] = static_cast<uint8_t>(address);
  r[5] = 0x10;
  const auto data = PeekLocked(address, 16);
  std::copy(data.begin(), data.end(), r.begin() + 6);
  r[22] = Sum(r, 1, 21);
  r[23] = kAck;
  return r;
}

void SimRadio::Poke(uint32_t address, std::span<const uint8_t> bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  PokeLocked(address, bytes);
}

std::vector<uint8_t> SimRadio::Peek(uint32_t address, std::size_t count) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return PeekLocked(address, count);
}

void SimRadio::ClearMemory() {
  std::lock_guard<std::mutex> lock(mutex_);
  memory_.clear();
}

// One mark stands for 16 image bytes, so mark 3 covers bytes 48 to 63. Unmarked blocks keep what
// memory held before, and a tail shorter than 16 bytes is ignored.
void SimRadio::LoadMarkedBlocks(std::span<const uint8_t> image, std::span<const uint8_t> blockMarks) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::size_t blocks = std::min(blockMarks.size(), image.size() / 16);
  const uint8_t* marks = blockMarks.data();
  for (std::size_t b = 0; b < blocks; ++b) {
    if (marks[b] == 0) continue;
    std::array<uint8_t, 16> block;
    std::memcpy(block.data(), image.data() + b * 16, 16);
    memory_[static_cast<uint32_t>(b)] = block;
  }
}

// Image bytes without a stored block are left as they were, so the caller chooses the background.
// Blocks that do not fit entirely are skipped.
void SimRadio::CopyTo(std::span<uint8_t> image) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& [block, bytes] : memory_) {
    const std::size_t at = static_cast<std::size_t>(block) * 16;
    if (at + 16 <= image.size()) std::memcpy(image.data() + at, bytes.data(), 16);
  }
}

std::vector<uint32_t> SimRadio::BlockAddresses() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<uint32_t> out;
  out.reserve(memory_.size());
  for (const auto& [block, bytes] : memory_) out.push_back(block * 16);
  std::sort(out.begin(), out.end());
  return out;
}

// ---- identity ----

void SimRadio::SetIdentity(std::string_view model, uint8_t bandCode, std::string_view version) {
  // Layout: 'I', seven model bytes, the band code, four version bytes, two zeros and 0x06. Longer
  // texts are cut and shorter ones padded with zeros; "R440MB" leaves byte 7 at zero.
  std::array<uint8_t, 16> r{};
  r[0] = 'I';
  for (std::size_t i = 0; i < 7 && i < model.size(); ++i) r[1 + i] = static_cast<uint8_t>(model[i]);
  r[8] = bandCode;
  for (std::size_t i = 0; i < 4 && i < version.size(); ++i) r[9 + i] = static_cast<uint8_t>(version[i]);
  r[15] = kAck;
  // This call takes the lock itself, so it must not be held here.
  SetIdentityBytes(r);
}

void SimRadio::SetIdentityBytes(const std::array<uint8_t, 16>& reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  identity_ = reply;
}

void SimRadio::SetPassword(std::string_view password) {
  // Unused places stay 0xFF: "12" is stored as 31 32 FF FF, and an empty password as four FF
  // bytes. It lives in ordinary memory, so ClearMemory removes it.
  uint8_t bytes[4] = {0xFF, 0xFF, 0xFF, 0xFF};
  for (std::size_t i = 0; i < 4 && i < password.size(); ++i) bytes[i] = static_cast<uint8_t>(password[i]);
  Poke(kPasswordAddress, bytes);
}

// ---- frames ----

void SimRadio::SetRecording(bool on) {
  std::lock_guard<std::mutex> lock(mutex_);
  recording_ = on;
}

std::vector<std::vector<uint8_t>> SimRadio::Frames() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return frames_;
}

std::size_t SimRadio::FrameCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // The number of frames handled since ClearFrames, recorded or not, so it can exceed the size of
  // Frames().
  return frameIndex_;
}

void SimRadio::ClearFrames() {
  std::lock_guard<std::mutex> lock(mutex_);
  frames_.clear();
  frameIndex_ = 0;
  written_.clear();
}

std::vector<uint32_t> SimRadio::WrittenBlocks() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // In order of arrival, with repeated addresses kept, unlike BlockAddresses.
  return written_;
}

// ---- faults ----

void SimRadio::Inject(Fault fault, FrameFilter when, int times) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A count of 0 never fires, and a negative one lasts until ClearFaults.
  rules_.push_back(Rule{fault, std::move(when), times});
}

void SimRadio::ClearFaults() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Removes the rules only; a line that is already cut stays cut.
  rules_.clear();
}

void SimRadio::SetSplit(int pieces, int pauseMs) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Takes effect only on replies for which a Split fault fires.
  splitPieces_ = pieces;
  splitPauseMs_ = pauseMs;
}

bool SimRadio::IsCut() const { return cut_; }

void LoadRadioWithLiveData(SimRadio& sim) {
  // Works on the program's global state. The data and block map are cleared before
  // SetCommDataByAll and read only after it. Blocks already in the simulated memory are not
  // removed first.
  ModComm::CommObjSel[0] = ModComm::CommObjSel[1] = 1;
  ModComm::ClearCommData();
  ModComm::ClearBlockMap();
  ModComm::SetCommDataByAll();
  sim.LoadMarkedBlocks(ModComm::CommData(), ModComm::CommBlockMap());
  sim.SetIdentity("R440MB", static_cast<uint8_t>(ModMain::BandType), "V110");
}

}  // namespace TestSupport
