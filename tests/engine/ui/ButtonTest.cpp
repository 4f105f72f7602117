/*
 * Drives a real button with a simulated pointer and checks when a press counts as a click, what
 * blocks it and how the tint follows the state. Each test sets pointer input first and then runs a
 * frame, because the frame is what turns input into state changes and clicks. The fixture counts
 * clicks through a subscription made before those of the tests.
 */
#include "UiFixture.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"

using namespace engine;

class ButtonTest : public UiTest {
 protected:
  ButtonTest() : button(UiBuilder::CreateButton(canvas.Rect(), "Play", Sprite::RoundedRect(30))) {
    button.Rect().Place({0.5f, 0.5f}, {400, 160});  // centre of the screen: (270, 480) px
    UiBuilder::CreateText(button.Rect(), "Label", "PLAY", 80);
    button.OnClick().Subscribe([this] { ++clicks; });
    Frame();
  }
  Button& button;
  int clicks = 0;
  // The canvas is drawn at half scale, so the 400 × 160 button covers x 170 to 370 and y 440 to
  // 520 in pixels. The second point lies 80 px past its edge.
  const Vec2 over{270, 480}, beside{270, 600};
};

TEST_F(ButtonTest, ClicksOnlyWhenPressedAndReleasedOverAnInteractableButton) {
  struct Case {
    const char* what;
    Vec2 press, release;
    bool interactable, groupInteractable;
    int clicks;
  };
  const Case cases[] = {
      {"press and release over it (through its label)", over, over, true, true, 1},
      {"press over, release outside", over, beside, true, true, 0},
      {"press outside, release over", beside, over, true, true, 0},
      {"not interactable", over, over, false, true, 0},
      {"canvas group not interactable", over, over, true, false, 0},
  };
  CanvasGroup& group = canvas.GetGameObject().AddComponent<CanvasGroup>();
  // Both flags are set anew for each row, so a disabled case cannot affect the next. Press, move
  // and release each get a frame of their own, so the pointer is really seen at both places.
  for (const Case& c : cases) {
    clicks = 0;
    button.SetInteractable(c.interactable);
    group.SetInteractable(c.groupInteractable);
    pointer.PressAt(c.press);
    Frame();
    pointer.MoveTo(c.release);
    Frame();
    pointer.Release();
    Frame();
    EXPECT_EQ(clicks, c.clicks) << c.what;
  }
}

TEST_F(ButtonTest, AQuickTapClicksOnceAndAPanelOnTopBlocksIt) {
  pointer.PressAt(over);
  // Press and release arrive before the same frame, which must still notice both.
  pointer.Release();
  Frame();
  EXPECT_EQ(clicks, 1);

  // Fully transparent, and created after the button so that it lies on top: a graphic takes the
  // pointer whatever its alpha.
  Image& cover = UiBuilder::CreateImage(canvas.Rect(), "Cover", {}, Color::Clear());
  cover.Rect().Stretch();
  Frame();
  Tap(over);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TheFrontMostCanvasWithAGraphicUnderThePointerDecides) {
  // The button's canvas (order 0) under a popup canvas (order 10) and a canvas at order 5 between.
  Canvas& popup = UiBuilder::CreateCanvas(rt.ActiveScene(), "Popup", 10);
  Canvas& middle = UiBuilder::CreateCanvas(rt.ActiveScene(), "Middle", 5);
  // Gives the highest canvas a graphic away from the pointer. Having the top order alone must not
  // let it take the touch.
  Image& elsewhere = UiBuilder::CreateImage(popup.Rect(), "Elsewhere");
  elsewhere.Rect().Place({0.5f, 0.1f}, {200, 100});  // not over the button
  Image& shade = UiBuilder::CreateImage(middle.Rect(), "Shade", {}, Color::Clear());
  shade.Rect().Stretch();
  Button& front = UiBuilder::CreateButton(popup.Rect(), "Front", Sprite::RoundedRect(30));
  front.Rect().Place({0.5f, 0.5f}, {300, 120});
  int frontClicks = 0;
  front.OnClick().Subscribe([&] { ++frontClicks; });
  struct Case {
    const char* what;
    bool shade, front;
    int clicks, frontClicks;
  };
  const Case cases[] = {
      {"canvases in front hold nothing under the pointer", false, false, 1, 0},
      {"a plain graphic on a canvas in front takes the touch", true, false, 0, 0},
      {"a button on the front-most canvas takes it over the graphic behind it", true, true, 0, 1},
      {"a button in front, nothing between", false, true, 0, 1},
  };
  for (const Case& c : cases) {
    // Active states change between rows, so a frame runs before the tap to let them take effect.
    clicks = frontClicks = 0;
    shade.GetGameObject().SetActive(c.shade);
    front.GetGameObject().SetActive(c.front);
    Frame();
    Tap(over);
    EXPECT_EQ(clicks, c.clicks) << c.what;
    EXPECT_EQ(frontClicks, c.frontClicks) << c.what;
  }
}

