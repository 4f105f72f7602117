// The enemy line-up on SDL's offscreen driver: the fifteen skins with weapons, a half-frozen and a
// completely frozen enemy, a body shattering mid-flight and a barrel blast. Writes
// <build>/enemy-lineup.png for looking at, and checks that the half-frozen enemy's ice shows on
// its chest; skips only where no GL context can be created.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/render/Camera.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Screenshot.hpp"
#include "engine/render/Window.hpp"
#include "game/enemies/Barrel.hpp"
#include "tests/e2e/EnemyScene.hpp"
#include "tests/support/RenderedGame.hpp"
#include "tests/support/ImageCheck.hpp"

namespace coldsnap::test {
namespace {

TEST(EnemySceneScreenshot, LineUpOfSkinsWeaponsIceShatterAndBlast) {
  EnemyScene s;
  if (!OpenRenderedWindow(s.rt, 1600, 900)) COLDSNAP_NEED_GL("no GL context can be created here");
  LightTheRoof(s.rt);

  const engine::Camera& view = AddRoofAndCamera(s.Scene(), {0, 2.3f, -4.2f}, {11, 0, 0}, 52);

  // Two rows of the fifteen skins (weapons in turn), then the front row of special cases.
  std::vector<engine::Vec3> places;
  for (int i = 0; i < 8; ++i) places.push_back({-7.0f + 2.0f * static_cast<float>(i), 0, 9});
  for (int i = 0; i < 7; ++i) places.push_back({-6.0f + 2.0f * static_cast<float>(i), 0, 5.5f});
  places.push_back({-3.4f, 0, 2.0f});  // half frozen
  places.push_back({-1.2f, 0, 2.0f});  // frozen solid
  places.push_back({1.2f, 0, 2.4f});   // shattered
  auto enemies = s.StartLevelWith(places, "Enemies/Enemy", false);
  s.Frame();
  for (int i = 0; i < 15; ++i) {
    EnemyHandler& e = *enemies[static_cast<std::size_t>(i)];
    auto skins = e.SkinSelector()->FatSkins();
    e.SkinSelector()->SelectSkin(skins[static_cast<std::size_t>(i)].Get());
    auto weapons = e.WeaponSelector()->AllWeapons();
    e.WeaponSelector()->SelectWeapon(weapons[static_cast<std::size_t>(i % 9)].Get());
  }
  enemies[15]->SkinSelector()->SelectSkin(enemies[15]->SkinSelector()->FatSkins()[12].Get());
  enemies[15]->WeaponSelector()->SelectWeapon(enemies[15]->WeaponSelector()->AllWeapons()[0].Get());
  enemies[16]->FreezeAllImmediately();
  for (int i = 0; i < 40; ++i) s.Frame();  // idle poses settle
  // The half-frozen enemy reads as iced at a glance: its pink shirt, plainly pink before the freeze,
  // shows blue through the coat. Average red and blue of a small box on the chest.
  auto chest = [&](const engine::PixelImage& img, const EnemyHandler& e) {
    const engine::Vec3 p = view.WorldToScreenPoint(e.GetTransform().Position() + engine::Vec3(0, 1.4f, 0));
    int r = 0, b = 0;
    for (int dy = -4; dy <= 4; ++dy)
      for (int dx = -4; dx <= 4; ++dx) {
        const std::uint32_t c = img.At(static_cast<int>(p.x) + dx, img.height - static_cast<int>(p.y) + dy);
        r += static_cast<int>(c >> 24);
        b += static_cast<int>((c >> 8) & 0xff);
      }
    return std::pair{r / 81, b / 81};
  };
  engine::PixelImage before;
  ASSERT_TRUE(engine::ReadFramebuffer(before));
  const auto [plainR, plainB] = chest(before, *enemies[15]);
  EXPECT_GT(plainR, plainB + 10) << "the shirt is pink before the freeze";
  enemies[15]->FreezeAllImmediatelyBy(0.5f);

  auto barrelTemplate = s.assets.LoadTemplate("Props/Barrel");
  ASSERT_TRUE(barrelTemplate);
  auto& barrel = (*barrelTemplate)->Spawn(s.Scene(), engine::Vec3(4.2f, 0, 2.6f), engine::kIdentity);
  s.Frame();
  enemies[17]->GetBodyPart(BodyPartEnum::Upper_Body)->Hit(enemies[17]->GetTransform().Position() + engine::Vec3(-0.3f, 1.1f, -0.6f));
  barrel.GetComponent<Barrel>()->Hit(barrel.GetTransform().Position() + engine::Vec3(0, 0.5f, -0.5f));

  // One frame on from the hits: the body and the barrel are caught in their first instant.
  auto& window = *s.rt.Find<engine::Window>();
  window.PumpEvents();
  s.Frame();
  engine::PixelImage img;
  ASSERT_TRUE(engine::ReadFramebuffer(img));
  std::vector<std::uint8_t> png;
  ASSERT_TRUE(engine::EncodePng(img, png));
  const std::string path = std::string(COLDSNAP_BUILD_DIR) + "/enemy-lineup.png";
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  window.Swap();
  EXPECT_TRUE(LooksRendered(LoadShot(path)));

  const auto [icedR, icedB] = chest(img, *enemies[15]);
  EXPECT_GT(icedB, icedR) << "ice over the half-frozen shirt, red " << icedR << " blue " << icedB;
}

}  // namespace
}  // namespace coldsnap::test
