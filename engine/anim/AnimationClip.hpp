#pragma once
// A clip: keyframed local positions and rotations of named bones over `length` seconds, plus events
// at clip times that name a function to call on the animated object. Rotations are keyed either as
// Euler angles in degrees (the game's Z, then X, then Y order; each angle is its own curve) or as
// quaternions (spherical interpolation between keys).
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

 private:
  std::string name_;
  float length_ = 0;
  bool loop_ = false;
  std::vector<BoneTrack> tracks_;
  std::vector<AnimationEvent> events_;
};

}  // namespace engine
