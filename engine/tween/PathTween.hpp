#pragma once
// Moves a transform (world position) along straight segments from where it stands when the tween
// starts through each point in turn, at constant speed over the whole length (the ease applies to the
// distance travelled). With a look-ahead > 0 the transform faces the point `lookAhead` (a fraction of
// the whole path) further on; on the last stretch it keeps the last segment's direction.
// Its time scale may change while it runs (TweenRef::SetTimeScale), e.g. to slow a walker down.
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/tween/Tween.hpp"

namespace engine {

class Transform;

class PathTween final : public Tween {
 public:
  PathTween(Transform& target, std::vector<Vec3> points, float duration);
  void SetLookAhead(float fraction) { lookAhead_ = fraction < 0 ? 0 : fraction; }
  // The point at `fraction` (0..1) of the path's length; valid once the tween has started.
  Vec3 PointAt(float fraction) const;

 protected:
  void Render(float cycleTime, bool restarted) override;

 private:
  Handle<Transform> target_;
  std::vector<Vec3> points_;       // after start: the start position, then the given points
  std::vector<float> cumulative_;  // distance from the start to each point
  float lookAhead_ = 0;
  bool captured_ = false;
};

}  // namespace engine
