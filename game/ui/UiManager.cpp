#include "game/ui/UiManager.hpp"

#include "engine/assets/Reflect.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::UiManager);

namespace coldsnap {

void UiManager::Initialize() {
  const auto views = _allViews;  // a view's Initialize must not disturb the walk
  for (const auto& h : views)
    if (UIView* view = h.Get()) view->Initialize();
}

}  // namespace coldsnap
