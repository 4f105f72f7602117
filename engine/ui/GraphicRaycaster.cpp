#include "engine/ui/GraphicRaycaster.hpp"

#include <algorithm>

#include "engine/scene/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

std::vector<UiRaycastHit> GraphicRaycaster::Raycast(Vec2 p) const {
  std::vector<UiRaycastHit> hits;
  if (!IsActiveAndEnabled()) return hits;
  int depth = 0;
  Visit(GetTransform(), p, true, depth, hits);
  std::reverse(hits.begin(), hits.end());
  return hits;
}

void GraphicRaycaster::Visit(const Transform& t, Vec2 p, bool allowed, int& depth, std::vector<UiRaycastHit>& out) const {
  const GameObject& g = t.GetGameObject();
  if (!g.ActiveInHierarchy()) return;
  for (CanvasGroup* group : g.GetComponents<CanvasGroup>())
    if (group->Enabled() && !group->BlocksRaycasts()) allowed = false;
  for (Graphic* gr : g.GetComponents<Graphic>()) {
    ++depth;
    if (!allowed || !gr->Enabled() || !gr->RaycastTarget()) continue;
    const RectTransform* rt = g.GetComponent<RectTransform>();
    if (rt && rt->ContainsScreenPoint(p)) out.push_back(UiRaycastHit{Handle<Graphic>(gr), depth});
  }
  for (const Transform* c : t.Children()) Visit(*c, p, allowed, depth, out);
}

}  // namespace engine
