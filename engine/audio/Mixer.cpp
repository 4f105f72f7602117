/*
 * Sums playing voices into interleaved stereo floats, one block at a time. Start appends a voice,
 * while Set and Stop only change the targets or the fade of one already in voices_. Render does
 * the rest: it advances each voice, drops the finished ones, then applies ducking, master volume
 * and the limiter to the sum. Voice gains, fades, duck_, master_ and limiter_ carry over from one
 * block to the next, so each block continues where the previous one ended.
 */
#include "engine/audio/Mixer.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kLimit = 0.97f;           // the limiter keeps peaks at or below this
constexpr float kMasterGlide = 0.02f;     // seconds for a master volume change
constexpr float kDuckAttack = 0.03f;      // seconds to dip the music
constexpr float kDuckRelease = 0.6f;      // seconds to bring it back
constexpr float kLimiterRelease = 0.15f;  // seconds

// Per-frame coefficient of a one-pole glide reaching ~63 % of the way in `seconds`.
float Glide(float seconds, int rate) { return 1.0f - std::exp(-1.0f / (seconds * static_cast<float>(rate))); }

}  // namespace

Mixer::Mixer(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : 44100) {}

void Mixer::PanGains(float pan, float& l, float& r) {
  // Equal power, scaled so the centre plays at full level on both sides (as a mono sound did).
  const float theta = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
  // At pan 0.5 the angle is 67.5 degrees: left becomes 0.54, and right would be 1.31 but is capped
  // at 1. Panning therefore only lowers the far side.
  l = std::min(1.0f, std::cos(theta) * 1.41421356f);
  r = std::min(1.0f, std::sin(theta) * 1.41421356f);
  if (l < 1e-6f) l = 0;  // a hard pan is silent on the other side, not at -150 dB
  if (r < 1e-6f) r = 0;
}

