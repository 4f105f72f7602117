/*
 * Tints one bar segment: the three state setters differ only in the colour they pass to Paint,
 * which does nothing when the segment has no image.
 */
#include "game/ui/map/ProgressionBarColor.hpp"

#include "engine/assets/Reflect.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::ProgressionBarColor);

namespace coldsnap {

void ProgressionBarColor::Paint(const engine::Color& color) {
  if (engine::Image* image = _image.Get()) image->SetColor(color);
}

void ProgressionBarColor::SetAsPassive() { Paint(_passiveColor); }
void ProgressionBarColor::SetAsCompleted() { Paint(_completedColor); }
void ProgressionBarColor::SetAsInProgress() { Paint(_inProgressColor); }

}  // namespace coldsnap
