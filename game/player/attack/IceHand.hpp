#pragma once
// The ice hand: while the finger is down it aims, casts a sphere along its fire point as far as
// the stage's reach, freezes everything the sphere touches each frame, and draws the beam from the
// fire point to the first touch (or to full reach). The beam leaves the glove towards the spot under
// the centre of the view, so what the player looks at is what freezes. The beam's looping sound
// starts once per press.
#include <string>
#include <vector>

#include "engine/assets/Reflect.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/physics/LayerMask.hpp"
#include "game/player/IHand.hpp"
#include "game/player/PlayerInputHandler.hpp"  // IHand reads it inline
#include "game/player/attack/Freezer.hpp"

namespace engine {
class Transform;
}

namespace coldsnap {

class AudioManager;
class Freezer;
class LevelManager;
class PlayerCameraHandler;
class PlayerInputHandler;

class IceHand : public IHand {
 public:
  static void Describe(engine::TypeBuilder<IceHand>& type);
  // Takes the pivot (this hand's parent) and its rest pose. Every collaborator but the input holder
  // may be absent; without the camera handler the hand does not aim.
  void Installer(PlayerInputHandler& playerInputHandler, LevelManager* levelManager, PlayerCameraHandler* playerCameraHandler,
                 AudioManager* audioManager);

  void Enable() override;
  void Disable() override;
  void OnInputDown(const engine::Vec3& input) override;
  void OnInputContinue(const engine::Vec3& input) override;
  void OnInputUp(const engine::Vec3& input) override;
  void PlayAttack() override;
  void StopAttack() override;
  void Update() override;

  void EnableLaser();
  void DisableLaser();
  void RotateHand();

  void Awake() override;

  Freezer* GetFreezer() const { return _freezer.Get(); }

  // Authored.
  engine::Handle<engine::Transform> firePoint;      // beam origin, along its forward axis
  std::vector<std::string> laserLayerMask = {"Default"};
  float overlapSphereSize = 0.3f;                   // beam radius, metres

 private:
  // Where the beam goes from `origin`: towards the spot under the centre of the view.
  engine::Vec3 BeamDirection(const engine::Vec3& origin, float reach) const;

  engine::Handle<PlayerCameraHandler> _playerCameraHandler;  // its object is the aim pivot the drag turns
  engine::Handle<Freezer> _freezer;
  engine::Handle<LevelManager> _levelManager;
  engine::Handle<AudioManager> _audioManager;
  engine::LayerMask _laserMask;
  bool _laserMaskResolved = false;
};

}  // namespace coldsnap
