#include "settings/sound_out.h"

#ifdef HV_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include <cerrno>

namespace {

#ifdef HV_HAVE_ALSA
snd_pcm_t* Pcm(void* p) { return static_cast<snd_pcm_t*>(p); }
// ALSA writes its complaints (no card, no server) to standard error; the preview says what
// matters itself.
void Quiet(const char*, int, const char*, int, const char*, ...) {}
constexpr unsigned kLatencyUs = 80000;   // the device's buffer: long enough for a 10 ms feed
#endif

}  // namespace

SoundOut::~SoundOut() { Close(); }

bool SoundOut::Built() {
#ifdef HV_HAVE_ALSA
  return true;
#else
  return false;
#endif
}

bool SoundOut::Open() {
#ifdef HV_HAVE_ALSA
  if (pcm_) return true;
  snd_lib_error_set_handler(&Quiet);
  snd_pcm_t* pcm = nullptr;
  if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return false;
  if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, Mod_BeepPlay::kRate, 1,
                         kLatencyUs) < 0) {
    snd_pcm_close(pcm);
    return false;
  }
  pcm_ = pcm;
  return true;
#else
  return false;
#endif
}

void SoundOut::Close() {
#ifdef HV_HAVE_ALSA
  if (pcm_) snd_pcm_close(Pcm(pcm_));
#endif
  pcm_ = nullptr;
  queue_.clear();
  head_ = 0;
}

void SoundOut::Tone(int hz, int ms) {
  if (!pcm_) return;
  Mod_BeepPlay::MakeTone(hz, ms, Mod_BeepPlay::kRate, queue_);
  Pump();
}

void SoundOut::Silence(int ms) {
  if (!pcm_) return;
  Mod_BeepPlay::MakeSilence(ms, Mod_BeepPlay::kRate, queue_);
  Pump();
}

void SoundOut::Stop() {
  queue_.clear();
  head_ = 0;
#ifdef HV_HAVE_ALSA
  if (pcm_) {
    snd_pcm_drop(Pcm(pcm_));
    snd_pcm_prepare(Pcm(pcm_));
  }
#endif
}

bool SoundOut::Pump() {
#ifdef HV_HAVE_ALSA
  while (pcm_ && head_ < queue_.size()) {
    const snd_pcm_sframes_t n =
        snd_pcm_writei(Pcm(pcm_), queue_.data() + head_, static_cast<snd_pcm_uframes_t>(queue_.size() - head_));
    if (n == -EAGAIN) break;   // the device's buffer is full: the rest waits for the next feed
    if (n < 0) {
      // An underrun between two previews, or a suspended device: start the stream again;
      // a device that is gone is closed, and the preview goes on silently.
      if (snd_pcm_recover(Pcm(pcm_), static_cast<int>(n), 1) < 0) {
        Close();
        return false;
      }
      continue;
    }
    head_ += static_cast<std::size_t>(n);
  }
#endif
  if (head_ >= queue_.size()) {
    queue_.clear();
    head_ = 0;
    return false;
  }
  return true;
}
