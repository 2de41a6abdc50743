#include "settings/beep_play.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Mod_BeepPlay {

namespace {

constexpr double kAmplitude = 0.3 * 32767;   // loud enough to hear, far from clipping

std::size_t SampleCount(int ms, int rate) {
  return ms > 0 && rate > 0 ? static_cast<std::size_t>(static_cast<int64_t>(ms) * rate / 1000) : 0;
}

}  // namespace

void MakeTone(int hz, int ms, int rate, std::vector<int16_t>& out) {
  const std::size_t n = SampleCount(ms, rate);
  if (n == 0) return;
  const std::size_t first = out.size();
  out.resize(first + n);
  int16_t* s = out.data() + first;
  // A sine by its two-term recurrence: one multiply and add per sample, no sin() in the loop.
  const double w = 2 * std::numbers::pi * hz / rate;
  const double k = 2 * std::cos(w);
  double prev = -std::sin(w), cur = 0;
  const std::size_t fade = std::max<std::size_t>(1, std::min(SampleCount(kFadeMs, rate), n / 2));
  for (std::size_t i = 0; i < n; ++i) {
    double gain = 1;
    if (i < fade) gain = static_cast<double>(i) / fade;
    else if (n - 1 - i < fade) gain = static_cast<double>(n - 1 - i) / fade;
    s[i] = static_cast<int16_t>(std::lround(cur * kAmplitude * gain));
    const double next = k * cur - prev;
    prev = cur;
    cur = next;
  }
}

void MakeSilence(int ms, int rate, std::vector<int16_t>& out) { out.resize(out.size() + SampleCount(ms, rate), 0); }

void Player::SetSink(Sink* sink) {
  Stop();
  sink_ = sink;
}

bool Player::BeepPlay(std::span<const ToneTip> steps, int64_t now) {
  Stop();
  silent_ = !(sink_ && sink_->Open());
  count_ = std::min(steps.size(), kMaxSteps);
  std::copy_n(steps.begin(), count_, steps_.begin());
  next_ = 0;
  due_ = now;
  playing_ = true;
  Tick(now);
  return !silent_;
}

int64_t Player::Tick(int64_t now) {
  while (playing_ && now >= due_) {
    if (next_ == count_) {
      playing_ = false;
      draining_ = !silent_;
      break;
    }
    const ToneTip& step = steps_[next_++];
    if (step.Time <= 0) continue;
    if (!silent_) {
      if (step.Freq > 49) sink_->Tone(step.Freq, step.Time);
      else sink_->Silence(step.Time);
    }
    // The next step follows this one's planned end, so a late timer does not stretch the
    // sequence: the output has the samples queued back to back anyway.
    due_ += step.Time;
  }
  const bool queued = (playing_ || draining_) && !silent_ && sink_->Pump();
  if (!playing_) {
    draining_ = queued;
    return queued ? kPumpMs : -1;
  }
  const int64_t wait = std::max<int64_t>(due_ - now, 0);
  return queued ? std::min(wait, kPumpMs) : wait;
}

void Player::Stop() {
  if ((playing_ || draining_) && !silent_ && sink_) sink_->Stop();
  playing_ = false;
  draining_ = false;
  next_ = count_ = 0;
}

}  // namespace Mod_BeepPlay
