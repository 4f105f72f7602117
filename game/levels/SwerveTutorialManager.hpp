#pragma once
// The drag hint of the first two levels (level indices 0 and 1): shown at the level's start, at
// every stage start and when the last fight stage is frozen; hidden while the finger is down, back
// when it lifts; gone for good when all enemies are destroyed or the level ends.
#include "engine/core/Handle.hpp"
#include "engine/scene/Behaviour.hpp"

namespace coldsnap {

class GameEvents;
class LevelManager;

class SwerveTutorialManager : public engine::Behaviour {
 public:
  static constexpr int kLastTutorialLevel = 1;  // level index

  void Installer(GameEvents& gameEvents, LevelManager& levelManager);
  // Activates the tutorial's object and the drag picture.
  void Enable();
  // Deactivates the tutorial (and its picture, wherever it hangs).
  void Hide();
  void Update() override;

  bool IsActive() const { return _isActive; }
  bool IsHintShown() const;

 private:
  friend struct GameplayHudLayout;
  void EnableOnTutorialLevels();

  GameEvents* _gameEvents = nullptr;  // the scene's hub
  engine::Handle<LevelManager> _levelManager;
  engine::Handle<engine::GameObject> _dragImage;
  bool _isActive = false;
};

}  // namespace coldsnap
