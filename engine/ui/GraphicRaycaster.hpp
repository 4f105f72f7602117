#pragma once
// Lists the graphics of a canvas under a screen point, front to back (the reverse of draw order:
// later siblings and children draw over earlier ones). Skipped: inactive objects, disabled
// graphics, graphics with RaycastTarget off, and everything under a canvas group that does not block
// raycasts. Transparency does not stop a hit: an invisible image is a valid hit area ("tap
// anywhere"); turn RaycastTarget off to let touches through.
#include <cstdint>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {

class CanvasGroup;
class GameObject;
class Graphic;
class RectTransform;
class Transform;

struct UiRaycastHit {
  Handle<Graphic> graphic;
  int depth = 0;  // draw order index; larger is in front
};

class GraphicRaycaster final : public Behaviour {
 public:
  std::vector<UiRaycastHit> Raycast(Vec2 screenPoint) const;

 private:
  // The active part of the tree below the raycaster in visit order, with each object's groups,
  // graphics and rectangle. The pointer is cast every frame; walking the tree and asking every
  // object for its components each time was most of a headless frame's UI cost. It is gathered
  // again whenever the scene's tree changed (Scene::Revision: objects, behaviours, parents, order,
  // activity); what changes without a new revision (enabled flags, raycast targets, group flags,
  // rectangles) is read afresh on every cast.
  struct Node {
    int parent = -1;  // index of the parent's node; -1 for the raycaster's own object
    std::uint32_t groups = 0, groupCount = 0, graphics = 0, graphicCount = 0;  // ranges below
    const RectTransform* rect = nullptr;
  };
  void Gather(const Transform& t, int parent) const;
  const std::vector<Node>& Nodes() const;

  mutable std::vector<Node> nodes_;
  mutable std::vector<const CanvasGroup*> groups_;
  mutable std::vector<Graphic*> graphics_;
  mutable std::vector<unsigned char> allowed_;  // per node, for the cast in progress
  mutable std::uint64_t revision_ = 0;           // the scene revision nodes_ was gathered at
};

}  // namespace engine
