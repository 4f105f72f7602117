// What the human-like players know of an enemy: only what a person could have seen. An enemy is
// noticed once it is on screen or its edge arrow shows, and stays noticed (a person remembers where
// it was); until then it is not chosen as a target. The reaction time to a new target (HumanHand)
// runs from the moment it is chosen, so it is waited after noticing too.
#include <algorithm>

#include "engine/runtime/Runtime.hpp"
#include "engine/di/Container.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "game/autoplay/AutoplayPlayer.hpp"
#include "game/core/ManagerInstaller.hpp"
#include "game/enemies/FreezeEnemyIndicatorManager.hpp"
#include "game/enemies/IHittable.hpp"

namespace coldsnap {

bool AutoplayPlayer::Noticed(IHittable& h) {
  if (!_human) return true;  // the perfect player knows every enemy at once
  if (std::any_of(_noticed.begin(), _noticed.end(), [&](const auto& n) { return n.Get() == &h; })) return true;
  bool seen = false;
  engine::Container* c = ManagerInstaller::MainContainer();
  if (engine::Camera* camera = c ? c->Resolve<engine::Camera>() : nullptr) {
    const engine::Vec3 vp = camera->WorldToViewportPoint(AimPoint(h));
    seen = vp.z > 0 && vp.x >= 0 && vp.x <= 1 && vp.y >= 0 && vp.y <= 1;
  }
  if (!seen)
    if (auto* arrows = _arrows.Get(_runtime->ActiveScene()))
      for (const auto& [enemy, arrow] : arrows->AllIndicators())
        if (enemy.Get() == &h && arrow && arrow->ActiveInHierarchy()) seen = true;
  if (seen) _noticed.emplace_back(h);
  return seen;
}

}  // namespace coldsnap
