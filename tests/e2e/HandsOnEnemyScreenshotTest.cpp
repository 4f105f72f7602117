// Rendered runs with the real ground-enemy template on the engine's rooftop backdrop, seen through
// the player rig's own camera with its two gloved hands: the ice beam on a half-frozen enemy leaving
// shards, then fire bullets striking the frozen statue. The finger on the scripted pointer presses
// and drags the view as a player does.
// Pictures: "hands-beam-enemy.png", "hands-fire-statue.png" in the build directory.
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "engine/demo/DemoScene.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/ScriptedPointerSource.hpp"
#include "game/enemies/EnemyBodyPart.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/assets/Template.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Screenshot.hpp"
#include "engine/render/Window.hpp"
#include "game/levels/HeliStage.hpp"
#include "game/player/CameraFollower.hpp"
#include "game/player/HandGloves.hpp"
#include "game/player/HandsCameraFollower.hpp"
#include "game/player/PlayerCameraHandler.hpp"
#include "game/player/PlayerHandler.hpp"
#include "game/player/PlayerMovement.hpp"
#include "game/player/PlayerInputHandler.hpp"
#include "game/player/attack/FireHand.hpp"
#include "game/player/attack/Freezer.hpp"
#include "game/player/attack/IceHand.hpp"
#include "tests/e2e/EnemyScene.hpp"
#include "tests/e2e/PlayerRig.hpp"
#include "tests/support/ImageCheck.hpp"

