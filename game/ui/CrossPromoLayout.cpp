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
  // Bottom middle, between the raised gloves and under the tap-to-start prompt: the middle of the
  // menu carries the progress map.
  area.Place({0.5f, 0}, {260, 330}, {0, 330});
  controller->_crossPromoRect = engine::Handle<engine::RectTransform>(&area);
}

}  // namespace coldsnap
