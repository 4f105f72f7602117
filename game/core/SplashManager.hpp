#pragma once
// The splash scene: a bar that fills with elapsed time while the gameplay scene loads with its
// activation held back. The gameplay scene replaces the splash no earlier than `_duration` seconds
// after the splash started, however fast it loaded.
#include "engine/assets/Reflect.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/time/Routine.hpp"
#include "engine/ui/Image.hpp"

namespace engine {
class SceneManager;
}

namespace coldsnap {

class SplashManager : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<SplashManager>& type);
  void Installer(engine::SceneManager& sceneManager);

  void Start() override;
  void Update() override;

  float FillAmount() const { return _fillAmount; }
  void SetFillBar(engine::Image* image) { _imgFillBar = image; }
  float Timer() const { return _timer; }

  // Authored.
  float _duration = 2;   // seconds
  float _lerpSpeed = 2;  // per second

 private:
  engine::Routine Load();

  engine::SceneManager* _sceneManager = nullptr;  // lives for the run
  float _timer = 0;
  float _fillAmount = 0;
  engine::Handle<engine::Image> _imgFillBar;  // the loading bar; none in a scene without one
};

}  // namespace coldsnap
