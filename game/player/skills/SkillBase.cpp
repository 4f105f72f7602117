/*
 * Carries what master skills share: finding the level manager and the player, the timed step from
 * use to result, and helpers for subclasses. Initialize fills the handles and hides the object;
 * EnableSkill shows it again and schedules SkillCompleted, where a subclass applies its result
 * using those handles.
 */
#include "game/player/skills/SkillBase.hpp"

#include "engine/assets/Reflect.hpp"
#include "engine/assets/Template.hpp"
#include "engine/core/Log.hpp"
#include "engine/di/Container.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "game/core/ManagerInstaller.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/player/AudioManager.hpp"
#include "game/player/PlayerHandler.hpp"

namespace coldsnap {

void SkillBase::Describe(engine::TypeBuilder<SkillBase>& type) {
  type.Field("_skillCompleteTime", &SkillBase::_skillCompleteTime)
      .Field("_skillSound", &SkillBase::_skillSound)
      .Field("_hitEffectPrefab", &SkillBase::_hitEffectPrefab);
}

void SkillBase::Initialize() {
  // Without a container both handles stay empty, and Player() then returns null, which callers
  // have to check.
  if (engine::Container* c = ManagerInstaller::MainContainer()) {
    _levelManager = engine::Handle<LevelManager>(c->Resolve<LevelManager>());
    _playerHandler = engine::Handle<PlayerHandler>(c->Resolve<PlayerHandler>());
  }
  GetGameObject().SetActive(false);
}

void SkillBase::EnableSkill() {
  _used = true;
  engine::Log::Infof("SkillBase => {} used", GetGameObject().Name());
  GetGameObject().SetActive(true);
  // Scheduled ahead of the sound, because a skill with no sound returns on the next line and must
  // still deliver its result.
  Invoke(_skillCompleteTime, [this] { SkillCompleted(); });
  if (_skillSound == AudioType::None) return;
  if (engine::Container* c = ManagerInstaller::MainContainer())
    if (AudioManager* audio = c->Resolve<AudioManager>()) audio->PlayAudio(_skillSound, false);
}

engine::Transform* SkillBase::Player() const {
  PlayerHandler* player = _playerHandler.Get();
  return player ? &player->GetTransform() : nullptr;
}

engine::Vec3 SkillBase::PlayerForward() const {
  const engine::Transform* player = Player();
  const engine::Vec3 f = player ? player->Forward() : engine::Vec3(0, 0, 1);
  // A vector of almost no length cannot be normalised, so it falls back to +Z as well.
  return glm::length(f) > 1e-6f ? glm::normalize(f) : engine::Vec3(0, 0, 1);
}

void SkillBase::SpawnHitEffect(const engine::Vec3& position) {
  if (!_hitEffectPrefab) return;
  engine::GameObject& burst = _hitEffectPrefab->Spawn(GetScene(), position, engine::Quat(1, 0, 0, 0));
  GetScene().Destroy(burst, 3.0f);
}

}  // namespace coldsnap
