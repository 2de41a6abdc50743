#pragma once
// The preview of the radio's prompt tones: a sequence of steps, each a tone of a frequency or
// a pause, for a time, played one after the other through a sound output. Nothing here waits:
// BeepPlay starts a sequence and returns, and Tick runs the steps whose time has come. The
// owner calls Tick again after the time Tick asks for, on a monotonic clock in milliseconds
// (the dialog from a timer; the tests with a clock of their own), so the window stays usable
// and a pause can never be stretched or cut short by the time of day.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "model/records/settings.h"

namespace Mod_BeepPlay {

inline constexpr int kRate = 48000;        // samples per second of the output
inline constexpr int kFadeMs = 4;          // fade at each end of a tone, so steps do not click
inline constexpr int64_t kPumpMs = 10;     // how often a sound output with queued samples is fed

// Where the sound goes: "sound f Hz for t ms" and "be silent for t ms", each queued after
// the one before. Open says whether there is an output at all; without one the player runs
// its steps silently.
class Sink {
 public:
  virtual ~Sink() = default;
  // True when the output is (or now is) ready to play.
  virtual bool Open() = 0;
  virtual void Tone(int hz, int ms) = 0;
  virtual void Silence(int ms) = 0;
  // Drops what is queued and not yet heard.
  virtual void Stop() = 0;
  // Hands queued samples to the device as far as it takes them; true while some remain.
  virtual bool Pump() { return false; }
};

// A sink that is always ready and makes no sound.
class SilentSink final : public Sink {
 public:
  bool Open() override { return true; }
  void Tone(int, int) override {}
  void Silence(int) override {}
  void Stop() override {}
};

class Player {
 public:
  explicit Player(Sink* sink = nullptr) : sink_(sink) {}
  ~Player() { Stop(); }
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // Stops what plays and uses another output (nullptr: none).
  void SetSink(Sink* sink);
  // Plays the steps from time `now` on, in order: a frequency above 49 Hz sounds for the
  // step's time, anything lower is a pause of that time; a step of no time does nothing. A
  // preview that still plays is stopped first. False when there is no sound output: the steps
  // then run silently, with the same timing.
  bool BeepPlay(std::span<const ToneTip> steps, int64_t now);
  // Runs the steps whose time has come. Returns the milliseconds after which it wants to run
  // again, or -1 when the sequence is over and the output has taken all of it.
  int64_t Tick(int64_t now);
  // Ends the sequence at once and drops what the output has not played.
  void Stop();
  bool Playing() const { return playing_; }

 private:
  static constexpr std::size_t kMaxSteps = 15;
  Sink* sink_ = nullptr;
  bool silent_ = false;
  bool playing_ = false;
  bool draining_ = false;
  std::array<ToneTip, kMaxSteps> steps_{};
  std::size_t count_ = 0, next_ = 0;
  int64_t due_ = 0;   // when the next step starts
};

// Appends `ms` milliseconds of a sine of `hz` at `rate` samples a second as 16-bit mono
// samples, faded in and out over kFadeMs (a shorter tone over half its length).
void MakeTone(int hz, int ms, int rate, std::vector<int16_t>& out);
// Appends `ms` milliseconds of silence.
void MakeSilence(int ms, int rate, std::vector<int16_t>& out);

}  // namespace Mod_BeepPlay
