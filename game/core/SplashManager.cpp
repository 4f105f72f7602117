/*
 * Runs two things side by side: Update advances the timer and eases the bar, while the Load
 * routine polls the scene load. They share _timer, which Load reads to hold activation back.
 */
#include "game/core/SplashManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/time/Time.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::SplashManager);

namespace coldsnap {

void SplashManager::Describe(engine::TypeBuilder<SplashManager>& type) {
  type.Field("_duration", &SplashManager::_duration).Field("_lerpSpeed", &SplashManager::_lerpSpeed);
}

void SplashManager::Installer(engine::SceneManager& sceneManager) { _sceneManager = &sceneManager; }

void SplashManager::Start() { StartRoutine(Load()); }

void SplashManager::Update() {
  const float dt = GetTime().DeltaTime();
  _timer += dt;
  // A duration of 0 or less gives a full target and avoids the division.
  const float target = _duration > 0 ? _timer / _duration : 1.0f;
  // With _lerpSpeed 2 and a 0.02 s frame, the bar closes 4% of its gap to the target.
  _fillAmount = engine::Lerp(_fillAmount, target, dt * _lerpSpeed);
  if (_imgFillBar) _imgFillBar->SetFillAmount(_fillAmount);
}

engine::Routine SplashManager::Load() {
  co_await engine::WaitOneFrame();
  if (!_sceneManager) {
    engine::Log::Error("SplashManager => no scene manager to load the gameplay scene with");
    co_return;
  }
  auto operation = _sceneManager->LoadSceneAsync(1, false);
  while (!operation->IsDone()) {
#ifndef NDEBUG
    engine::Log::Warningf("Loading progress: {}%", operation->Progress() * 100);
#endif
    // Both conditions must hold; a load that is ready early keeps polling until the timer catches
    // up.
    if (operation->Progress() >= 0.9f && _timer >= _duration) operation->AllowActivation();
    co_await engine::WaitOneFrame();
  }
  if (operation->Failed()) engine::Log::Errorf("SplashManager => the gameplay scene did not load: {}", operation->Error());
}

}  // namespace coldsnap