namespace coldsnap::test {
namespace {

using engine::Vec3;

// A hidden window and renderer over the engine's demo rooftop, with the demo's own ice figure,
// beam and sparkles put away; false when no GL context can be made here.
bool OpenRenderedRoof(EnemyScene& s, engine::DemoObjects& demo) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::WindowOptions o;
  o.hidden = true;
  if (!s.rt.Emplace<engine::Window>().Create(o)) return false;
  s.rt.Emplace<engine::Renderer>(s.rt);
  demo = engine::DemoScene::Build(s.rt);
  for (engine::GameObject* g : {demo.ice.Get(), demo.beam.Get()})
    if (g) g->SetActive(false);
  if (engine::ParticleSystem* p = demo.sparkles.Get()) p->GetGameObject().SetActive(false);
  return true;
}

TEST(HandsOnEnemyScreenshot, BeamOnAHalfFrozenEnemyThenBulletsOnTheStatue) {
  EnemyScene s;
  engine::DemoObjects demo;
  if (!OpenRenderedRoof(s, demo)) COLDSNAP_NEED_GL("no GL context can be created here");
  auto& input = s.rt.Emplace<engine::Input>(s.rt);
  auto& pointer = input.SetSource(std::make_unique<engine::ScriptedPointerSource>());

  const Vec3 at(0.2f, 0, 5.0f);
  s.StartLevelWith({at}, "Enemies/Enemy", false);  // standing idle, facing the player
  // The game's own player rig at the origin, looking down +Z at the enemy: its camera draws the
  // picture, so the gloved hands are framed as in play.
  if (engine::Camera* c = demo.camera.Get()) c->SetEnabled(false);
  PlayerRig rig = PlayerRig::Spawn(s, 9, 0.12f);
  ASSERT_TRUE(rig.Ready());
  IceHand* ice = rig.ice;
  FireHand* fire = rig.fire;
  PlayerCameraHandler* aim = rig.aim;

  // The finger goes down mid-screen and nudges the view up or down (a drag turns the aim relative to
  // where it began): `lift` in pixels, positive looks up.
  const engine::Vec2 middle(270, 480);
  auto look = [&](float lift) { pointer.MoveTo(middle + engine::Vec2(0, lift)); };

  ice->Enable();
  pointer.PressAt(middle);
  s.rt.Frame(1.0f / 60);  // the drag begins where the finger went down
  look(-60);  // the view's centre (and so the beam) on the hips
  const std::string beamPath = std::string(COLDSNAP_BUILD_DIR) + "/hands-beam-enemy.png";
  ASSERT_TRUE(engine::RunAndScreenshot(s.rt, 2.5, beamPath));
  const engine::PixelImage beamShot = LoadShot(beamPath);
  EXPECT_TRUE(LooksRendered(beamShot));
  EXPECT_GT(ShareIn(beamShot, {0.45f, 0.4f, 0.68f, 0.7f}, Cyanish), 0.15) << "beam and ice on the hips";
  EXPECT_GT(ShareIn(beamShot, {0.7f, 0.78f, 1.0f, 1.0f}, Wood), 0.2) << "the fire glove, low at the right";
  EXPECT_EQ(s.freezeReports, 0) << "half frozen when the picture is taken";

  // Keep freezing, sweeping the view over the body, until the whole enemy is a statue.
  for (int i = 0; i < 60 * 40 && s.freezeReports == 0; ++i) {
    look(-90.0f + 25.0f * static_cast<float>((i / 30) % 5));
    s.rt.Frame(1.0f / 60);
  }
  EXPECT_EQ(s.freezeReports, 1);
  pointer.Release();
  s.rt.Frame(1.0f / 60);
  ice->Disable();

  fire->Enable();
  aim->GetTransform().SetLocalRotation(engine::Quat(1, 0, 0, 0));  // the view level, at the statue's chest
  pointer.PressAt(middle);
  const std::string firePath = std::string(COLDSNAP_BUILD_DIR) + "/hands-fire-statue.png";
  // The picture waits for a moment of unscaled time counted from start-up. 0.35 s into the press:
  // the first bullets have shattered the statue and the latest is between the glove and the pieces.
  ASSERT_TRUE(engine::RunAndScreenshot(s.rt, s.rt.GetTime().UnscaledTime() + 0.35, firePath));
  const engine::PixelImage fireShot = LoadShot(firePath);
  EXPECT_TRUE(LooksRendered(fireShot));
  EXPECT_GT(ShareIn(fireShot, {0.4f, 0.55f, 0.65f, 0.78f}, Cyanish), 0.1) << "the statue's ice pieces";
  EXPECT_GT(ShareIn(fireShot, {0.62f, 0.6f, 0.85f, 0.82f}, Wood), 0.25) << "the raised fire glove";
}


// A ground enemy that ran at the player with the beam on its knees until both legs stiffened, seen
// crawling on: the frozen-progress marker rides over its lowered head. Picture:
// "hands-crawl-marker.png".
TEST(HandsOnEnemyScreenshot, ACrawlingEnemyWithItsMarkerOverItsHead) {
  EnemyScene s;
  engine::DemoObjects demo;
  if (!OpenRenderedRoof(s, demo)) COLDSNAP_NEED_GL("no GL context can be created here");
  auto& input = s.rt.Emplace<engine::Input>(s.rt);
  const engine::Vec2 screen(540, 960);
  auto& pointer = input.SetSource(std::make_unique<engine::ScriptedPointerSource>(screen));
  EnemyHandler* enemy = s.StartLevelWith({{0.4f, 0, 16}}).front();
  if (engine::Camera* c = demo.camera.Get()) c->SetEnabled(false);
  PlayerRig rig = PlayerRig::Spawn(s, 20);
  ASSERT_TRUE(rig.Ready() && enemy);
  EnemyBodyPart* leg = enemy->GetBodyPart(BodyPartEnum::Left_Leg);
  rig.ice->Enable();
  const engine::Vec2 middle = screen * 0.5f;
  pointer.PressAt(middle);
  s.rt.Frame(1.0f / 60);
  for (int i = 0; i < 60 * 8 && !enemy->IsCrawling() && !enemy->HasAttacked(); ++i) {
    pointer.MoveTo(rig.FingerFor(leg->GetTransform().Position() - Vec3(0, 0.35f, 0), middle, screen));
    s.rt.Frame(1.0f / 60);
  }
  ASSERT_TRUE(enemy->IsCrawling());
  pointer.Release();
  const std::string path = std::string(COLDSNAP_BUILD_DIR) + "/hands-crawl-marker.png";
  ASSERT_TRUE(engine::RunAndScreenshot(s.rt, s.rt.GetTime().UnscaledTime() + 0.6, path));
  ASSERT_FALSE(enemy->HasAttacked());
  const engine::PixelImage shot = LoadShot(path);
  EXPECT_TRUE(LooksRendered(shot));
  // The marker's ring and crystal on screen just above the head, both in the lower half.
  engine::Camera* camera = rig.aim->ViewCamera();
  const Vec3 head = camera->WorldToViewportPoint(enemy->GetIndicatorTransform().Position());
  const Vec3 marker = camera->WorldToViewportPoint(enemy->GetTransform().Find("FrozenMarker")->Position());
  ASSERT_GT(marker.z, 0);
  EXPECT_LT(head.y, 0.5f) << "the crawling head is low on the screen";
  EXPECT_GT(marker.y, head.y);
  EXPECT_LT(marker.y - head.y, 0.12f) << "just over the head";
  const float mx = marker.x, my = 1 - marker.y;  // picture rows run downwards
  EXPECT_GT(ShareIn(shot, {mx - 0.06f, my - 0.03f, mx + 0.06f, my + 0.03f}, Cyanish), 0.08) << "the marker shows there";
}

// The helicopter exit from the player's own eyes: the player walks to the helicopter hovering over
// the roof and climbs its ladder, both gloves on the rungs, then rides it off. Picture:
// "hands-heli-exit.png", taken on the way up.
constexpr const char* kExitScene = R"({
  "name": "Exit",
  "objects": [
    { "template": "Player/Player", "name": "Player", "transform": { "position": [0, 0, 0] } },
    { "name": "End", "transform": { "position": [0, 0, 3] }, "behaviours": [ { "type": "EndStagePoint" } ] },
    { "name": "Start", "transform": { "position": [0, 0, 1] }, "behaviours": [ { "type": "StartStagePoint" } ] },
    { "template": "Heli/Helicopter", "name": "HeliExit", "transform": { "position": [0, 0, 6] },
      "behaviours": [ { "type": "HeliStage", "fields": {
        "_helicopter": "HeliExit/Helicopter", "_movePoint": "HeliExit/MovePoint", "_startStagePoint": "Start",
        "_endStagePoint": "End", "_playerLookPoint": "HeliExit/LookPoint",
        "_stickLadder": "HeliExit/Helicopter/Ladder" } } ] }
  ]
})";