Mixer::Voice* Mixer::Find(std::uint64_t id) {
  for (Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

void Mixer::Start(std::uint64_t id, std::shared_ptr<const AudioClip> clip, const MixVoiceParams& p) {
  if (!clip || clip->SampleCount() == 0) return;
  Voice v;
  v.id = id;
  // A 22050 Hz clip at pitch 2 in a 44100 Hz mixer gives 0.5 * 2 = 1 clip sample per output frame.
  v.step = static_cast<double>(clip->SampleRate()) / sampleRate_ * std::clamp(p.pitch, 0.05f, 8.0f);
  const auto size = static_cast<double>(clip->SampleCount());
  v.pos = std::clamp(p.startSeconds * clip->SampleRate(), 0.0, size);
  if (p.loop && v.pos >= size) v.pos = 0;  // a loop started at its very end starts over
  v.clip = std::move(clip);
  v.loop = p.loop;
  v.bus = p.bus;
  v.duck = std::clamp(p.duck, 0.0f, 1.0f);
  v.gain = std::max(0.0f, p.gain);
  v.pan = p.pan;
  // The current gains begin at their targets, so a new voice is shaped by its fade alone and does
  // not also ramp up from zero.
  PanGains(v.pan, v.curL, v.curR);
  v.curL *= v.gain;
  v.curR *= v.gain;
  const float fadeFrames = p.fadeIn * static_cast<float>(sampleRate_);
  v.fade = fadeFrames >= 1 ? 0.0f : 1.0f;
  v.fadeStep = fadeFrames >= 1 ? 1.0f / fadeFrames : 0.0f;
  voices_.push_back(std::move(v));
  ++stats_.started;
}

void Mixer::Stop(std::uint64_t id, float fadeSeconds) {
  Voice* v = Find(id);
  if (!v || v->stopping) return;
  const float frames = std::max(1.0f, fadeSeconds * static_cast<float>(sampleRate_));
  v->stopping = true;
  // The fade runs from the level reached so far, so a voice stopped during its fade-in does not
  // jump. From full level, 0.01 s at 44100 Hz is 441 steps of about -0.0023. The voice stays in
  // voices_, and IsSounding stays true, until Render drops it.
  v->fadeStep = -std::max(v->fade, 1e-6f) / frames;
  ++stats_.stopped;
  if (frames <= 1.0f) ++stats_.stoppedAbruptly;
}

void Mixer::Set(std::uint64_t id, float gain, float pan) {
  if (Voice* v = Find(id)) {
    v->gain = std::max(0.0f, gain);
    v->pan = pan;
  }
}

void Mixer::SetMaster(float gain) { masterTarget_ = std::clamp(gain, 0.0f, 1.0f); }

void Mixer::SetBusGain(AudioBus bus, float gain) { busGain_[static_cast<int>(bus)] = std::max(0.0f, gain); }

bool Mixer::IsSounding(std::uint64_t id) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
}

void Mixer::Render(float* out, int frames, float* effects) {
  if (frames <= 0) return;
  const auto n = static_cast<std::size_t>(frames);
  std::fill(out, out + 2 * n, 0.0f);
  bus_.assign(2 * n, 0.0f);
  float duckTarget = 1;
  const float inv = 1.0f / static_cast<float>(frames);

  // vi advances only when a voice is kept, because erase moves the next voice into the same index.
  for (std::size_t vi = 0; vi < voices_.size();) {
    Voice& v = voices_[vi];
    float tl = 0, tr = 0;
    PanGains(v.pan, tl, tr);
    tl *= v.gain;
    tr *= v.gain;
    const float dl = (tl - v.curL) * inv, dr = (tr - v.curR) * inv;
    float* dst = v.bus == AudioBus::Music ? bus_.data() : out;
    const auto& s = v.clip->Pcm();
    const auto size = static_cast<double>(s.size());
    bool done = false;
    float l = v.curL, r = v.curR;
    for (std::size_t f = 0; f < n; ++f) {
      if (!v.loop && v.pos >= size) {
        done = true;
        ++stats_.endedNaturally;
        break;
      }
      const auto i = static_cast<std::size_t>(v.pos);
      const float frac = static_cast<float>(v.pos - static_cast<double>(i));
      // The last sample blends into the first in a loop, and into itself in a one-shot, so j stays
      // inside the clip.
      const std::size_t j = i + 1 < s.size() ? i + 1 : (v.loop ? 0 : i);
      const float a = static_cast<float>(s[i]), b = static_cast<float>(s[j]);
      const float x = (a + (b - a) * frac) * AudioClip::kFromPcm * v.fade;
      l += dl;
      r += dr;
      dst[2 * f] += x * l;
      dst[2 * f + 1] += x * r;
      v.fade = std::min(1.0f, v.fade + v.fadeStep);
      if (v.stopping && v.fade <= 0) {
        done = true;
        break;
      }
      v.pos += v.step;
      // fmod and not one subtraction, since a step can be longer than a short clip: with 3
      // samples, position 10 becomes 1.
      if (v.loop && v.pos >= size) v.pos = std::fmod(v.pos, size);
    }
    v.curL = tl;
    v.curR = tr;
    // The deepest duck wins; ducks do not multiply. Values of 0.6 and 0.3 at full fade give a
    // target of 0.4. Scaling by the fade lets the music return while the voice fades out.
    if (!done && v.bus == AudioBus::Effects) duckTarget = std::min(duckTarget, 1.0f - v.duck * v.fade);
    if (done) {
      voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(vi));
    } else {
      ++vi;
    }
  }

  // At this point out holds only the effects voices, and the effects bus gain is not yet applied
  // to the copy.
  if (effects) std::copy(out, out + 2 * n, effects);
  const float attack = Glide(kDuckAttack, sampleRate_), release = Glide(kDuckRelease, sampleRate_);
  const float masterStep = 1.0f / (kMasterGlide * static_cast<float>(sampleRate_));
  const float limiterRelease = Glide(kLimiterRelease, sampleRate_);
  const float effectsGain = busGain_[0], music = busGain_[1];
  for (std::size_t f = 0; f < n; ++f) {
    duck_ += (duckTarget - duck_) * (duckTarget < duck_ ? attack : release);
    if (master_ < masterTarget_) master_ = std::min(masterTarget_, master_ + masterStep);
    if (master_ > masterTarget_) master_ = std::max(masterTarget_, master_ - masterStep);
    float l = (out[2 * f] * effectsGain + bus_[2 * f] * music * duck_) * master_;
    float r = (out[2 * f + 1] * effectsGain + bus_[2 * f + 1] * music * duck_) * master_;
    const float peak = std::max(std::fabs(l), std::fabs(r));
    stats_.peakBeforeLimiter = std::max(stats_.peakBeforeLimiter, peak);
    // The limiter drops at once, within the same frame: a peak of 1.94 sets the gain to 0.5. It
    // then recovers slowly towards 1.
    if (peak * limiter_ > kLimit) {
      limiter_ = kLimit / peak;
      ++stats_.limitedFrames;
    } else {
      limiter_ += (1.0f - limiter_) * limiterRelease;
      // The recovery step may itself lift this frame over the limit, so it is checked again.
      if (peak * limiter_ > kLimit) limiter_ = kLimit / peak;
    }
    out[2 * f] = l * limiter_;
    out[2 * f + 1] = r * limiter_;
  }
  stats_.framesRendered += n;
}

}  // namespace engine
