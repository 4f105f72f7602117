#pragma once
// A master skill: a template the skill button spawns before the level and uses with one tap.
//
// Life: Initialize (looks its collaborators up in the scene container, hides the object) → waiting
// → EnableSkill (shows the object, places the effect, plays the skill's sound, and schedules
// SkillCompleted `_skillCompleteTime` seconds later, when the result is applied).
//
// Virtual operations, in slot order: Initialize, EnableSkill, SkillCompleted. Subclasses run the
// base operation first.
//
// Skills are spawned at run time, outside the container's injection, so they look the level
// manager, the player and the audio manager up in ManagerInstaller::MainContainer; without them the
// skill shows its effect where it was spawned and applies nothing.
#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"
#include "game/player/AudioType.hpp"

namespace engine {
class Template;
class Transform;
template <class T> class TypeBuilder;
}  // namespace engine

namespace coldsnap {

class LevelManager;
class PlayerHandler;

class SkillBase : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<SkillBase>& type);

  virtual void Initialize();
  virtual void EnableSkill();
  virtual void SkillCompleted() {}

  bool IsUsed() const { return _used; }

  // Authored.
  float _skillCompleteTime = 1;  // seconds from the tap to the result
  AudioType _skillSound = AudioType::None;
  // Spawned on each enemy the skill freezes or shatters, and removed again after 3 s.
  const engine::Template* _hitEffectPrefab = nullptr;

 protected:
  // The player's transform, or null without a player.
  engine::Transform* Player() const;
  // The player's forward axis, normalised (+Z without a player).
  engine::Vec3 PlayerForward() const;
  void SpawnHitEffect(const engine::Vec3& position);

  engine::Handle<LevelManager> _levelManager;
  engine::Handle<PlayerHandler> _playerHandler;

 private:
  bool _used = false;
};

}  // namespace coldsnap
