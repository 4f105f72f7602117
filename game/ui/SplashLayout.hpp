#pragma once
// The splash screen, built in code on the splash scene's loader object: a frosty sky, the game's
// title over a slowly turning snowflake, and the loading bar the loader fills with elapsed time.
#include "engine/assets/Reflect.hpp"
#include "engine/core/Handle.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class RectTransform;
}

namespace coldsnap {

class SplashLayout : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<SplashLayout>& type);
  void Awake() override;
  void Update() override;

  float _spinSpeed = 25;  // degrees per second

 private:
  engine::Handle<engine::RectTransform> _snowflake;
};

}  // namespace coldsnap
