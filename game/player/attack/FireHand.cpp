#include "game/player/attack/FireHand.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/assets/Template.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/platform/Haptics.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/core/UserDataManager.hpp"
#include "game/economy/ShopManager.hpp"
#include "game/economy/UpgradeManager.hpp"
#include "game/enemies/Debris.hpp"
#include "game/player/AudioManager.hpp"
#include "game/player/HandAim.hpp"
#include "game/player/PlayerCameraHandler.hpp"
#include "game/player/attack/FireBulletBase.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::FireHand);

namespace coldsnap {

void FireHand::Describe(engine::TypeBuilder<FireHand>& type) {
  type.Inherit<IHand>()
      .Field("firePoint", &FireHand::firePoint)
      .Field("baseFireRate", &FireHand::baseFireRate)
      .Field("_fireBulletPrefab", &FireHand::_fireBulletPrefab);
}

void FireHand::Installer(PlayerInputHandler& playerInputHandler, UpgradeManager* upgradeManager,
                         PlayerCameraHandler* playerCameraHandler, AudioManager* audioManager,
                         UserDataManager* userDataManager, ShopManager* shopManager, engine::Assets* assets) {
  IHand::Installer(playerInputHandler);
  _playerCameraHandler = engine::Handle<PlayerCameraHandler>(playerCameraHandler);
  _upgradeManager = upgradeManager;
  _audioManager = audioManager;
  _userDataManager = userDataManager;
  _shopManager = shopManager;
  _assets = assets;
  TakePivot();
  // Owned by this hand: the record outlives the scene, and the subscription dies with the hand.
  if (_userDataManager) _userDataManager->OnFireSkillUpgraded.Subscribe(*this, [this](std::int32_t level) { OnFireSkillUpgraded(level); });
  if (_shopManager) _shopManager->OnItemEquipped.Subscribe(*this, [this] { OnItemEquipped(); });
  EquipCurrentFireBullet();
  SetFireRates();
}

void FireHand::Awake() { SetHandAnimator(GetComponent<engine::Animator>()); }

void FireHand::EquipCurrentFireBullet() {
  const ShopData* skin = _shopManager ? _shopManager->GetEquippedItem(ShopItemType::Fire) : nullptr;
  if (!skin || skin->FireVFXPrefab.empty() || !_assets) return;
  auto bullet = _assets->LoadTemplate(skin->FireVFXPrefab);  // a refused file is logged by the store
  if (!bullet) return;
  _fireBulletPrefab = *bullet;
}

void FireHand::SetFireRates() {
  if (_upgradeManager) baseFireRate = _upgradeManager->GetFireRate(baseFireRate, true);
  _fireCounter = baseFireRate;
}

void FireHand::Enable() {
  IHand::Enable();
  SetAnimBool("IsActive", true);
}

void FireHand::Disable() {
  IHand::Disable();
  SetAnimBool("IsActive", false);
  ReturnPivot();
  StopAttack();
}

void FireHand::PlayAttack() { SwitchAttack(true); }

void FireHand::StopAttack() { SwitchAttack(false); }

void FireHand::Update() {
  if (!IsEnabled()) return;
  RotateHand();
  IHand::Update();
}

void FireHand::RotateHand() {
  engine::Transform* pivot = Pivot();
  const PlayerCameraHandler* camera = _playerCameraHandler.Get();
  if (!pivot || !camera) return;
  const engine::Transform* aim = &camera->GetTransform();
  static const engine::LayerMask mask = engine::LayerMask::GetMask({"HandsRayCollider"});
  const engine::Vec3 direction = aim->Forward() - engine::Vec3(0.0f, HandAim::kDip, 0.0f);
  if (glm::length(direction) < 1e-6f) return;
  const auto hit = engine::PhysicsWorld::Of(GetRuntime()).Raycast(aim->Position(), glm::normalize(direction), HandAim::kRayLength, mask);
  if (!hit) return;
  const engine::Vec3 towards = hit->point - pivot->Position();
  if (glm::length(towards) > 1e-6f) pivot->SetRotation(engine::LookRotation(glm::normalize(towards)));
  if (engine::Transform* fp = firePoint.Get()) {
    const engine::Vec3 shot = ShotSpot(*camera) - fp->Position();
    if (glm::length(shot) > 1e-6f) fp->SetRotation(engine::LookRotation(glm::normalize(shot)));
  }
}

engine::Vec3 FireHand::ShotSpot(const PlayerCameraHandler& aim) const {
  // The glove hangs low beside the view, and a shot along the hands' dipped aim lands on the roof
  // in front of the statue the player looks at. Like the ice beam, the shots converge on what is
  // under the centre of the view: the first thing the view's ray meets beyond the player's own
  // shell, else a point far down the line of sight.
  constexpr float kReach = 40.0f;
  constexpr float kNearest = 1.5f;  // the player's own colliders and the hands' shell sit closer
  const engine::Transform& view = aim.ViewTransform();
  const engine::Vec3 eye = view.Position();
  const engine::Vec3 ahead = glm::normalize(view.Forward());
  // Debris and the scenery only debris lands on are for the look (and have no colliders where
  // nothing is drawn): the view's ray passes them.
  static const engine::LayerMask skip = engine::LayerMask::GetMask({"HandsRayCollider"}) |
                                        engine::LayerMask::Layer(debris::kLayer) |
                                        engine::LayerMask::Layer(debris::kSceneryLayer);
  float nearest = kReach;
  for (const engine::RaycastHit& h : engine::PhysicsWorld::Of(GetRuntime()).RaycastAll(eye, ahead, kReach, ~skip))
    if (h.distance >= kNearest && h.distance < nearest) nearest = h.distance;
  return eye + ahead * nearest;
}

void FireHand::OnInputContinue(const engine::Vec3& /*input*/) {
  PlayAttack();
  _fireCounter += GetTime().DeltaTime();
  // One bullet a frame at most; time above the interval is dropped with the restart.
  if (_fireCounter >= baseFireRate) InitBullet();
}

void FireHand::OnInputUp(const engine::Vec3& /*input*/) { StopAttack(); }

void FireHand::InitBullet() {
  _fireCounter = 0;
  // One light pulse per shot; the facility drops it when the player has haptics switched off.
  engine::Haptics::LightImpact();
  engine::Transform* fp = firePoint.Get();
  if (!_fireBulletPrefab || !fp) {
    if (!_fireBulletPrefab) engine::Log::Warning("FireHand => no bullet template; nothing fired");
    return;
  }
  engine::GameObject& copy = _fireBulletPrefab->Spawn(GetScene());
  FireBulletBase* bullet = copy.GetComponent<FireBulletBase>();
  if (!bullet) {
    engine::Log::Warning("FireHand => the bullet template carries no FireBulletBase");
    GetScene().Destroy(copy);
    return;
  }
  bullet->Initialize();
  if (_audioManager) _audioManager->PlayAudio(AudioType::FireShoot, false);
  bullet->Fire(*fp);
}

}  // namespace coldsnap
