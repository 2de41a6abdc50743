#pragma once
// A sound output for the tests: it records what the tone preview asks of it, and can play
// the part of a machine without sound.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "settings/beep_play.h"

namespace opt_test {

struct SoundLog {
  std::vector<std::string> calls;   // "tone 1000 100", "silence 50", "stop", "open"
  bool hasOutput = true;
};

class RecordingSink final : public Mod_BeepPlay::Sink {
 public:
  explicit RecordingSink(std::shared_ptr<SoundLog> log) : log_(std::move(log)) {}
  bool Open() override {
    log_->calls.push_back("open");
    return log_->hasOutput;
  }
  void Tone(int hz, int ms) override { log_->calls.push_back("tone " + std::to_string(hz) + " " + std::to_string(ms)); }
  void Silence(int ms) override { log_->calls.push_back("silence " + std::to_string(ms)); }
  void Stop() override { log_->calls.push_back("stop"); }

 private:
  std::shared_ptr<SoundLog> log_;
};

}  // namespace opt_test
