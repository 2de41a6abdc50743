#pragma once
// A simulated radio on a pseudo-terminal, for tests, benchmarks and the standalone program
// `simradio`. It keeps a sparse radio memory (16-byte blocks, unset bytes read as `Fill`),
// answers every frame of the programming protocol on its own thread, records the frames it
// saw, and can be told to misbehave: a bad checksum, a reply split over several writes, a
// wrong address, silence, a line that goes dead, a device that disappears.
//
// The protocol is a table of frame handlers: each says how long its frame is (from the
// bytes received so far) and answers it. The built-in handlers cover "PROGRAM", the identity
// query 0x02, 'R' block reads, 'W' block writes and "END"; other protocols (the APRS
// download, ...) add theirs with AddHandler, ahead of the built-in ones.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace TestSupport {

class SimRadio {
 public:
  // Result of a handler's length test: not this handler's frame, or a frame that needs more
  // bytes than have arrived.
  static constexpr std::size_t kNotMine = 0;
  static constexpr std::size_t kNeedMore = static_cast<std::size_t>(-1);

  struct Handler {
    std::string name;
    // The length of the frame that starts at bytes[0], kNotMine or kNeedMore.
    std::function<std::size_t(std::span<const uint8_t> bytes)> length;
    // The reply to a complete frame (empty: no reply). Runs on the radio's thread with the
    // radio locked: use the *Locked accessors only.
    std::function<std::vector<uint8_t>(SimRadio& radio, std::span<const uint8_t> frame)> answer;
  };

  enum class Fault {
    BadChecksum,   // the block-read reply's checksum is off by one
    WrongAddress,  // the block-read reply names the next block (checksum fitting)
    Split,         // the reply goes out in pieces with pauses between them
    Silence,       // no reply
    CutLine,       // from this frame on, no reply to anything (the frame is still recorded)
    Vanish,        // the device disappears: the pseudo-terminal is closed
    Nak,           // 0x15 instead of the reply
  };
  // Which frames a fault hits: the frame and its number among all frames seen (from 0).
  using FrameFilter = std::function<bool(std::span<const uint8_t> frame, std::size_t index)>;
  static FrameFilter AnyFrame();
  static FrameFilter Command(uint8_t first);          // frames starting with this byte
  static FrameFilter ReadOf(uint32_t address);        // 'R' for this block
  static FrameFilter WriteOf(uint32_t address);       // 'W' for this block
  static FrameFilter EndCommand();                    // "END"
  static FrameFilter FrameNumber(std::size_t index);  // the index-th frame since ClearFrames

  SimRadio();
  ~SimRadio();
  SimRadio(const SimRadio&) = delete;
  SimRadio& operator=(const SimRadio&) = delete;

  // The pseudo-terminal's device path ("/dev/pts/7"); empty when it could not be opened.
  const std::string& Path() const { return path_; }
  bool IsOpen() const { return !path_.empty(); }

  // ---- memory ----
  // The value of bytes nobody has written.
  void SetFill(uint8_t fill);
  void Poke(uint32_t address, std::span<const uint8_t> bytes);
  std::vector<uint8_t> Peek(uint32_t address, std::size_t count) const;
  void ClearMemory();
  // Copies every block whose marker is not 0 from an image (indexed by radio address) into
  // the memory.
  void LoadMarkedBlocks(std::span<const uint8_t> image, std::span<const uint8_t> blockMarks);
  // Writes every block the memory holds into an image (indexed by radio address).
  void CopyTo(std::span<uint8_t> image) const;
  // Addresses of the blocks the memory holds, ascending.
  std::vector<uint32_t> BlockAddresses() const;

  // ---- identity and password ----
  void SetIdentity(std::string_view model, uint8_t bandCode, std::string_view version);
  void SetIdentityBytes(const std::array<uint8_t, 16>& reply);
  // The password bytes 0x2FA0028..0x2FA002B: the text, then 0xFF.
  void SetPassword(std::string_view password);

  // ---- frames seen ----
  void SetRecording(bool on);
  std::vector<std::vector<uint8_t>> Frames() const;
  std::size_t FrameCount() const;
  // Forgets the frames seen (FrameNumber counts from 0 again) and the blocks written.
  void ClearFrames();
  // Blocks written by 'W' frames since the last ClearFrames, in arrival order.
  std::vector<uint32_t> WrittenBlocks() const;

  // ---- faults ----
  // The fault hits the next `times` frames that pass the filter (-1: every one).
  void Inject(Fault fault, FrameFilter when, int times = 1);
  void ClearFaults();
  // Split replies: this many pieces, with this pause between them.
  void SetSplit(int pieces, int pauseMs);
  // Whether the line has been cut or the device made to vanish.
  bool IsCut() const;

  // ---- protocol ----
  void AddHandler(Handler handler);
  // For handlers (the radio is locked while they run).
  void PokeLocked(uint32_t address, std::span<const uint8_t> bytes);
  std::vector<uint8_t> PeekLocked(uint32_t address, std::size_t count) const;

  // Frames answered (all handlers) since the start.
  std::size_t Answered() const { return answered_.load(); }

  // The block-read reply for an address from the memory: 'W', address, 0x10, data,
  // checksum, 0x06.
  std::vector<uint8_t> ReadReplyLocked(uint32_t address) const;

 private:
  struct Rule {
    Fault fault;
    FrameFilter when;
    int times;
  };

  void Run();
  void HandleFrame(std::span<const uint8_t> frame, const Handler& h);
  void SendReply(const std::vector<uint8_t>& reply, bool split);
  void CloseDevice();
  void InstallBuiltins();

  int master_ = -1;
  int slave_ = -1;  // kept open so the terminal stays up between the program's opens
  std::string path_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> cut_{false};
  std::atomic<std::size_t> answered_{0};

  mutable std::mutex mutex_;
  std::unordered_map<uint32_t, std::array<uint8_t, 16>> memory_;  // by block index
  uint8_t fill_ = 0;
  std::array<uint8_t, 16> identity_{};
  bool recording_ = true;
  std::vector<std::vector<uint8_t>> frames_;
  std::size_t frameIndex_ = 0;
  std::vector<uint32_t> written_;
  std::vector<Rule> rules_;
  int splitPieces_ = 2;
  int splitPauseMs_ = 20;
  std::vector<Handler> handlers_;
  std::size_t builtinCount_ = 0;
};

// Encodes the live codeplug whole (both object choices on) into the radio image and puts every
// block the encoders wrote into the simulated radio, which answers as this model and band.
void LoadRadioWithLiveData(SimRadio& sim);

}  // namespace TestSupport
