// Rendered runs with the real ground-enemy template on the engine's rooftop backdrop: the ice
// beam on a half-frozen enemy leaving shards, then fire bullets striking the frozen statue.
// Pictures: "hands-beam-enemy.png", "hands-fire-statue.png" in the build directory.
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "engine/demo/DemoScene.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/ScriptedPointerSource.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Screenshot.hpp"
#include "engine/render/Window.hpp"
#include "game/player/HandGloves.hpp"
#include "game/player/PlayerInputHandler.hpp"
#include "game/player/attack/FireHand.hpp"
#include "game/player/attack/Freezer.hpp"
#include "game/player/attack/IceHand.hpp"
#include "tests/e2e/EnemyScene.hpp"

namespace coldsnap::test {
namespace {

using engine::Vec3;

TEST(HandsOnEnemyScreenshot, BeamOnAHalfFrozenEnemyThenBulletsOnTheStatue) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  EnemyScene s;
  engine::WindowOptions o;
  o.hidden = true;
  if (!s.rt.Emplace<engine::Window>().Create(o)) GTEST_SKIP() << "no GL context can be created here";
  s.rt.Emplace<engine::Renderer>(s.rt);
  engine::DemoObjects demo = engine::DemoScene::Build(s.rt);
  for (engine::GameObject* g : {demo.ice.Get(), demo.beam.Get()})
    if (g) g->SetActive(false);
  if (engine::ParticleSystem* p = demo.sparkles.Get()) p->GetGameObject().SetActive(false);
  auto& input = s.rt.Emplace<engine::Input>(s.rt);
  auto& pointer = input.SetSource(std::make_unique<engine::ScriptedPointerSource>());
  auto& reach = s.Scene().CreateObject("Reach").AddComponent<PlayerInputHandler>();
  reach.SetDistance(9);

  const Vec3 at(0.2f, 0, 5.0f);
  s.StartLevelWith({at}, "Enemies/Enemy", false);  // standing idle, facing the player
  const std::vector<std::string> layers = {"Default", "10", "11"};

  // Hands hang below the camera, each wearing its model's glove.
  engine::Transform& cam = demo.camera->GetTransform();
  auto rig = [&](const char* model, Vec3 local) -> engine::GameObject& {
    auto& pivot = s.Scene().CreateObject("HandPivot", &cam);
    pivot.GetTransform().SetLocalPosition(local);
    auto& hand = s.Scene().CreateObject("Hand", &pivot.GetTransform());
    if (auto t = s.assets.LoadTemplate(model)) {
      engine::GameObject& m = (*t)->Spawn(s.Scene(), &hand.GetTransform());
      m.GetTransform().SetLocalScale(Vec3(0.9f));
      m.GetTransform().SetLocalEulerAngles(Vec3(-25, 0, 0));
      m.GetComponent<HandGloves>()->Installer(s.upgrades.get(), s.user.get());
    }
    auto& fp = s.Scene().CreateObject("FirePoint", &hand.GetTransform());
    fp.GetTransform().SetLocalPosition(Vec3(0, 0.08f, 0.35f));
    return hand;
  };
  auto aim = [&](engine::Transform& fp, float height) {
    fp.SetRotation(engine::LookRotation(glm::normalize(at + Vec3(0, height, 0) - fp.Position())));
  };

  engine::GameObject& iceObj = rig("Gloves/IceHandModel", Vec3(0.3f, -0.36f, 0.95f));
  auto& freezer = iceObj.AddComponent<Freezer>();
  freezer.layerMask = layers;
  engine::GameObject& look = (*s.assets.LoadTemplate("Beams/IceBeam_0"))->Spawn(s.Scene(), &iceObj.GetTransform());
  freezer.iceCreators = {engine::Handle<IceCreator>(look.GetComponent<IceCreator>())};
  freezer.Installer(s.shop.get());
  freezer.SwitchIceCreator();
  auto& ice = iceObj.AddComponent<IceHand>();
  ice.laserLayerMask = layers;
  ice.firePoint = engine::Handle<engine::Transform>(iceObj.GetTransform().Find("FirePoint"));
  ice.Installer(reach, s.levelManager, nullptr, nullptr);
  aim(*ice.firePoint, 0.5f);
  ice.Enable();
  pointer.PressAt({270, 480});
  const std::string beamPath = std::string(COLDSNAP_BUILD_DIR) + "/hands-beam-enemy.png";
  ASSERT_TRUE(engine::RunAndScreenshot(s.rt, 2.5, beamPath));
  EXPECT_GT(std::filesystem::file_size(beamPath), 1000u);

  // Keep freezing, sweeping over the body, until the whole enemy is a statue.
  for (int i = 0; i < 60 * 40 && s.freezeReports == 0; ++i) {
    aim(*ice.firePoint, 0.3f + 1.4f * static_cast<float>((i / 30) % 5) / 4.0f);
    s.rt.Frame(1.0f / 60);
  }
  EXPECT_EQ(s.freezeReports, 1);
  pointer.Release();
  s.rt.Frame(1.0f / 60);
  ice.Disable();

  engine::GameObject& fireObj = rig("Gloves/FireHandModel", Vec3(-0.3f, -0.36f, 0.95f));
  auto& fire = fireObj.AddComponent<FireHand>();
  fire.firePoint = engine::Handle<engine::Transform>(fireObj.GetTransform().Find("FirePoint"));
  fire.baseFireRate = 0.12f;
  fire.Installer(reach, s.upgrades.get(), nullptr, nullptr, s.user.get(), s.shop.get(), &s.assets);
  aim(*fire.firePoint, 1.1f);
  fire.Enable();
  pointer.PressAt({270, 480});
  const std::string firePath = std::string(COLDSNAP_BUILD_DIR) + "/hands-fire-statue.png";
  ASSERT_TRUE(engine::RunAndScreenshot(s.rt, 0.3, firePath));
  EXPECT_GT(std::filesystem::file_size(firePath), 1000u);
}

}  // namespace
}  // namespace coldsnap::test
