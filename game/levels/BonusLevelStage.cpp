/*
 * Runs a countdown during which choppers are spawned at intervals, then reports the win. Start
 * builds the timer label hidden, so it has to run before Enable for the label to show. From Enable
 * on, Update handles the spawn interval, the elapsed time and the label, until CompleteStage ends
 * the phase. A spawned chopper is kept as a handle in BonusChoppers; its destruct event takes it
 * out again and raises the destroyed count.
 */
#include "game/levels/BonusLevelStage.hpp"

#include <cstdio>

#include "engine/assets/Template.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/di/Container.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/core/GameEvents.hpp"
#include "game/enemies/BonusChopperHandler.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/levels/SwerveTutorialManager.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::BonusLevelStage);

namespace coldsnap {

void BonusLevelStage::Describe(engine::TypeBuilder<BonusLevelStage>& type) {
  type.Field("_spawnLeftPoint", &BonusLevelStage::_spawnLeftPoint)
      .Field("_spawnRightPoint", &BonusLevelStage::_spawnRightPoint)
      .Field("_bonusChopperPrefab", &BonusLevelStage::_bonusChopperPrefab)
      .Field("_spawnRate", &BonusLevelStage::_spawnRate)
      .Field("_spawnOffsetYThreshold", &BonusLevelStage::_spawnOffsetYThreshold)
      .Field("_stageDuration", &BonusLevelStage::_stageDuration);
}

void BonusLevelStage::Installer(LevelManager* levelManager, GameEvents* gameEvents,
                                SwerveTutorialManager* swerveTutorialManager) {
  _swerveTutorialManager = engine::Handle<SwerveTutorialManager>(swerveTutorialManager);
  _levelManager = levelManager;
  _gameEvents = gameEvents;
  _isSpawning = false;
}

engine::Text* BonusLevelStage::TimerText() const { return _timerText.Get(); }

std::string BonusLevelStage::FormatTime(float seconds) {
  // The last frame overshoots the duration; the label stops at zero rather than showing "-0.0".
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", seconds > 0 ? seconds : 0.0f);
  return text;
}

void BonusLevelStage::Start() {
  engine::Canvas& canvas = engine::UiBuilder::CreateCanvas(GetScene(), "BonusTimerCanvas", 5);
  engine::Text& label = engine::UiBuilder::CreateText(canvas.Rect(), "TimerText", FormatTime(_stageDuration), 110);
  label.SetAlignment(engine::TextAnchor::UpperCenter);
  auto& rect = *label.GetGameObject().GetComponent<engine::RectTransform>();
  rect.SetAnchors({0, 1}, {1, 1});
  rect.SetSizeDelta({0, 200});
  rect.SetAnchoredPosition({0, -260});
  _timerText = engine::Handle<engine::Text>(label);
  ShowTimer(false);
  if (engine::Container* c = engine::Container::ForScene(GetScene())) c->BindInstance(*this);
  InitBonusChoppers();
  // Reported once here: without a template the timer still runs down and the level still
  // completes, just with no choppers.
  if (!_bonusChopperPrefab) engine::Log::Error("BonusLevelStage => no chopper template (_bonusChopperPrefab)");
}

void BonusLevelStage::ShowTimer(bool visible) {
  if (engine::Text* t = _timerText.Get()) t->GetGameObject().SetActive(visible);
}

void BonusLevelStage::Enable() {
  _isSpawning = true;
  // Measuring from now keeps the time spent waiting before Enable from triggering a spawn on the
  // first frame. The elapsed stage time is not reset, so Disable followed by Enable resumes the
  // countdown.
  _lastSpawnTime = static_cast<float>(GetTime().GameTime());
  ShowTimer(true);
  if (_gameEvents) _gameEvents->OnBonusLevelStarted.Invoke();
}

void BonusLevelStage::Update() {
  if (!_isSpawning) return;
  const float now = static_cast<float>(GetTime().GameTime());
  // The excess is dropped, not carried over: at a rate of 1 with frames 0.4 s apart, spawns come
  // at 1.2 s and 2.4 s.
  if (now - _lastSpawnTime > _spawnRate) {
    EnableNextBonusChopper();
    _lastSpawnTime = now;
  }
  _currentStageTime += GetTime().DeltaTime();
  if (engine::Text* t = _timerText.Get()) t->SetText(FormatTime(_stageDuration - _currentStageTime));
  if (_currentStageTime > _stageDuration) CompleteStage();
}

// Spawning stops before the level manager is told, and success is announced ahead of completion.
// Choppers still in the air are left alone.
void BonusLevelStage::CompleteStage() {
  _isSpawning = false;
  SetEnabled(false);
  ShowTimer(false);
  if (SwerveTutorialManager* tutorial = _swerveTutorialManager.Get()) tutorial->Hide();
  if (_levelManager) {
    _levelManager->LevelSuccessEvent();
    _levelManager->LevelCompleted();
  }
}

BonusChopperHandler* BonusLevelStage::EnableNextBonusChopper() {
  BonusChopperHandler* chopper = SpawnBonusChopper();
  if (chopper) chopper->Enable();
  return chopper;
}

// Hands back a placed and tracked chopper that has not been enabled yet, or null when there is no
// usable template.
BonusChopperHandler* BonusLevelStage::SpawnBonusChopper() {
  if (!_bonusChopperPrefab) return nullptr;
  engine::GameObject& copy = _bonusChopperPrefab->Spawn(GetScene(), &GetTransform());
  auto* chopper = copy.GetComponent<BonusChopperHandler>();
  if (!chopper) {
    engine::Log::Error("BonusLevelStage => the chopper template has no BonusChopperHandler");
    GetScene().Destroy(copy);
    return nullptr;
  }
  copy.GetTransform().SetPosition(GetRandomPos());
  BonusChoppers.emplace_back(*chopper);
  engine::Handle<BonusChopperHandler> handle(*chopper);
  // The handle identifies the chopper without keeping a raw pointer in the callback. The same
  // sweep also drops entries whose chopper is already gone.
  chopper->OnChopperDestruct.Subscribe(*this, [this, handle] {
    std::erase_if(BonusChoppers, [&](const engine::Handle<BonusChopperHandler>& h) { return !h || h == handle; });
    ++DestroyedChopperAmount;
  });
  return chopper;
}

// Takes z from the left point and the middle height from the right one. With left (-5, 3, 20),
// right (5, 4, 22) and a threshold of 1, x lies between -5 and 5, y between 3 and 5, and z is 20.
// A missing point is replaced by the stage's own position.
engine::Vec3 BonusLevelStage::GetRandomPos() const {
  const engine::Vec3 left = _spawnLeftPoint ? _spawnLeftPoint->Position() : GetTransform().Position();
  const engine::Vec3 right = _spawnRightPoint ? _spawnRightPoint->Position() : GetTransform().Position();
  const float x = engine::Random::Range(left.x, right.x);
  const float y = right.y + engine::Random::Range(-_spawnOffsetYThreshold, _spawnOffsetYThreshold);
  return {x, y, left.z};
}

}  // namespace coldsnap
