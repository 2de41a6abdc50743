#pragma once
// The desktop's sound output for the prompt tone preview: 16-bit mono samples at
// Mod_BeepPlay::kRate written to the system's default PCM device (ALSA, which a desktop
// routes to its sound server). Writing never waits: what the device does not take yet stays
// queued until the next Pump. On a machine without a sound device (or a build without ALSA)
// Open says no and nothing else happens.
#include <cstdint>
#include <vector>

#include "settings/beep_play.h"

class SoundOut final : public Mod_BeepPlay::Sink {
 public:
  SoundOut() = default;
  ~SoundOut() override;
  SoundOut(const SoundOut&) = delete;
  SoundOut& operator=(const SoundOut&) = delete;

  // Whether this build can reach a sound device at all (it was built with ALSA).
  static bool Built();

  bool Open() override;
  void Tone(int hz, int ms) override;
  void Silence(int ms) override;
  void Stop() override;
  bool Pump() override;

 private:
  void Close();
  void* pcm_ = nullptr;             // the device, while open
  std::vector<int16_t> queue_;      // samples not yet taken by the device
  std::size_t head_ = 0;            // the first of them
};
