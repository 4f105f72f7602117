#pragma once
// A clip: keyframed local positions and rotations of named bones over `length` seconds, plus events
// at clip times that name a function to call on the animated object. Rotations are keyed either as
// Euler angles in degrees (the game's Z, then X, then Y order; each angle is its own curve) or as
// quaternions (spherical interpolation between keys).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.hpp"
#include "engine/core/Math.hpp"

namespace engine {

struct AnimationEvent {
  float time = 0;  // seconds into the clip
  std::string function;
};

struct QuatKey {
  float time = 0;
  Quat value{1, 0, 0, 0};
};

struct BoneTrack {
  enum class RotationKind { None, Euler, Quaternion };

  std::string bone;
  bool hasPosition = false;
  AnimationCurve position[3];
  RotationKind rotation = RotationKind::None;
  AnimationCurve euler[3];      // degrees, with RotationKind::Euler
  std::vector<QuatKey> quats;   // sorted by time, with RotationKind::Quaternion
};

class AnimationClip {
 public:
  AnimationClip() = default;
  AnimationClip(std::string name, float length, bool loop) : name_(std::move(name)), length_(length), loop_(loop) {}

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  float Length() const { return length_; }
  void SetLength(float seconds) { length_ = seconds > 0 ? seconds : 0; }
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }

  BoneTrack& AddTrack(std::string bone);
  const std::vector<BoneTrack>& Tracks() const { return tracks_; }
  const BoneTrack* FindTrack(std::string_view bone) const;

  // An event past the end of a clip never fires (the loader refuses one).
  void AddEvent(float time, std::string function);
  const std::vector<AnimationEvent>& Events() const { return events_; }  // sorted by time

  // Clip time for a time since the clip began: wrapped when looping, else held at the ends.
  float WrapTime(float time) const;
  // `clipTime` is not wrapped again.
  static Vec3 SamplePosition(const BoneTrack& track, float clipTime);
  static Quat SampleRotation(const BoneTrack& track, float clipTime);

  // Every track at `clipTime` (not wrapped again), by track index: the position where the track has
  // one, the rotation where it has one. The last few times asked for are kept: animators playing one
  // clip (a stage's enemies, started together) often sample it at the very same time in a frame.
  struct Sample {
    std::vector<Vec3> pos;
    std::vector<Quat> rot;
  };
  const Sample& SampleAll(float clipTime) const;

 private:
  struct Kept {
    bool valid = false;
    std::uint32_t timeBits = 0;  // the time's bits: the same bits give the same sample
    Sample sample;
  };
  static constexpr std::size_t kKept = 4;
  void Forget() const;  // the tracks changed

  mutable std::array<Kept, kKept> kept_;
  mutable std::size_t nextKept_ = 0;
  std::string name_;
  float length_ = 0;
  bool loop_ = false;
  std::vector<BoneTrack> tracks_;
  std::vector<AnimationEvent> events_;
};

}  // namespace engine
