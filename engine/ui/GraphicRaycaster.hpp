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
#include "engine/ui/RectTransform.hpp"

namespace engine {

class CanvasGroup;
class GameObject;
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
  // Where a node's rectangle is for the cast in progress, placed from its parent's (as
  // RectTransform::RectIn and LocalToCanvasIn do): asking each graphic's RectTransform walks its
  // whole parent chain, again for every level (a square of the depth), for every graphic.
  struct Placement {
    Mat3 toCanvas{1.0f};
    UiRect rect;
    float scale = 1;       // the root canvas's scale factor
    std::uint32_t cast = 0;  // the cast it was placed for (casts_)
  };
  void Gather(const Transform& t, int parent) const;
  const std::vector<Node>& Nodes() const;
  const Placement& Place(std::size_t node) const;
  bool Contains(std::size_t node, Vec2 screen) const;  // as RectTransform::ContainsScreenPoint

  mutable std::vector<Node> nodes_;
  mutable std::vector<const CanvasGroup*> groups_;
  mutable std::vector<Graphic*> graphics_;
  mutable std::vector<unsigned char> allowed_;  // per node, for the cast in progress
  mutable std::vector<Placement> placements_;   // per node, for the cast in progress
  mutable std::uint32_t casts_ = 0;             // a placement of an earlier cast is stale
  mutable std::uint64_t revision_ = 0;           // the scene revision nodes_ was gathered at
};

}  // namespace engine
