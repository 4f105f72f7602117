// The helicopter exit drawn on the offscreen driver: the player on the ladder as the helicopter
// leaves a rooftop. Writes build/heli-exit.png.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Assets.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Screenshot.hpp"
#include "engine/render/Window.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/levels/HeliStage.hpp"
#include "game/player/PlayerCameraHandler.hpp"
#include "game/player/PlayerHandler.hpp"
#include "game/player/PlayerMovement.hpp"
#include "tests/support/ImageCheck.hpp"
#include "tests/support/TestRun.hpp"

namespace coldsnap::test {
namespace {

// Plays the whole exit in a real window and judges the resulting picture. The scene text places
// the player, the stage points, the helicopter and a separate watching camera; the test adds a
// roof and skyline in code, binds and injects the behaviours, then steps frames until the exit
// reports completion. The screenshot is taken after that, and both its colours and the player's
// place in the hierarchy are checked. The window has to exist before the renderer and the input
// are added.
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
        "_stickLadder": "HeliExit/Helicopter/Ladder" } } ] },
    { "name": "Watcher", "transform": { "position": [9, 3.5, -9], "rotation": [-6, -33, 0] },
      "behaviours": [ { "type": "Camera", "fields": { "fieldOfView": 55, "farClipPlane": 300, "depth": 1 } } ] }
  ]
})";

TEST(HeliStageLook, TheExitLeavesWithThePlayerOnTheLadder) {
  // The last argument 0 keeps a driver already chosen in the environment. SDL reads the variable
  // when its video part starts, so it has to be set before the window is created.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  TestRun run;
  engine::Runtime rt;
  engine::WindowOptions o;
  o.hidden = true;
  if (!rt.Emplace<engine::Window>().Create(o)) COLDSNAP_NEED_GL("no GL context can be created here");
  rt.Emplace<engine::Renderer>(rt);
  rt.Emplace<engine::Input>(rt);
  engine::Assets assets;
  auto scene = assets.ParseTemplate("Exit", kExitScene, true);
  ASSERT_TRUE(scene) << scene.Error();
  // The full list of roots is built before the first one is switched on, so objects that refer to
  // each other, such as HeliExit and Start, exist by then. Roots marked inactive stay off.
  for (auto& root : (*scene)->BuildDormant(rt.ActiveScene()))
    if (root.object && root.active) root.object->SetActive(true);

  // A rooftop under it all.
  engine::MeshBuilder roof;
  roof.SetColor(engine::Color::FromHex(0x9A9488));
  // Boxes take a centre and a full size: -0.3 plus half of 0.6 puts the deck's top at y = 0, the
  // height the player stands at. The deck runs from z = -8 to 12, and the walls below end flush
  // with its edges. The side at z = -8, nearest the watcher, has no wall.
  roof.Box({0, -0.3f, 2}, {14, 0.6f, 20});
  roof.SetColor(engine::Color::FromHex(0xC0654A));
  roof.Box({0, 0.45f, 11.85f}, {14, 0.9f, 0.3f});
  roof.Box({-6.85f, 0.45f, 2}, {0.3f, 0.9f, 20});
  roof.Box({6.85f, 0.45f, 2}, {0.3f, 0.9f, 20});
  roof.SetColor(engine::Color::FromHex(0x8FA3B8));  // skyline
  // Nine towers stand 6 apart and are 4.5 wide, leaving gaps of 1.5. The remainders by 3 and 4
  // vary base and height together, so the tops differ: 5 for i = 0, 10.5 for i = 1, 16 for i = 2.
  for (int i = 0; i < 9; ++i) roof.Box({-24.0f + 6.0f * i, -10.0f + 2.5f * (i % 3), 40}, {4.5f, 30 + 6.0f * (i % 4), 4.5f});
  auto white = std::make_shared<engine::Material>("Roof");
  rt.ActiveScene().CreateObject("Roof").AddComponent<engine::MeshRenderer>(roof.Build("Roof"), white);

  engine::Scene& s = rt.ActiveScene();
  auto* player = s.FindFirstExact<PlayerHandler>(true);
  auto* camera = s.FindFirstExact<PlayerCameraHandler>(true);
  auto* movement = s.FindFirstExact<PlayerMovement>(true);
  auto* heli = s.FindFirstExact<HeliStage>(true);
  ASSERT_TRUE(player && camera && movement && heli);
  // The rig and the helicopter see each other and nothing else.
  engine::Container& c = run.SceneContainer(s);
  // Bindings come before the injections, since the injected behaviours look each other up in this
  // container.
  c.BindFromScene<PlayerHandler>();
  c.BindFromScene<PlayerCameraHandler>();
  c.BindFromScene<PlayerMovement>();
  run.InjectOne(*player);
  run.InjectOne(*camera);
  run.InjectOne(*movement);
  run.InjectOne(*heli);
  // The first-person camera stays off: the watcher on the next roof sees the exit.
  player->GetTransform().Find("CameraRig/Main Camera")->GetGameObject().GetComponent<engine::Camera>()->SetEnabled(false);

  bool completed = false;
  // One frame lets the behaviours start before the exit is requested.
  rt.Frame(1.0f / 60);
  heli->MoveToHelicopter([&] { completed = true; });
  // Gives the exit at most 720 frames, 12 s at 60 per second; the assertion after the loop turns a
  // stalled exit into a failure.
  for (int i = 0; i < 60 * 12 && !completed; ++i) rt.Frame(1.0f / 60);
  ASSERT_TRUE(completed);
  const std::string path = std::string(COLDSNAP_BUILD_DIR) + "/heli-exit.png";
  ASSERT_TRUE(engine::RunAndScreenshot(rt, 1.2, path));
  const engine::PixelImage img = LoadShot(path);
  EXPECT_TRUE(LooksRendered(img));
  // More than 8 percent of the pixels in this region must count as Warm, so a picture of bare roof
  // and skyline does not pass just because something was drawn.
  EXPECT_GT(ShareIn(img, {0.3f, 0.3f, 0.7f, 0.6f}, Warm), 0.08) << "the yellow helicopter over the roof";
  EXPECT_TRUE(player->GetTransform().IsChildOf(*heli->Helicopter()));
}

}  // namespace
}  // namespace coldsnap::test
