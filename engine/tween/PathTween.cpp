/*
 * Moves a transform along a polyline by distance travelled. The first Render puts the current
 * position in front of the points and sums the segment lengths; Render then turns the eased
 * fraction into a position through PointAt and, with a look-ahead, into a facing direction.
 */
#include "engine/tween/PathTween.hpp"

#include <algorithm>

#include "engine/scene/Transform.hpp"

namespace engine {

PathTween::PathTween(Transform& target, std::vector<Vec3> points, float duration)
    : Tween(duration), target_(target), points_(std::move(points)) {}

Vec3 PathTween::PointAt(float fraction) const {
  if (points_.empty()) return Vec3(0.0f);
  const float total = cumulative_.empty() ? 0.0f : cumulative_.back();
  // Holds before the first Render and when all points coincide.
  if (total <= 0.0f) return points_.back();
  const float d = Clamp01(fraction) * total;
  // First point whose distance reaches d; segments are few, so a binary search is plenty.
  auto it = std::lower_bound(cumulative_.begin(), cumulative_.end(), d);
  // With distances 0, 3, 7 and fraction 0.5, d is 3.5, i is 2 and t is 0.125.
  std::size_t i = static_cast<std::size_t>(it - cumulative_.begin());
  if (i == 0) return points_.front();
  if (i >= points_.size()) return points_.back();
  const float seg = cumulative_[i] - cumulative_[i - 1];
  const float t = seg > 0 ? (d - cumulative_[i - 1]) / seg : 1.0f;
  return points_[i - 1] + (points_[i] - points_[i - 1]) * t;
}

void PathTween::Render(float cycleTime, bool) {
  Transform* t = target_.Get();
  if (!t) return;
  // Must happen once only: a repeat would insert a second start point.
  if (!captured_) {
    captured_ = true;
    points_.insert(points_.begin(), t->Position());
    cumulative_.assign(points_.size(), 0.0f);
    for (std::size_t i = 1; i < points_.size(); ++i)
      cumulative_[i] = cumulative_[i - 1] + Distance(points_[i - 1], points_[i]);
  }
  const float f = EasedFraction(cycleTime);
  const Vec3 here = PointAt(f);
  t->SetPosition(here);
  if (lookAhead_ <= 0 || points_.size() < 2) return;
  // Beyond the end there is nothing further to face, so a zero vector selects the fallback below.
  Vec3 dir = f + lookAhead_ <= 1.0f ? PointAt(f + lookAhead_) - here : Vec3(0.0f);
  if (glm::dot(dir, dir) < 1e-10f) {
    // The end of the path: keep the direction of the last segment with any length.
    for (std::size_t i = points_.size() - 1; i > 0 && glm::dot(dir, dir) < 1e-10f; --i) dir = points_[i] - points_[i - 1];
  }
  if (glm::dot(dir, dir) >= 1e-10f) t->SetRotation(LookRotation(dir));
}

}  // namespace engine
