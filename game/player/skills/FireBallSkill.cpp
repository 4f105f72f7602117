/*
 * Starts a fireball behind the camera and tweens it forward over level ground, then deactivates
 * it. Initialize has to run before EnableSkill, since it resolves the camera that the launch is
 * measured from.
 */
#include "game/player/skills/FireBallSkill.hpp"

#include "engine/assets/Reflect.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/di/Container.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/core/ManagerInstaller.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::FireBallSkill);

namespace coldsnap {

void FireBallSkill::Describe(engine::TypeBuilder<FireBallSkill>& type) {
  type.Inherit<FireSkillBase>()
      .Field("_movementDistance", &FireBallSkill::_movementDistance)
      .Field("_effectDuration", &FireBallSkill::_effectDuration);
}

void FireBallSkill::Initialize() {
  engine::Container* c = ManagerInstaller::MainContainer();
  engine::Camera* camera = c ? c->Resolve<engine::Camera>() : nullptr;
  _mainCamera = engine::Handle<engine::Transform>(camera ? &camera->GetTransform() : nullptr);
  FireSkillBase::Initialize();
}

void FireBallSkill::EnableSkill() {
  FireSkillBase::EnableSkill();
  const engine::Transform* camera = _mainCamera.Get();
  // Without a camera no tween starts, so nothing here hides the object later.
  if (!camera) return;
  const engine::Vec3 forward = glm::normalize(camera->Forward());
  engine::Transform& t = GetTransform();
  // The step back follows the full view direction, pitch included, while the run is horizontal.
  // With a level view and the default distance of 6, the ball ends 4.5 units ahead of the camera.
  t.SetPosition(camera->Position() - forward * 1.5f);
  engine::Vec3 ahead(forward.x, 0, forward.z);
  // A view straight up or down has no horizontal part to normalize, so +Z stands in.
  ahead = glm::length(ahead) > 1e-6f ? glm::normalize(ahead) : engine::Vec3(0, 0, 1);
  t.SetRotation(engine::LookRotation(ahead));
  engine::Handle<engine::GameObject> self(&GetGameObject());
  GetRuntime()
      .GetTweens()
      .Move(t, t.Position() + ahead * _movementDistance, _effectDuration)
      .SetEase(engine::Ease::InOutSine)
      .OnComplete([self] {
        if (engine::GameObject* g = self.Get()) g->SetActive(false);
      });
}

}  // namespace coldsnap
