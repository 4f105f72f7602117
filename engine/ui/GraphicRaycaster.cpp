/*
 * Finds the graphics under a screen point by flattening the active tree into arrays and running
 * one loop over them. Raycast refreshes the arrays through Nodes, passes group blocking down from
 * parent to child, and places a rectangle only when a graphic is still a candidate. Gather stores
 * parents before their children, and the blocking pass depends on that order. Const methods write
 * these caches, so casts on one raycaster must not overlap.
 */
#include "engine/ui/GraphicRaycaster.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

void GraphicRaycaster::Gather(const Transform& t, int parent) const {
  const GameObject& g = t.GetGameObject();
  if (!g.ActiveInHierarchy()) return;
  Node n;
  n.parent = parent;
  // The start of each range is noted before the object's own entries are added and its children
  // are visited only after the counts are taken, so the ranges stay contiguous.
  n.groups = static_cast<std::uint32_t>(groups_.size());
  n.graphics = static_cast<std::uint32_t>(graphics_.size());
  for (const auto& b : g.Behaviours()) {
    if (const CanvasGroup* cg = GameObject::As<CanvasGroup>(b.get())) groups_.push_back(cg);
    if (Graphic* gr = GameObject::As<Graphic>(b.get())) graphics_.push_back(gr);
  }
  n.groupCount = static_cast<std::uint32_t>(groups_.size()) - n.groups;
  n.graphicCount = static_cast<std::uint32_t>(graphics_.size()) - n.graphics;
  n.rect = g.GetComponent<RectTransform>();
  const int self = static_cast<int>(nodes_.size());
  nodes_.push_back(n);
  for (const Transform* c : t.Children()) Gather(*c, self);
}

const std::vector<GraphicRaycaster::Node>& GraphicRaycaster::Nodes() const {
  const std::uint64_t revision = GetScene().Revision();
  if (revision != revision_) {
    nodes_.clear();
    groups_.clear();
    graphics_.clear();
    Gather(GetTransform(), -1);
    revision_ = revision;
  }
  return nodes_;
}

const GraphicRaycaster::Placement& GraphicRaycaster::Place(std::size_t i) const {
  // Raycast sizes the vector before its loop, so this reference stays valid through the recursion
  // to the parent.
  Placement& pl = placements_[i];
  if (pl.cast == casts_) return pl;
  const Node& n = nodes_[i];
  const RectTransform& r = *n.rect;
  if (n.parent >= 0 && nodes_[static_cast<std::size_t>(n.parent)].rect) {
    // The very arithmetic of Rect() and LocalToCanvas(), with the parent's results reused.
    const Placement& up = Place(static_cast<std::size_t>(n.parent));
    pl.rect = r.RectIn(up.rect.Size());
    pl.toCanvas = r.LocalToCanvasIn(up.toCanvas, up.rect);
    pl.scale = up.scale;
  } else {
    // The top of a chain here (or the raycaster's own object, whose chain may go on above it).
    pl.rect = r.Rect();
    pl.toCanvas = r.LocalToCanvas();
    const Canvas* c = r.RootCanvas();
    pl.scale = c ? c->ScaleFactor() : 1.0f;
  }
  pl.cast = casts_;
  return pl;
}

bool GraphicRaycaster::Contains(std::size_t i, Vec2 screen) const {
  const Placement& pl = Place(i);
  Mat3 s(1.0f);
  s[0][0] = s[1][1] = pl.scale;
  const Mat3 m = s * pl.toCanvas;
  const float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
  // A zero scale on the way up leaves no inverse, so such a rectangle is never hit.
  if (std::fabs(det) < 1e-12f) return false;
  return pl.rect.Contains(Vec2(glm::inverse(m) * Vec3(screen, 1)));
}

std::vector<UiRaycastHit> GraphicRaycaster::Raycast(Vec2 p) const {
  std::vector<UiRaycastHit> hits;
  if (!IsActiveAndEnabled()) return hits;
  const std::vector<Node>& nodes = Nodes();
  allowed_.resize(nodes.size());
  placements_.resize(nodes.size());
  if (++casts_ == 0) {  // wrapped: no placement may look current
    for (Placement& pl : placements_) pl.cast = 0;
    casts_ = 1;
  }
  int depth = 0;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const Node& n = nodes[i];
    bool allowed = n.parent < 0 || allowed_[static_cast<std::size_t>(n.parent)];
    for (std::uint32_t k = 0; k < n.groupCount; ++k) {
      const CanvasGroup* group = groups_[n.groups + k];
      // Nothing sets this back to true, so a group nested inside a blocked one cannot bring its
      // graphics back.
      if (group->IsActiveAndEnabled() && !group->BlocksRaycasts()) allowed = false;
    }
    allowed_[i] = allowed;
    for (std::uint32_t k = 0; k < n.graphicCount; ++k) {
      Graphic* gr = graphics_[n.graphics + k];
      // Skipped graphics are counted too: if the second of three is not a raycast target, the
      // other two can still report depths 1 and 3.
      ++depth;
      if (!allowed || !gr->IsActiveAndEnabled() || !gr->RaycastTarget()) continue;
      if (n.rect && Contains(i, p)) hits.push_back(UiRaycastHit{Handle<Graphic>(gr), depth});
    }
  }
  std::reverse(hits.begin(), hits.end());
  return hits;
}

}  // namespace engine
