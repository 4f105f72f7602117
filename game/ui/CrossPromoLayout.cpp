#include "game/ui/CrossPromoLayout.hpp"

#include "engine/scene/Scene.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/services/CrossPromoController.hpp"

namespace coldsnap {

void CrossPromoLayout::Build(engine::RectTransform& canvas) {
  CrossPromoController* controller = canvas.GetScene().FindFirstExact<CrossPromoController>(true);
  if (!controller || controller->_crossPromoRect) return;
  engine::RectTransform& area = engine::UiBuilder::CreateRect(canvas, "CrossPromoArea");
  area.Place({0, 0.5f}, {260, 330}, {30 + 130, 170});
  controller->_crossPromoRect = engine::Handle<engine::RectTransform>(&area);
}

}  // namespace coldsnap
