#pragma once
// One segment of the progression bar: its image takes the passive, completed or in-progress colour.
#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/Image.hpp"

namespace coldsnap {

class ProgressionBarColor : public engine::Behaviour {
 public:
  void SetAsPassive();
  void SetAsCompleted();
  void SetAsInProgress();

  // Authored by the layout.
  engine::Handle<engine::Image> _image;
  engine::Color _passiveColor{0.3f, 0.35f, 0.5f, 1};
  engine::Color _completedColor{0.3f, 0.8f, 0.95f, 1};
  engine::Color _inProgressColor{1, 0.82f, 0.25f, 1};

 private:
  void Paint(const engine::Color& color);
};

}  // namespace coldsnap
