/*
 * Runs position, size, alpha and fill tweens to their end and checks the exact final values, then
 * kills one tween and destroys the object under another to see that none stays active.
 */
#include "UiFixture.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/UiTweens.hpp"

using namespace engine;

TEST_F(UiTest, TweensDriveUiValuesAndStopWithTheirObject) {
  Image& bar = Box(canvas.Rect(), "Bar", {540, 960}, {800, 60});
  bar.SetFillAmount(0);
  CanvasGroup& group = bar.GetGameObject().AddComponent<CanvasGroup>();
  group.SetAlpha(0);
  UiTweens::AnchorPos(bar.Rect(), {540, 400}, 0.5f).SetEase(Ease::InOutBack);
  UiTweens::SizeDelta(bar.Rect(), {400, 60}, 0.5f);
  UiTweens::Fade(group, 1, 0.5f);
  UiTweens::Fill(bar, 1.5f, 0.5f);  // past the end: the fill stays clamped
  // Forty frames are about 0.67 s, past the 0.5 s of each tween.
  for (int i = 0; i < 40; ++i) Frame(1 / 60.0f);
  EXPECT_EQ(bar.Rect().AnchoredPosition(), Vec2(540, 400));
  EXPECT_EQ(bar.Rect().SizeDelta(), Vec2(400, 60));
  EXPECT_FLOAT_EQ(group.Alpha(), 1);
  EXPECT_FLOAT_EQ(bar.FillAmount(), 1);

  UiTweens::AnchorPos(bar.Rect(), {0, 0}, 1);
  UiTweens::Fade(bar, 0, 1);
  Frame();
  // Exactly one is killed, so the colour tween is still running when the object is destroyed.
  EXPECT_EQ(rt.GetTweens().Kill(bar.GetGameObject()), 1);  // the rect tween targets the object
  rt.ActiveScene().Destroy(bar.GetGameObject());
  for (int i = 0; i < 5; ++i) Frame();  // the colour tween outlives its image harmlessly
  EXPECT_EQ(rt.GetTweens().ActiveCount(), 0u);
}