TEST_F(ButtonTest, AClickThatDestroysTheButtonIsSafe) {
  // Subscribed after the counter, so the click is counted and the button is then destroyed while
  // its own event is still being sent. The later tap hits the empty spot; the button reference
  // must not be used from then on.
  button.OnClick().Subscribe([this] { rt.ActiveScene().Destroy(button.GetGameObject()); });
  Tap(over);
  EXPECT_EQ(clicks, 1);
  Frame();
  Tap(over);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TintFadesBetweenStatesOnUnscaledTime) {
  Button::ColorBlock colors;
  colors.normal = Color::White();
  colors.highlighted = Color(0.9f, 0.9f, 0.9f, 1);
  colors.pressed = Color(0.5f, 0.5f, 0.5f, 1);
  colors.selected = Color(0.8f, 0.8f, 1.0f, 1);
  colors.disabled = Color(0.5f, 0.5f, 0.5f, 0.5f);
  colors.fadeDuration = 0.1f;
  button.SetColors(colors);
  rt.GetTime().SetTimeScale(0);  // a paused game still animates its buttons
  Graphic& g = *button.TargetGraphic();

  pointer.MoveTo(over);  // hovering mouse
  Frame(0.05f);
  EXPECT_EQ(button.CurrentState(), Button::SelectionState::Highlighted);
  pointer.PressAt(over);
  Frame(0.05f);
  EXPECT_EQ(button.CurrentState(), Button::SelectionState::Pressed);
  Frame(0.05f);  // halfway through the fade to pressed
  // Only bounds are checked, since the exact tint depends on where in a frame the fade began: it
  // must have left the highlighted 0.9 without reaching the pressed 0.5.
  EXPECT_LT(g.CurrentTint().r, 0.9f);
  EXPECT_GT(g.CurrentTint().r, 0.5f);
  Frame(0.1f);
  EXPECT_FLOAT_EQ(g.CurrentTint().r, 0.5f);

  pointer.MoveTo(beside);  // dragged off while held: selected, not pressed
  Frame(0.2f);
  EXPECT_EQ(button.CurrentState(), Button::SelectionState::Selected);
  pointer.Release();
  // With the pointer gone there is no hover, yet the button stays selected until a press lands
  // somewhere else.
  pointer.Leave();
  Frame(0.2f);
  EXPECT_EQ(button.CurrentState(), Button::SelectionState::Selected);
  pointer.PressAt(beside);  // a press elsewhere deselects
  Frame(0.2f);
  EXPECT_EQ(button.CurrentState(), Button::SelectionState::Normal);
  Frame(0.1f);  // the fade began during that frame
  EXPECT_EQ(g.CurrentTint(), Color::White());

  button.SetInteractable(false);
  Frame(0.2f);
  EXPECT_EQ(button.CurrentState(), Button::SelectionState::Disabled);
  EXPECT_EQ(g.CurrentTint(), colors.disabled);
}
