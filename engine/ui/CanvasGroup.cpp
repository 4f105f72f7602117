/*
 * Combines the enabled canvas groups on an object and its ancestors afresh on each call, answering
 * 1 or true when there are none.
 */
#include "engine/ui/CanvasGroup.hpp"

#include "engine/scene/GameObject.hpp"

namespace engine {

namespace {
// A disabled group is skipped but the walk goes on above it, so alphas 0.5, disabled, 0.5 give
// 0.25.
template <class F> void ForGroups(const GameObject& object, F&& fn) {
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    for (CanvasGroup* g : t->GetGameObject().GetComponents<CanvasGroup>())
      if (g->Enabled()) fn(*g);
}
}  // namespace

float CanvasGroup::GroupAlpha(const GameObject& object) {
  float a = 1;
  ForGroups(object, [&](const CanvasGroup& g) { a *= g.Alpha(); });
  return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  bool ok = true;
  ForGroups(object, [&](const CanvasGroup& g) { ok = ok && g.Interactable(); });
  return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
  bool ok = true;
  ForGroups(object, [&](const CanvasGroup& g) { ok = ok && g.BlocksRaycasts(); });
  return ok;
}

}  // namespace engine