TEST(HandsOnEnemyScreenshot, TheHelicopterExitSeenFromTheLadder) {
  EnemyScene s;
  engine::DemoObjects demo;
  if (!OpenRenderedRoof(s, demo)) COLDSNAP_NEED_GL("no GL context can be created here");
  if (engine::Camera* c = demo.camera.Get()) c->SetEnabled(false);
  s.rt.Emplace<engine::Input>(s.rt);
  auto scene = s.assets.ParseTemplate("Exit", kExitScene, true);
  ASSERT_TRUE(scene) << scene.Error();
  engine::GameObject* rig = nullptr;  // (the fixture has a "Player" stand-in of its own)
  for (auto& root : (*scene)->BuildDormant(s.Scene())) {
    if (root.object && root.active) root.object->SetActive(true);
    if (root.object && root.object->Name() == "Player") rig = root.object.Get();
  }
  auto* heli = s.Scene().FindFirstExact<HeliStage>(true);
  ASSERT_TRUE(rig && heli);
  auto* player = rig->GetComponent<PlayerHandler>();
  auto* aim = rig->GetComponentInChildren<PlayerCameraHandler>();
  auto* movement = rig->GetComponent<PlayerMovement>();
  ASSERT_TRUE(player && aim && movement);
  // The exit as a scene of its own: the rig and the helicopter see each other and the glove
  // upgrades, not the enemy scene's level manager and events.
  engine::Container exit(&s.run.project);
  exit.BindInstance(*player);
  exit.BindInstance(*aim);
  exit.BindInstance(*movement);
  exit.BindInstance(*s.upgrades);
  exit.InjectRegistered(*player);
  exit.InjectRegistered(*aim);
  exit.InjectRegistered(*movement);
  exit.InjectRegistered(*heli);
  if (auto* follower = rig->GetComponentInChildren<CameraFollower>()) exit.InjectRegistered(*follower);
  if (auto* hands = rig->GetComponentInChildren<HandsCameraFollower>()) exit.InjectRegistered(*hands);
  for (HandGloves* g : rig->GetComponentsInChildren<HandGloves>(true)) exit.InjectRegistered(*g);

  s.rt.Frame(1.0f / 60);
  bool completed = false;
  heli->MoveToHelicopter([&] { completed = true; });
  // Up the ladder: the view faces the rungs, both gloves climbing.
  for (int i = 0; i < 60 * 12 && player->GetTransform().Position().y < 1.2f; ++i) s.rt.Frame(1.0f / 60);
  ASSERT_GE(player->GetTransform().Position().y, 1.2f) << "the player climbs";
  const std::string path = std::string(COLDSNAP_BUILD_DIR) + "/hands-heli-exit.png";
  ASSERT_TRUE(engine::RunAndScreenshot(s.rt, s.rt.GetTime().UnscaledTime() + 0.2, path));
  for (int i = 0; i < 60 * 12 && !completed; ++i) s.rt.Frame(1.0f / 60);
  EXPECT_TRUE(completed);
  EXPECT_TRUE(player->GetTransform().IsChildOf(*heli->Helicopter())) << "the player rode off on the ladder";
  const engine::PixelImage img = LoadShot(path);
  EXPECT_TRUE(LooksRendered(img));
  EXPECT_GT(ShareIn(img, {0.15f, 0.25f, 0.3f, 0.5f}, Wood), 0.15) << "the ladder's rail above the player";
}

}  // namespace
}  // namespace coldsnap::test
