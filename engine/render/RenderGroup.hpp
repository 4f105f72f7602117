#pragma once
// Bounds every mesh renderer below its object (in every pose the object takes) with one sphere, so
// a camera that cannot see the sphere skips them all with one test instead of testing each: a crowd
// of animated enemies, most of them behind the player, is then walked once per enemy, not per part.
//
// In templates: "RenderGroup": {"center": [0, 1, 0], "radius": 2} — the centre in the object's
// space, the radius in its units (scaled by its largest scale axis). A renderer that leaves the
// subtree (a new parent) is tested on its own again. A disabled group culls nothing.
#include <cstddef>

#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {

template <class T> class TypeBuilder;

class RenderGroup : public Behaviour {
 public:
  static void Describe(TypeBuilder<RenderGroup>& type);

  Vec3 Center() const { return center_; }
  float Radius() const { return radius_; }
  void SetBounds(const Vec3& center, float radius) {
    center_ = center;
    radius_ = radius;
  }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Renderer;
  Vec3 center_{0.0f};
  float radius_ = 1.0f;
  std::size_t groupSlot_ = kNoSlot;  // where the renderer keeps it while enabled
  bool hidden_ = false;              // out of the view of the camera being drawn
  static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
};

}  // namespace engine
