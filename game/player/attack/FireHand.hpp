#pragma once
// The fire hand: aims continuously while it is the active hand and, while the finger is down,
// gathers frame time and fires one bullet each time the gathered time reaches the interval. Only
// pressed time counts: a new press continues from where the last one stopped, and the counter
// starts full, so the first press fires at once.
#include "engine/assets/Reflect.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "game/player/IHand.hpp"
#include "game/player/PlayerInputHandler.hpp"  // IHand reads it inline

namespace engine {
class Assets;
class Template;
class Transform;
}  // namespace engine

namespace coldsnap {

class AudioManager;
class FireBulletBase;
class PlayerCameraHandler;
class PlayerInputHandler;
class ShopManager;
class UpgradeManager;
class UserDataManager;

class FireHand : public IHand {
 public:
  static void Describe(engine::TypeBuilder<FireHand>& type);
  // Takes the pivot and its rest pose, follows fire upgrades and shop equips, wears the equipped
  // fire skin's bullet and fills the counter. Every collaborator but the input holder may be absent.
  void Installer(PlayerInputHandler& playerInputHandler, UpgradeManager* upgradeManager,
                 PlayerCameraHandler* playerCameraHandler, AudioManager* audioManager,
                 UserDataManager* userDataManager, ShopManager* shopManager, engine::Assets* assets);

  void Enable() override;
  void Disable() override;
  void OnInputContinue(const engine::Vec3& input) override;
  void OnInputUp(const engine::Vec3& input) override;
  void PlayAttack() override;
  void StopAttack() override;
  void Update() override;
  void Awake() override;

  void SetFireRates();
  void OnFireSkillUpgraded(int obj) {
    (void)obj;
    SetFireRates();
  }
  // Spawns, initialises and fires one bullet from the fire point; restarts the counter.
  void InitBullet();
  engine::Transform* GetFirePoint() const { return firePoint.Get(); }
  void RotateHand();
  // Where the shots go: the spot under the centre of the view.
  engine::Vec3 ShotSpot(const PlayerCameraHandler& aim) const;
  void OnItemEquipped() { EquipCurrentFireBullet(); }
  // The equipped fire skin's bullet template, if it has one (else the current one stays).
  void EquipCurrentFireBullet();

  float FireCounter() const { return _fireCounter; }
  const engine::Template* BulletTemplate() const { return _fireBulletPrefab; }

  // Authored.
  engine::Handle<engine::Transform> firePoint;
  float baseFireRate = 0.25f;  // seconds between bullets while held
  const engine::Template* _fireBulletPrefab = nullptr;

 private:

  float _fireCounter = 0;
  engine::Handle<PlayerCameraHandler> _playerCameraHandler;  // its object is the aim pivot the drag turns
  UpgradeManager* _upgradeManager = nullptr;
  engine::Handle<AudioManager> _audioManager;
  UserDataManager* _userDataManager = nullptr;
  ShopManager* _shopManager = nullptr;
  engine::Assets* _assets = nullptr;
};

}  // namespace coldsnap
