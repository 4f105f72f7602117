#include "game/player/attack/IceHand.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/player/AudioManager.hpp"
#include "game/player/HandAim.hpp"
#include "game/player/PlayerCameraHandler.hpp"
#include "game/player/attack/Freezer.hpp"
#include "game/player/attack/LayerNames.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::IceHand);

namespace coldsnap {

void IceHand::Describe(engine::TypeBuilder<IceHand>& type) {
  type.Inherit<IHand>()
      .Field("firePoint", &IceHand::firePoint)
      .Field("laserLayerMask", &IceHand::laserLayerMask)
      .Field("overlapSphereSize", &IceHand::overlapSphereSize);
}

void IceHand::Installer(PlayerInputHandler& playerInputHandler, LevelManager* levelManager,
                        PlayerCameraHandler* playerCameraHandler, AudioManager* audioManager) {
  IHand::Installer(playerInputHandler);
  _playerCameraHandler = engine::Handle<PlayerCameraHandler>(playerCameraHandler);
  _levelManager = levelManager;
  _audioManager = audioManager;
  TakePivot();
}

void IceHand::Awake() {
  SetHandAnimator(GetComponent<engine::Animator>());
  _freezer = engine::Handle<Freezer>(GetComponent<Freezer>());
}

void IceHand::Enable() {
  IHand::Enable();
  SetAnimBool("IsActive", true);
}

void IceHand::Disable() {
  IHand::Disable();
  SetAnimBool("IsActive", false);
  ReturnPivot();
  StopAttack();
  DisableLaser();
}

void IceHand::PlayAttack() {
  if (SwitchAttack(true) && _audioManager) _audioManager->PlayAudio(AudioType::FrostBeam, true);
}

void IceHand::StopAttack() {
  if (SwitchAttack(false) && _audioManager) _audioManager->StopAudio(AudioType::FrostBeam);
}

void IceHand::EnableLaser() {
  if (Freezer* f = _freezer.Get())
    if (engine::Transform* end = f->EndPoint()) end->GetGameObject().SetActive(true);
  if (engine::Transform* fp = firePoint.Get()) fp->GetGameObject().SetActive(true);
}

void IceHand::DisableLaser() {
  if (Freezer* f = _freezer.Get()) {
    if (engine::LineRenderer* line = f->LineRenderer()) line->SetEnabled(false);
    if (engine::Transform* end = f->EndPoint()) end->GetGameObject().SetActive(false);
  }
  if (engine::Transform* fp = firePoint.Get()) fp->GetGameObject().SetActive(false);
}

void IceHand::OnInputDown(const engine::Vec3& /*input*/) {
  if (IsEnabled()) EnableLaser();
}

void IceHand::OnInputUp(const engine::Vec3& /*input*/) {
  StopAttack();
  DisableLaser();
}

void IceHand::RotateHand() {
  engine::Transform* pivot = Pivot();
  const PlayerCameraHandler* aim = _playerCameraHandler.Get();
  if (pivot && aim) HandAim::AimPivotAt(*pivot, aim->GetTransform());
}

engine::Vec3 IceHand::BeamDirection(const engine::Vec3& origin, float reach) const {
  const engine::Vec3 own = glm::normalize(firePoint->Forward());
  const PlayerCameraHandler* aim = _playerCameraHandler.Get();
  if (!aim || reach < engine::kEpsilon) return own;
  // The glove hangs low beside the view: a beam along its own axis strikes the roof under what the
  // player looks at. It converges instead on the spot under the centre of the view: the first
  // thing the view's ray meets within reach, else the point at full reach.
  const engine::Transform& view = aim->ViewTransform();
  const engine::Vec3 eye = view.Position();
  const engine::Vec3 ahead = glm::normalize(view.Forward());
  const auto hit = engine::PhysicsWorld::Of(GetRuntime()).Raycast(eye, ahead, reach, _laserMask);
  const engine::Vec3 spot = hit ? hit->point : eye + ahead * reach;
  const engine::Vec3 towards = spot - origin;
  // A spot at or behind the glove (something touching the view): shoot along the view's line.
  if (glm::dot(towards, ahead) < engine::kEpsilon) return ahead;
  return glm::normalize(towards);
}

void IceHand::OnInputContinue(const engine::Vec3& /*input*/) {
  RotateHand();
  PlayAttack();
  engine::Transform* fp = firePoint.Get();
  Freezer* freezer = _freezer.Get();
  if (!fp || !freezer) return;
  if (!_laserMaskResolved) {
    _laserMask = MaskOfLayers(laserLayerMask);
    _laserMaskResolved = true;
  }
  const engine::Vec3 origin = fp->Position();
  const float reach = std::max(0.0f, Distance());
  const engine::Vec3 forward = BeamDirection(origin, reach);
  // The fire point faces along the beam, so whatever reads it (effects, the built-in player) sees
  // where the beam goes.
  fp->SetRotation(engine::LookRotation(forward));
  const auto hits = engine::PhysicsWorld::Of(GetRuntime()).SphereCastAll(origin, overlapSphereSize, forward, reach, _laserMask);
  for (const engine::RaycastHit& hit : hits) {
    engine::Transform* hitted = hit.transform.Get();
    engine::Collider* collider = hit.collider.Get();
    // A shard or a freeze may have destroyed an earlier hit's object this frame: skip it.
    if (!hitted || !collider) continue;
    freezer->Freeze(*hitted, collider->GetTransform(), hit.point);
  }
  engine::Transform* end = freezer->EndPoint();
  const engine::Vec3 endPos = hits.empty() ? origin + forward * reach : hits.front().point;
  if (end) end->SetPosition(endPos);
  if (engine::LineRenderer* line = freezer->LineRenderer()) {
    if (line->PositionCount() < 2) line->SetPositionCount(2);
    line->SetPosition(0, origin);
    line->SetPosition(1, end ? end->Position() : endPos);
    if (!line->Enabled() && IsEnabled()) line->SetEnabled(true);
  }
}

void IceHand::Update() {
  IHand::Update();
  // Also while disabled: a release hides a beam still showing.
  const engine::Input* in = GetRuntime().Find<engine::Input>();
  const bool held = in && in->PointerHeld();
  if (held) return;
  if (Freezer* f = _freezer.Get())
    if (const engine::LineRenderer* line = f->LineRenderer(); line && line->Enabled()) DisableLaser();
}

}  // namespace coldsnap
