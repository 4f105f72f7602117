#pragma once
// A float over time: keys with in/out tangents, cubic Hermite between keys. Used for authored data
// (a bomb's arc, a flyer's rise) and for the channels of animation clips.
// An infinite tangent (out of a key or into the next) makes that segment a step: it holds the
// earlier key's value until the later key.
#include <limits>
#include <vector>

namespace engine {

enum class WrapMode { Clamp, Loop, PingPong };

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope (value per second) arriving at this key
  float outTangent = 0;  // slope leaving this key
};

class AnimationCurve {
 public:
  static constexpr float kStep = std::numeric_limits<float>::infinity();

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat tangents at both ends: starts and ends at rest.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);

  // Keeps the keys sorted by time; a key at an existing time replaces it. Returns its index.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
  const std::vector<Keyframe>& Keys() const { return keys_; }
  int Length() const { return static_cast<int>(keys_.size()); }

  // Catmull-Rom style tangents from the neighbouring keys. Ends are flat, or, with `loop`, share
  // the slope across the seam so a cycle whose first and last keys match has no kink.
  void SmoothTangents(bool loop = false);
  // Tangents that make every segment a straight line.
  void LinearTangents();

  WrapMode PreWrap() const { return preWrap_; }
  WrapMode PostWrap() const { return postWrap_; }
  void SetPreWrap(WrapMode m) { preWrap_ = m; }
  void SetPostWrap(WrapMode m) { postWrap_ = m; }
  void SetWrap(WrapMode m) { preWrap_ = postWrap_ = m; }

  // 0 for an empty curve; the key's value for a single key.
  float Evaluate(float time) const;
  float StartTime() const { return keys_.empty() ? 0 : keys_.front().time; }
  float EndTime() const { return keys_.empty() ? 0 : keys_.back().time; }

 private:
  float EvaluateInside(float time) const;  // time within [first, last]
  void Sort();

  std::vector<Keyframe> keys_;
  WrapMode preWrap_ = WrapMode::Clamp;
  WrapMode postWrap_ = WrapMode::Clamp;
};

}  // namespace engine
