#pragma once
// The game's own player rig (camera, aim pivot, both gloved hands) spawned into an EnemyScene at the
// origin, looking down +Z, injected from a scope under the scene container that holds the rig's own
// player, reach and aim pivot (the scene's stand-in player stays the one bombs aim at), with the ice
// hand's beam able to touch the enemies' layers. The rendered and headless runs with a finger on the scripted pointer
// share it.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Template.hpp"
#include "game/player/CameraFollower.hpp"
#include "game/player/HandGloves.hpp"
#include "game/player/HandsCameraFollower.hpp"
#include "game/player/PlayerCameraHandler.hpp"
#include "game/player/PlayerHandler.hpp"
#include "game/player/PlayerInputHandler.hpp"
#include "game/player/attack/FireHand.hpp"
#include "game/player/attack/Freezer.hpp"
#include "game/player/attack/IceHand.hpp"
#include "tests/e2e/EnemyScene.hpp"

namespace coldsnap::test {

struct PlayerRig {
  engine::GameObject* root = nullptr;
  PlayerHandler* player = nullptr;
  PlayerInputHandler* reach = nullptr;
  PlayerCameraHandler* aim = nullptr;
  IceHand* ice = nullptr;
  FireHand* fire = nullptr;

  bool Ready() const { return root && player && reach && aim && ice && fire; }

  // Where a finger that went down at `down` (the view then level and straight ahead) drags to so
  // the view's centre turns onto `point`: dragging right turns right and dragging up (the pointer's
  // y grows upwards) looks up, each by its multiplier per screen width or height.
  engine::Vec2 FingerFor(const engine::Vec3& point, engine::Vec2 down, engine::Vec2 screen) const {
    const engine::Vec3 to = point - aim->GetTransform().Position();
    const float yaw = glm::degrees(std::atan2(to.x, to.z));
    const float pitchUp = glm::degrees(std::atan2(to.y, std::hypot(to.x, to.z)));
    return down + engine::Vec2(yaw / aim->GetSpeedY() * screen.x, pitchUp / aim->GetSpeedX() * screen.y);
  }

  // Spawns and wires the rig; the beam reaches `reach` metres and the drag control is on. A
  // positive `fireRate` replaces the fire hand's seconds between bullets.
  static PlayerRig Spawn(EnemyScene& s, float reach, float fireRate = 0) {
    PlayerRig r;
    auto rigTemplate = s.assets.LoadTemplate("Player/Player");
    if (!rigTemplate) return r;
    engine::GameObject& rig = (*rigTemplate)->Spawn(s.Scene());
    r.root = &rig;
    r.player = rig.GetComponent<PlayerHandler>();
    r.reach = rig.GetComponent<PlayerInputHandler>();
    r.aim = rig.GetComponentInChildren<PlayerCameraHandler>();
    r.ice = rig.GetComponentInChildren<IceHand>(true);
    r.fire = rig.GetComponentInChildren<FireHand>(true);
    if (!r.Ready()) return r;
    const std::vector<std::string> layers = {"Default", "10", "11"};
    r.ice->GetGameObject().GetComponent<Freezer>()->layerMask = layers;
    r.ice->laserLayerMask = layers;
    if (fireRate > 0) r.fire->baseFireRate = fireRate;
    auto scope = s.run.Scope(s.Scene());
    scope->BindInstance(*r.player);
    scope->BindInstance(*r.reach);
    scope->BindInstance(*r.aim);
    scope->InjectRegistered(*r.aim);
    if (auto* follower = rig.GetComponentInChildren<CameraFollower>()) scope->InjectRegistered(*follower);
    if (auto* hands = rig.GetComponentInChildren<HandsCameraFollower>()) scope->InjectRegistered(*hands);
    for (HandGloves* g : rig.GetComponentsInChildren<HandGloves>(true)) scope->InjectRegistered(*g);
    scope->InjectRegistered(*r.ice->GetGameObject().GetComponent<Freezer>());
    scope->InjectRegistered(*r.ice);
    scope->InjectRegistered(*r.fire);
    r.reach->SetDistance(reach);
    r.aim->Enable();
    return r;
  }
};

}  // namespace coldsnap::test
