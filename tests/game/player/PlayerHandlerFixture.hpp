#pragma once
// The player rig in miniature on top of the level fixture: the player object with its handler,
// reach, movement and aim pivot, two counting hands, and the pointer driven through Input, the
// path a finger takes. The rig is bound in the scene container and injected from it; the levels
// built afterwards take the aim pivot and the movement from there too.
#include <memory>

#include <gtest/gtest.h>

#include "engine/input/Input.hpp"
#include "engine/input/ScriptedPointerSource.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/player/IHand.hpp"
#include "game/player/PlayerCameraHandler.hpp"
#include "game/player/PlayerHandler.hpp"
#include "game/player/PlayerInputHandler.hpp"
#include "game/player/PlayerMovement.hpp"
#include "tests/game/levels/LevelFixture.hpp"

namespace coldsnap::test {

class CountingHand : public IHand {
 public:
  static void Describe(engine::TypeBuilder<CountingHand>& type) { type.Inherit<IHand>(); }
  void OnInputDown(const engine::Vec3& input) override { ++downs, last = input; }
  void OnInputContinue(const engine::Vec3& input) override { ++continues, last = input; }
  void OnInputUp(const engine::Vec3&) override { ++ups; }
  void PlayAttack() override {}
  void StopAttack() override {}
  int downs = 0, continues = 0, ups = 0;
  engine::Vec3 last{0.0f};
};

inline constexpr const char* kPlayerRig = R"({
  "name": "Player",
  "behaviours": [
    { "type": "PlayerHandler", "fields": { "_handIce": "Hands/Ice", "_handFire": "Hands/Fire" } },
    { "type": "PlayerInputHandler" },
    { "type": "PlayerMovement", "fields": { "_fireHandAnimator": "Hands/Fire", "_iceHandAnimator": "Hands/Ice" } } ],
  "children": [
    { "name": "AimPivot", "transform": { "position": [0, 1.6, 0] },
      "behaviours": [ { "type": "PlayerCameraHandler", "fields": {
        "yRotLimitValue": 30, "xRotMinValue": -20, "xRotMaxValue": 20,
        "xRotateMultiplier": 60, "yRotateMultiplier": 90 } } ] },
    { "name": "Hands", "children": [
      { "name": "Ice", "behaviours": [ { "type": "CountingHand", "fields": { "handType": 1 } }, { "type": "Animator" } ] },
      { "name": "Fire", "behaviours": [ { "type": "CountingHand", "fields": { "handType": 0 } }, { "type": "Animator" } ] } ] } ]
})";

class PlayerHandlerFixture : public LevelFixture {
 public:
  static constexpr engine::Vec2 kScreen{540, 960};

  PlayerHandlerFixture() {
    input = &rt.Emplace<engine::Input>(rt);
    pointer = &input->SetSource(std::make_unique<engine::ScriptedPointerSource>(kScreen));
    auto rig = assets.ParseTemplate("PlayerRig", kPlayerRig);
    if (!rig) ADD_FAILURE() << rig.Error();
    rigTemplate = std::move(*rig);
    engine::GameObject& p = rigTemplate->Spawn(Scene());
    player = p.GetComponent<PlayerHandler>();
    reach = p.GetComponent<PlayerInputHandler>();
    movement = p.GetComponent<PlayerMovement>();
    camera = p.GetComponentInChildren<PlayerCameraHandler>();
    ice = dynamic_cast<CountingHand*>(player->HandIce());
    fire = dynamic_cast<CountingHand*>(player->HandFire());
    engine::Container& c = Container();
    c.BindFromScene<PlayerHandler>();
    c.BindFromScene<PlayerInputHandler>();
    c.BindFromScene<PlayerMovement>();
    c.BindFromScene<PlayerCameraHandler>();
    // Hand controllers that only hold the walk's triggers, so a test sees every one set.
    auto triggers = std::make_shared<engine::AnimatorController>();
    for (const char* name : {PlayerMovement::RUN, PlayerMovement::JUMP, PlayerMovement::IDLE})
      triggers->parameters.push_back({name, engine::ParameterType::Trigger});
    iceAnimator = ice->GetGameObject().GetComponent<engine::Animator>();
    fireAnimator = fire->GetGameObject().GetComponent<engine::Animator>();
    iceAnimator->SetController(triggers);
    fireAnimator->SetController(triggers);
    run.Inject(p);                          // the player, its aim pivot, movement and hands
    run.Inject(manager->GetGameObject());   // the managers again, now with the player
  }

  // Pixels from fractions of the screen.
  static engine::Vec2 At(float x, float y) { return {x * kScreen.x, y * kScreen.y}; }
  void Frame() { rt.Frame(kDt); }

  static constexpr float kDt = 1.0f / 64;  // exact in binary
  engine::Input* input = nullptr;
  engine::ScriptedPointerSource* pointer = nullptr;
  std::unique_ptr<engine::Template> rigTemplate;
  PlayerHandler* player = nullptr;
  PlayerInputHandler* reach = nullptr;
  PlayerMovement* movement = nullptr;
  PlayerCameraHandler* camera = nullptr;
  CountingHand* ice = nullptr;
  CountingHand* fire = nullptr;
  engine::Animator* iceAnimator = nullptr;
  engine::Animator* fireAnimator = nullptr;
};

}  // namespace coldsnap::test
