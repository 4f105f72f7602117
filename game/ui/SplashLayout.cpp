/*
 * Builds the splash screen in Awake and turns its snowflake in Update. The pieces are created from
 * back to front: sky, halo, snowflake, texts and loading bar. The bar's fill is handed to the
 * SplashManager on the same object, and the snowflake's rectangle is kept in a handle for the
 * animation.
 */
#include "game/ui/SplashLayout.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/core/SplashManager.hpp"
#include "game/ui/UiStyle.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::SplashLayout);

namespace coldsnap {

using engine::Color;
using engine::Image;
using engine::RectTransform;
using engine::Sprite;
using namespace ui_style;

void SplashLayout::Describe(engine::TypeBuilder<SplashLayout>& type) {
  // Registers the speed under its field name, so reflection can reach it.
  type.Field("_spinSpeed", &SplashLayout::_spinSpeed);
}

void SplashLayout::Awake() {
  engine::Canvas& canvas = engine::UiBuilder::CreateCanvas(GetScene(), "SplashCanvas");
  RectTransform& c = canvas.Rect();

  Image& sky = engine::UiBuilder::CreateImage(
      c, "Sky", Sprite::Rect().WithGradient(Color::FromHex(0x6fc3ff), Color::FromHex(0xe8f6ff)), Color::White());
  sky.Rect().Stretch();
  sky.SetRaycastTarget(false);

  Image& halo = Box(c, "Halo", {620, 620}, {0, 260}, Sprite::Circle(), {1, 1, 1, 0.35f});
  halo.SetRaycastTarget(false);
  // The glyph sits inside this rectangle, so turning the rectangle turns the glyph while the halo
  // behind it stays still.
  RectTransform& flake = Rect(c, "Snowflake", {520, 520}, {0, 260});
  Icon(flake, kSnowflake, 400, kIce);
  _snowflake = engine::Handle<RectTransform>(&flake);

  LabelAt(c, "Title", "COLDSNAP", 190, {1000, 240}, {0, -160}, Color::White());
  LabelAt(c, "Tagline", "FREEZE THEM ALL!", 64, {1000, 100}, {0, -330}, kIce);

  Image& back = Box(c, "LoadingBar", {760, 90}, {0, -640}, Chunky(45), kNavy);
  back.SetRaycastTarget(false);
  // At 720×56 inside 760×90, the fill leaves a border of 20 units at the sides and 17 above and
  // below.
  Image& fill = Box(back.Rect(), "Fill", {720, 56}, {0, 0}, Sprite::RoundedRect(28), kIce);
  fill.SetFillMethod(Image::FillMethod::Horizontal);
  // Starts empty; without a SplashManager on the object, this layout leaves it so.
  fill.SetFillAmount(0);
  fill.SetRaycastTarget(false);
  LabelAt(c, "Loading", "LOADING...", 54, {760, 90}, {0, -760}, Color::White());

  if (auto* loader = GetGameObject().GetComponent<SplashManager>()) loader->SetFillBar(&fill);
}

void SplashLayout::Update() {
  if (!_snowflake) return;
  engine::Transform& t = _snowflake->GetGameObject().GetTransform();
  engine::Vec3 euler = t.LocalEulerAngles();
  // Scaled by the frame time, so the speed does not depend on the frame rate: at 25 degrees per
  // second a 0.02 s frame adds 0.5 degrees, and a full turn takes 14.4 s.
  euler.z += _spinSpeed * GetTime().DeltaTime();
  t.SetLocalEulerAngles(euler);
}

}  // namespace coldsnap
