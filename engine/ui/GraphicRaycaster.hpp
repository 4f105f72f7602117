#pragma once
// Lists the graphics of a canvas under a screen point, front to back (the reverse of draw order:
// later siblings and children draw over earlier ones). Skipped: inactive objects, disabled
// graphics, graphics with RaycastTarget off, and everything under a canvas group that does not block
// raycasts. Transparency does not stop a hit: an invisible image is a valid hit area ("tap
// anywhere"); turn RaycastTarget off to let touches through.
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {

class Graphic;
class Transform;

struct UiRaycastHit {
  Handle<Graphic> graphic;
  int depth = 0;  // draw order index; larger is in front
};

class GraphicRaycaster final : public Behaviour {
 public:
  std::vector<UiRaycastHit> Raycast(Vec2 screenPoint) const;

 private:
  void Visit(const Transform& t, Vec2 p, bool raycastsAllowed, int& depth, std::vector<UiRaycastHit>& out) const;
};

}  // namespace engine
