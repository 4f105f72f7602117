/*
 * Stores keyframed bone tracks and timed events, and turns a clip time into local positions and
 * rotations. A caller first maps elapsed time through WrapTime, then samples one track through the
 * static functions or all of them through SampleAll. SampleAll keeps a small ring of recent
 * results shared by every user of the clip, and AddTrack empties it.
 */
#include "engine/anim/AnimationClip.hpp"

#include <algorithm>
#include <cstring>

namespace engine {

// Returns the existing track when the bone already has one. Finish editing through the reference
// before sampling, because only AddTrack clears the kept samples, and before the next AddTrack,
// which may move the tracks.
BoneTrack& AnimationClip::AddTrack(std::string bone) {
  Forget();
  for (auto& t : tracks_)
    if (t.bone == bone) return t;
  tracks_.push_back(BoneTrack{});
  tracks_.back().bone = std::move(bone);
  return tracks_.back();
}

const BoneTrack* AnimationClip::FindTrack(std::string_view bone) const {
  for (const auto& t : tracks_)
    if (t.bone == bone) return &t;
  return nullptr;
}

void AnimationClip::AddEvent(float time, std::string function) {
  AnimationEvent e{time > 0 ? time : 0.0f, std::move(function)};
  // upper_bound places an event after others at the same time, so ties keep the order they were
  // added in.
  auto it = std::upper_bound(events_.begin(), events_.end(), e.time,
                             [](float t, const AnimationEvent& ev) { return t < ev.time; });
  events_.insert(it, std::move(e));
}

float AnimationClip::WrapTime(float time) const {
  if (length_ <= 0) return 0;
  if (loop_) return Repeat(time, length_);
  return Clamp(time, 0.0f, length_);
}

Vec3 AnimationClip::SamplePosition(const BoneTrack& track, float clipTime) {
  return {track.position[0].Evaluate(clipTime), track.position[1].Evaluate(clipTime),
          track.position[2].Evaluate(clipTime)};
}

Quat AnimationClip::SampleRotation(const BoneTrack& track, float clipTime) {
  switch (track.rotation) {
    case BoneTrack::RotationKind::Euler:
      return Euler(track.euler[0].Evaluate(clipTime), track.euler[1].Evaluate(clipTime),
                   track.euler[2].Evaluate(clipTime));
    case BoneTrack::RotationKind::Quaternion: {
      const auto& q = track.quats;
      if (q.empty()) return kIdentity;
      if (clipTime <= q.front().time) return q.front().value;
      if (clipTime >= q.back().time) return q.back().value;
      auto hi = std::upper_bound(q.begin(), q.end(), clipTime, [](float t, const QuatKey& k) { return t < k.time; });
      const QuatKey& a = *(hi - 1);
      const QuatKey& b = *hi;
      // Here a.time <= clipTime < b.time, so the divisor is positive. Keys at 1 and 3 sampled at
      // 1.5 give 0.25.
      return Slerp(a.value, b.value, (clipTime - a.time) / (b.time - a.time));
    }
    case BoneTrack::RotationKind::None: break;
  }
  return kIdentity;
}

void AnimationClip::Forget() const {
  for (Kept& k : kept_) k.valid = false;
}

const AnimationClip::Sample& AnimationClip::SampleAll(float clipTime) const {
  std::uint32_t bits;  // std::bit_cast is missing from the browser build's library
  std::memcpy(&bits, &clipTime, sizeof bits);
  for (const Kept& k : kept_)
    if (k.valid && k.timeBits == bits) return k.sample;
  // A miss overwrites the slots in turn, so a returned reference holds its sample only until four
  // later misses.
  Kept& k = kept_[nextKept_];
  nextKept_ = (nextKept_ + 1) % kKept;
  k.valid = true;
  k.timeBits = bits;
  k.sample.pos.resize(tracks_.size());
  k.sample.rot.resize(tracks_.size());
  for (std::size_t i = 0; i < tracks_.size(); ++i) {
    const BoneTrack& track = tracks_[i];
    if (track.hasPosition) k.sample.pos[i] = SamplePosition(track, clipTime);
    if (track.rotation != BoneTrack::RotationKind::None) k.sample.rot[i] = SampleRotation(track, clipTime);
  }
  return k.sample;
}

}  // namespace engine
