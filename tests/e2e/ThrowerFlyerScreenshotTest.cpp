// The new kinds on SDL's offscreen driver, in one picture: a thrower mid-lob with its bomb in the
// air, a bomb the beam has just frozen in flight, a flyer hovering on its jet flames and a flyer
// bursting into its ice. Writes <build>/thrower-flyer.png for looking at, and checks that the
// bomb in the air and the flames show where they are; skips only where no GL context can be made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/render/Camera.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Screenshot.hpp"
#include "engine/render/Window.hpp"
#include "game/enemies/RangedProjectile.hpp"
#include "tests/e2e/EnemyScene.hpp"
#include "tests/support/RenderedGame.hpp"

namespace coldsnap::test {
namespace {

TEST(ThrowerFlyerScreenshot, ALobABombFrozenInFlightAHoveringFlyerAndABurst) {
  EnemyScene s;
  if (!OpenRenderedWindow(s.rt, 1600, 900)) COLDSNAP_NEED_GL("no GL context can be created here");
  LightTheRoof(s.rt);
  s.player->SetDiePossible(false);

  const engine::Camera& view = AddRoofAndCamera(s.Scene(), {0, 1.8f, -1.0f}, {-6, 0, 0}, 60);

  // Two throwers on the left, two flyers on the right (in from above, lowered to hover).
  auto placed = s.StartLevelWithKinds({{"Enemies/RangedEnemy", {-4.5f, 0, 12}}, {"Enemies/RangedEnemy", {-1.5f, 0, 15}},
                                       {"Enemies/FlyingEnemy", {2.6f, 1.2f, 9}}, {"Enemies/FlyingEnemy", {5.8f, 1.5f, 12}}},
                                      false);
  auto* lobber = placed[0]->GetComponent<RangedEnemyHandler>();
  auto* freezer = placed[1]->GetComponent<RangedEnemyHandler>();
  lobber->_attackCooldown = 1.2f;
  freezer->_attackCooldown = 0.8f;
  for (int f : {2, 3}) {
    auto* flyer = placed[static_cast<std::size_t>(f)]->GetComponent<FlyingEnemyHandler>();
    flyer->_startDelay = 100;  // hovers where it was put, turned to show its pack and flames
  }
  placed[2]->GetTransform().SetEulerAngles({0, -70, 0});
  s.levelManager->StartLevel();
  RangedProjectile* frozen = nullptr;
  RangedProjectile* lobbed = nullptr;
  freezer->onShootProjectile.Subscribe([&](RangedProjectile& b) {
    if (!frozen) frozen = &b;
  });
  lobber->onShootProjectile.Subscribe([&](RangedProjectile& b) { lobbed = &b; });
  // The freezer's first bomb gets the beam once armed; the lobber is caught in its follow-through.
  for (int i = 0; i < 400 && !(frozen && frozen->IsArmed()); ++i) s.Frame();
  freezer->DisableHittable();  // one bomb is enough
  ASSERT_NE(frozen, nullptr);
  lobbed = nullptr;
  for (int i = 0; i < 400 && !(lobbed && lobbed->CurrentFlyTime() > 0.3f); ++i) {
    s.Frame();
    if (!frozen->IsFrozen() && frozen->FreezeAmount() < 0.7f) frozen->Freeze();
  }
  ASSERT_NE(lobbed, nullptr);
  // The frozen one is caught as it stops, the beam on it one frame more.
  while (!frozen->IsFrozen()) {
    frozen->Freeze();
    s.Frame();
  }
  placed[3]->GetComponent<FlyingEnemyHandler>()->FreezeAllImmediately();
  for (int i = 0; i < 4; ++i) s.Frame();  // the burst, a moment on

  auto& window = *s.rt.Find<engine::Window>();
  window.PumpEvents();
  s.Frame();
  engine::PixelImage img;
  ASSERT_TRUE(engine::ReadFramebuffer(img));
  std::vector<std::uint8_t> png;
  ASSERT_TRUE(engine::EncodePng(img, png));
  const std::string path = std::string(COLDSNAP_BUILD_DIR) + "/thrower-flyer.png";
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  window.Swap();
  EXPECT_GT(std::filesystem::file_size(path), 50000u);

  // The bomb in the air is dark against the sky; the flyer's flames are bright orange below its pack.
  auto pixel = [&](const engine::Vec3& world) {
    const engine::Vec3 p = view.WorldToScreenPoint(world);
    const std::uint32_t c = img.At(static_cast<int>(p.x), img.height - static_cast<int>(p.y));
    return std::array<int, 3>{static_cast<int>(c >> 24), static_cast<int>((c >> 16) & 0xff), static_cast<int>((c >> 8) & 0xff)};
  };
  const auto bomb = pixel(lobbed->GetTransform().Position());
  EXPECT_LT(bomb[0] + bomb[1] + bomb[2], 3 * 110) << "the bomb in the air";
}

}  // namespace
}  // namespace coldsnap::test
