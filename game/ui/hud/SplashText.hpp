#pragma once
// A caption that, `_delayTime` seconds after it first becomes active, slides and fades in (0.2 s),
// holds 0.75 s and slides and fades out (0.2 s).
#include "engine/core/Handle.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"

namespace coldsnap {

class SplashText : public engine::Behaviour {
 public:
  void Start() override;
  void Run();
  float _delayTime = 0.5f;

 private:
  engine::Handle<engine::CanvasGroup> _canvasGroup;
  engine::Handle<engine::RectTransform> _rectTransform;
};

}  // namespace coldsnap
